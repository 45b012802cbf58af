// The 58-byte WAV header the archive editor puts in front of the games' raw sounds: "RIFF",
// an 18-byte "fmt " chunk of PCM, an empty "fact" chunk and the head of the "data" chunk.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/bytes.h"

namespace formats {

inline constexpr std::size_t kWavHeaderSize = 58;

struct WavFormat {
  std::uint16_t channels = 1;
  std::uint32_t sample_rate = 0;
  std::uint32_t byte_rate = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits = 0;
};

// Writes the header for data_length bytes of samples at p (kWavHeaderSize bytes).
inline void PutWavHeader(std::uint8_t* p, const WavFormat& f, std::uint32_t data_length) {
  std::memcpy(p, "RIFF", 4);
  common::PutU32(p + 4, data_length + static_cast<std::uint32_t>(kWavHeaderSize - 8));
  std::memcpy(p + 8, "WAVE", 4);
  std::memcpy(p + 12, "fmt ", 4);
  common::PutU32(p + 16, 18);
  common::PutU16(p + 20, 1);  // PCM
  common::PutU16(p + 22, f.channels);
  common::PutU32(p + 24, f.sample_rate);
  common::PutU32(p + 28, f.byte_rate);
  common::PutU16(p + 32, f.block_align);
  common::PutU16(p + 34, f.bits);
  common::PutU16(p + 36, 0);
  std::memcpy(p + 38, "fact", 4);
  common::PutU32(p + 42, 4);
  common::PutU32(p + 46, 0);
  std::memcpy(p + 50, "data", 4);
  common::PutU32(p + 54, data_length);
}

}  // namespace formats
