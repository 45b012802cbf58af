// AGG sound entries to WAV: the raw samples behind a 58-byte header. Generation II sounds
// are 22050 Hz 8-bit mono, generation I sounds 16000 Hz 16-bit mono.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/agg/agg_generation.h"
#include "formats/open_archive.h"

namespace formats {

inline constexpr std::size_t kAggWavHeaderSize = 58;

inline constexpr const char* kAggSoundTooLarge = "The sound is too large for a WAV file.";
inline constexpr const char* kAggSoundCannotWrite = "The sound cannot be written: ";

// "RIFF", size + 50, "WAVE", an 18-byte "fmt " chunk (PCM, one channel, the generation's
// rate and sample size, no extra bytes), a "fact" chunk holding 0, and "data" with size.
// The caller checks that size + 50 fits 32 bits.
std::array<std::uint8_t, kAggWavHeaderSize> AggSoundWavHeader(std::uint32_t size,
                                                              AggGeneration generation);

// Writes sound entry index of the open AGG archive (at archive_path) as the WAV wav_path,
// copying the samples through the copy buffer at most 5,000,000 bytes at a time. The copy
// stops at the end of the archive file, and the header counts the samples copied. The WAV
// appears only when every sample there was copied; false with *error set otherwise.
bool SaveAGGSND(OpenArchive& archive, const std::filesystem::path& archive_path,
                const std::filesystem::path& wav_path, std::uint32_t index,
                std::string* error = nullptr);

}  // namespace formats
