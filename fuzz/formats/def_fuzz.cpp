// Feeds arbitrary bytes to the DEF reader as a sprite and decodes its frames. Whatever is
// accepted must be a readable BMP of the sprite's canvas; a canvas larger than the decoder
// allows must be refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bmp/bmp_reader.h"
#include "formats/def/def_frame_decoder.h"
#include "formats/def/def_frame_table.h"
#include "formats/def/def_frame_to_bmp.h"

namespace {

// Canvases up to this many pixels are drawn and read back. Eight header bytes claim a canvas
// of millions of pixels, which the decoder allows and fills whole: drawing it for every
// mutation of such an input leaves a few inputs a second. The decoder's tests cover large
// canvases, and canvases past the decoder's limit still come here to be refused.
constexpr std::uint64_t kPixelBudget = 256 * 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> def(data, size);
  const formats::DefFrameTableResult read = formats::ReadDefFrameTable(def);
  if (!read.table) return 0;
  const formats::DefFrameTable& table = *read.table;
  if (table.frames.size() != std::size_t{table.frame_count} + 1) __builtin_trap();
  const std::uint64_t pixels = std::uint64_t{table.header.width} * table.header.height;
  if (pixels > kPixelBudget && pixels <= formats::kMaxDefCanvasPixels) return 0;
  // Frame 0, a few frames from the start and the last, and one beyond the count.
  const unsigned last = table.frame_count;
  for (unsigned n : {0u, 1u, 2u, 3u, last, last + 1}) {
    if (n > 0xFFFF) continue;
    const formats::PictureBytes bmp =
        formats::DefFrameToBmpBytes(def, table, static_cast<std::uint16_t>(n));
    if (!bmp.ok()) {
      if (!bmp.bytes.empty()) __builtin_trap();
      continue;
    }
    if (n == 0 && last == 0) __builtin_trap();
    if (n > last || pixels > formats::kMaxDefCanvasPixels) __builtin_trap();
    const formats::BmpReadResult back = formats::ReadBmp(bmp.bytes);
    if (!back.picture || back.picture->width != table.header.width ||
        back.picture->height != table.header.height || back.picture->bits != 8)
      __builtin_trap();
  }
  return 0;
}
