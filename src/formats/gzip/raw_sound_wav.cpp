/*
 * Fills a zero-initialised 59-byte array with a stereo 16000 Hz header through PutWavHeader, whose
 * rates follow the sample width: 8 bits give 2-byte frames at 32000 bytes per second, and 16 bits
 * give 4-byte frames at 64000.
 */
#include "formats/gzip/raw_sound_wav.h"

#include "formats/wav_header.h"

namespace formats {

std::array<std::uint8_t, kRawSoundWavHeaderSize> RawSoundWavHeader(std::uint32_t data_length,
                                                                   bool sixteen_bits) {
  std::array<std::uint8_t, kRawSoundWavHeaderSize> h{};
  PutWavHeader(h.data(),
               {.channels = 2,
                .sample_rate = 16000,
                .byte_rate = sixteen_bits ? 64000u : 32000u,
                .block_align = static_cast<std::uint16_t>(sixteen_bits ? 4 : 2),
                .bits = static_cast<std::uint16_t>(sixteen_bits ? 16 : 8)},
               data_length);
  h[kWavHeaderSize] = 0;
  return h;
}

}  // namespace formats
