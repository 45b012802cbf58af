// The WAV header put in front of the generation IV game's raw sounds when they are
// expanded: 16000 Hz stereo PCM, 8 or 16 bits, with a "fact" chunk and one zero byte that
// none of the sizes count.
#pragma once

#include <array>
#include <cstdint>

namespace formats {

inline constexpr std::size_t kRawSoundWavHeaderSize = 59;

// data_length is the length the header announces (the expansion's byte limit).
std::array<std::uint8_t, kRawSoundWavHeaderSize> RawSoundWavHeader(std::uint32_t data_length,
                                                                   bool sixteen_bits);

}  // namespace formats
