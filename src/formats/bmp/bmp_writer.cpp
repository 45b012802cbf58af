/*
 * Builds a whole BMP file in one zero-filled buffer: Create checks the size against the format's
 * 32-bit fields, writes the two headers into its first 54 bytes and records the pixel offset and
 * row stride. The caller then fills palette entries and rows in place, and WriteTo hands the
 * finished buffer to a single atomic file write.
 */
#include "formats/bmp/bmp_writer.h"

#include <limits>

#include "common/file_io.h"

namespace formats {

// The file header fills bytes 0 to 13 and the info header starts at 14; signed fields are stored
// as their 32-bit two's-complement patterns.
void WriteBmpHeader(const BmpHeader& h, std::uint8_t* p) {
  p[0] = 'B';
  p[1] = 'M';
  common::PutU32(p + 2, h.file_size);
  common::PutU16(p + 6, h.reserved1);
  common::PutU16(p + 8, h.reserved2);
  common::PutU32(p + 10, h.pixel_offset);
  common::PutU32(p + 14, h.header_size);
  common::PutU32(p + 18, static_cast<std::uint32_t>(h.width));
  common::PutU32(p + 22, static_cast<std::uint32_t>(h.height));
  common::PutU16(p + 26, h.planes);
  common::PutU16(p + 28, h.bits);
  common::PutU32(p + 30, h.compression);
  common::PutU32(p + 34, h.image_size);
  common::PutU32(p + 38, static_cast<std::uint32_t>(h.x_pixels_per_metre));
  common::PutU32(p + 42, static_cast<std::uint32_t>(h.y_pixels_per_metre));
  common::PutU32(p + 46, h.colours_used);
  common::PutU32(p + 50, h.important_colours);
}

std::optional<BmpWriter> BmpWriter::Create(std::uint32_t width, std::uint32_t height, unsigned bits,
                                           const BmpFields& fields, common::Bytes storage) {
  if (bits != 8 && bits != 24) return std::nullopt;
  constexpr std::uint64_t kMaxField = std::numeric_limits<std::int32_t>::max();
  // Width and height go into signed 32-bit fields, so a larger value would read back as negative.
  if (width > kMaxField || height > kMaxField) return std::nullopt;
  const std::uint64_t stride = BmpRowStride(width, bits);
  const std::uint64_t image_size = stride * height;
  const std::uint32_t offset = bits == 8 ? kBmp8PixelOffset : kBmp24PixelOffset;
  // The file-size field is 32 bits, so the pixels plus headers must fit it.
  if (image_size + offset > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;

  BmpHeader h;
  h.file_size = static_cast<std::uint32_t>(image_size + offset);
  h.pixel_offset = offset;
  h.width = static_cast<std::int32_t>(width);
  h.height = static_cast<std::int32_t>(height);
  h.bits = static_cast<std::uint16_t>(bits);
  h.image_size =
      fields.image_size == BmpImageSize::kZero ? 0 : static_cast<std::uint32_t>(image_size);
  h.x_pixels_per_metre = fields.x_pixels_per_metre;
  h.y_pixels_per_metre = fields.y_pixels_per_metre;
  h.colours_used = fields.colours_used;
  h.important_colours = fields.important_colours;

  BmpWriter w;
  w.file_ = std::move(storage);
  // Zero-filling the whole file leaves row padding and palette entries that are never set at zero.
  w.file_.assign(h.file_size, 0);
  WriteBmpHeader(h, w.file_.data());
  w.pixel_offset_ = offset;
  w.width_ = width;
  w.height_ = height;
  w.stride_ = static_cast<std::size_t>(stride);
  return w;
}

void BmpWriter::SetPaletteEntry(std::size_t index, std::uint8_t red, std::uint8_t green,
                                std::uint8_t blue) {
  // Only an 8-bit picture has this pixel offset, so calls on a 24-bit picture, or with an index
  // past the palette, do nothing.
  if (pixel_offset_ != kBmp8PixelOffset || index >= kBmpPaletteEntries) return;
  // The palette starts right after the headers, where 24-bit pixels would begin, with four bytes
  // per entry.
  std::uint8_t* e = file_.data() + kBmp24PixelOffset + index * 4;
  e[0] = blue;
  e[1] = green;
  e[2] = red;
  e[3] = 0;
}

bool BmpWriter::WriteTo(const std::filesystem::path& path, std::string* error) const {
  return common::WriteFileAtomic(path, file_, /*sync=*/false, error);
}

}  // namespace formats
