// Feeds arbitrary bytes to PcxToBmp as a game PCX entry and to BmpToPcx as a BMP file. What
// either accepts must come back through the other direction.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bmp/bmp_reader.h"
#include "formats/pcx/bmp_to_pcx.h"
#include "formats/pcx/pcx_to_bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);

  const formats::PictureBytes bmp = formats::PcxToBmpBytes(input);
  if (bmp.ok()) {
    if (!formats::ReadBmp(bmp.bytes).picture) __builtin_trap();
    if (!formats::BmpToPcxBytes(bmp.bytes).ok()) __builtin_trap();
  }

  const formats::PictureBytes pcx = formats::BmpToPcxBytes(input);
  if (pcx.ok()) {
    const formats::PictureBytes back = formats::PcxToBmpBytes(pcx.bytes);
    if (!back.ok()) __builtin_trap();
  }
  return 0;
}
