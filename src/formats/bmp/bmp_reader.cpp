/*
 * Parses an uncompressed 8- or 24-bit BMP held in memory. ParseBmpHeader only lifts the 54 header
 * bytes at fixed offsets. ReadBmp then rejects every header it cannot convert and checks that the
 * palette and pixels fit in the file before building a picture. The picture's pixels are a span
 * into the caller's bytes, so those bytes must outlive it.
 */
#include "formats/bmp/bmp_reader.h"

#include <cstring>
#include <limits>

#include "common/bytes.h"

namespace formats {

std::optional<BmpHeader> ParseBmpHeader(std::span<const std::uint8_t> file) {
  // The file must hold 54 bytes: the 14-byte file header plus the 40-byte information header.
  if (file.size() < kBmpFileHeaderSize + kBmpInfoHeaderSize) return std::nullopt;
  const std::uint8_t* p = file.data();
  // The first two bytes must be the "BM" signature.
  if (p[0] != 'B' || p[1] != 'M') return std::nullopt;
  BmpHeader h;
  h.file_size = common::GetU32(p + 2);
  h.reserved1 = common::GetU16(p + 6);
  h.reserved2 = common::GetU16(p + 8);
  h.pixel_offset = common::GetU32(p + 10);
  h.header_size = common::GetU32(p + 14);
  h.width = common::GetI32(p + 18);
  h.height = common::GetI32(p + 22);
  h.planes = common::GetU16(p + 26);
  h.bits = common::GetU16(p + 28);
  h.compression = common::GetU32(p + 30);
  h.image_size = common::GetU32(p + 34);
  h.x_pixels_per_metre = common::GetI32(p + 38);
  h.y_pixels_per_metre = common::GetI32(p + 42);
  h.colours_used = common::GetU32(p + 46);
  h.important_colours = common::GetU32(p + 50);
  return h;
}

BmpReadResult ReadBmp(std::span<const std::uint8_t> file) {
  BmpReadResult result;
  auto header = ParseBmpHeader(file);
  if (!header) {
    result.error = "Not a BMP picture";
    return result;
  }
  const BmpHeader& h = *header;
  const std::uint64_t file_size = file.size();
  // The information header may be one of the longer later versions; the palette follows it.
  if (h.header_size < kBmpInfoHeaderSize ||
      std::uint64_t{kBmpFileHeaderSize} + h.header_size > file_size) {
    result.error = "Unsupported BMP header";
    return result;
  }
  // A BMP describes exactly one plane; another count means the header is not what it seems.
  if (h.planes != 1) {
    result.error = "Damaged BMP: " + std::to_string(h.planes) + " planes (a BMP has 1)";
    return result;
  }
  if (h.bits != 8 && h.bits != 24) {
    result.error = "Unsupported BMP: " + std::to_string(h.bits) +
                   " bits per pixel (only 8 and 24 can be converted)";
    return result;
  }
  if (h.compression != kBmpCompressionNone) {
    result.error = "Unsupported BMP: compressed pictures cannot be converted";
    return result;
  }
  // Negative widths are refused, and so is the one height whose magnitude has no positive int32
  // counterpart.
  if (h.width < 0 || h.height == std::numeric_limits<std::int32_t>::min()) {
    result.error = "Damaged BMP: invalid picture size";
    return result;
  }

  BmpPicture pic;
  pic.header = h;
  pic.bits = h.bits;
  pic.width = static_cast<std::uint32_t>(h.width);
  // A negative height marks a picture stored top row first; its magnitude becomes the height.
  pic.top_down = h.height < 0;
  pic.height = static_cast<std::uint32_t>(pic.top_down ? -std::int64_t{h.height} : h.height);
  const std::uint64_t palette_start = std::uint64_t{kBmpFileHeaderSize} + h.header_size;
  std::uint64_t palette_end = palette_start;

  if (h.bits == 8) {
    // A colours_used of 0 means a full 256-entry palette.
    const std::uint64_t entries = h.colours_used == 0 ? kBmpPaletteEntries : h.colours_used;
    palette_end = palette_start + entries * 4;
    // A palette running into the pixels means the file is not what its header says.
    if (entries > kBmpPaletteEntries || palette_end > file_size || palette_end > h.pixel_offset) {
      result.error = "Damaged BMP: the palette does not fit in the file";
      return result;
    }
    std::memcpy(pic.palette.data(), file.data() + palette_start, entries * 4);
  }

  // For a 24-bit picture 3 pixels wide, the stride is (72 + 31) / 32 × 4 = 12 and row_bytes is 9,
  // so 2 rows need 12 + 9 = 21 bytes.
  const std::uint64_t stride = BmpRowStride(pic.width, pic.bits);
  const std::uint64_t row_bytes = std::uint64_t{pic.width} * (pic.bits / 8);
  // The last row's padding is often left out; its pixels must be there.
  const std::uint64_t needed = pic.height == 0 ? 0 : (pic.height - 1) * stride + row_bytes;
  // pixel_offset is checked against file_size first, so the subtraction in the third test cannot
  // wrap.
  if (h.pixel_offset < palette_end || h.pixel_offset > file_size ||
      needed > file_size - h.pixel_offset) {
    result.error = "Damaged BMP: the pixels do not fit in the file";
    return result;
  }
  pic.stride = static_cast<std::size_t>(stride);
  // A height of 0 yields an empty span; otherwise the span covers exactly the bytes checked above.
  pic.pixels = file.subspan(h.pixel_offset, static_cast<std::size_t>(needed));
  result.picture = pic;
  return result;
}

}  // namespace formats
