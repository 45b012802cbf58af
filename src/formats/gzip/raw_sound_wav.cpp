#include "formats/gzip/raw_sound_wav.h"

#include <cstring>

#include "common/bytes.h"

namespace formats {

std::array<std::uint8_t, kRawSoundWavHeaderSize> RawSoundWavHeader(std::uint32_t data_length,
                                                                   bool sixteen_bits) {
  std::array<std::uint8_t, kRawSoundWavHeaderSize> h{};
  std::uint8_t* p = h.data();
  std::memcpy(p, "RIFF", 4);
  common::PutU32(p + 4, data_length + 50);
  std::memcpy(p + 8, "WAVE", 4);
  std::memcpy(p + 12, "fmt ", 4);
  common::PutU32(p + 16, 18);
  common::PutU16(p + 20, 1);  // PCM
  common::PutU16(p + 22, 2);  // channels
  common::PutU32(p + 24, 16000);
  common::PutU32(p + 28, sixteen_bits ? 64000 : 32000);
  common::PutU16(p + 32, sixteen_bits ? 4 : 2);
  common::PutU16(p + 34, sixteen_bits ? 16 : 8);
  common::PutU16(p + 36, 0);
  std::memcpy(p + 38, "fact", 4);
  common::PutU32(p + 42, 4);
  common::PutU32(p + 46, 0);
  std::memcpy(p + 50, "data", 4);
  common::PutU32(p + 54, data_length);
  p[58] = 0;
  return h;
}

}  // namespace formats
