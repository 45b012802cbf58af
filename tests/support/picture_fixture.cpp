/*
 * Builds picture test inputs byte by byte. MakeBmp writes a 14-byte file header, an info header
 * whose size field is taken from the spec, the palette, and then the pixel rows padded to four
 * bytes. Rows are stored bottom row first unless the height is negative. Spec fields can force
 * offsets and sizes that disagree with the layout. MakePcx writes three little-endian 32-bit
 * fields ahead of the given pixels and tail, and Pattern supplies repeatable filler bytes.
 */
#include "support/picture_fixture.h"

#include <algorithm>
#include <cstdlib>

namespace fixtures {

namespace {

void Put(ByteVector& b, std::size_t at, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

ByteVector Pattern(std::size_t n, std::uint8_t seed) {
  ByteVector v(n);
  // The value is deterministic for a given n and seed, e.g. seed 1 at i = 128 gives (3969 ^ 1) &
  // 0xFF = 128.
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>((i * 31 + seed) ^ (i >> 7));
  return v;
}

ByteVector MakeBmp(const BmpSpec& s, const ByteVector& pixels, const ByteVector& palette) {
  const std::size_t rows = static_cast<std::size_t>(std::abs(static_cast<long long>(s.height)));
  const std::size_t row_bytes = static_cast<std::size_t>(s.width) * s.bits / 8;
  // Rows are rounded up to a multiple of four bytes, e.g. width 5 at 8 bits gives row_bytes 5 and
  // stride 8.
  const std::size_t stride = (row_bytes + 3) / 4 * 4;
  const std::size_t palette_start = 14 + s.header_size;
  const std::size_t offset = s.pixel_offset >= 0 ? static_cast<std::size_t>(s.pixel_offset)
                                                 : palette_start + palette.size();
  std::size_t image = rows * stride;
  // With that example the image shrinks by 3 bytes, so the last stored row ends without its
  // padding.
  if (s.drop_last_padding && rows > 0) image -= stride - row_bytes;
  // Sizing by the larger of offset and palette end keeps the palette inside the buffer even when a
  // forced offset points into or before it.
  ByteVector b(std::max(offset, palette_start + palette.size()) + image, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
  Put(b, 10, static_cast<std::uint32_t>(offset), 4);
  // Only the size field follows header_size; the later fields are always written at their
  // 40-byte-header positions.
  Put(b, 14, s.header_size, 4);
  Put(b, 18, static_cast<std::uint32_t>(s.width), 4);
  Put(b, 22, static_cast<std::uint32_t>(s.height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, s.bits, 2);
  Put(b, 30, s.compression, 4);
  // The default stays rows × stride even when drop_last_padding made the image shorter.
  Put(b, 34, static_cast<std::uint32_t>(s.image_size >= 0 ? s.image_size : rows * stride), 4);
  Put(b, 38, static_cast<std::uint32_t>(s.x_resolution), 4);
  Put(b, 42, static_cast<std::uint32_t>(s.y_resolution), 4);
  Put(b, 46, s.colours_used, 4);
  for (std::size_t i = 0; i < palette.size(); ++i) b[palette_start + i] = palette[i];
  // A zero row_bytes (e.g. width 1 at 4 bits) writes no pixels at all.
  for (std::size_t m = 0; row_bytes > 0 && m < rows; ++m) {
    // Picture row m goes to stored row rows − 1 − m when bottom-up, e.g. with 3 rows m = 0 lands
    // in stored row 2.
    const std::size_t stored = s.height < 0 ? m : rows - 1 - m;
    for (std::size_t x = 0; x < row_bytes; ++x)
      b[offset + stored * stride + x] = pixels[m * row_bytes + x];
  }
  return b;
}

ByteVector MakePcx(std::uint32_t size, std::uint32_t width, std::uint32_t height,
                   const ByteVector& pixels, const ByteVector& tail) {
  ByteVector b(12);
  Put(b, 0, size, 4);
  Put(b, 4, width, 4);
  Put(b, 8, height, 4);
  b.insert(b.end(), pixels.begin(), pixels.end());
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

}  // namespace fixtures
