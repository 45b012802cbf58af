// Arbitrary bytes as the run-length pixel data of a BMP file, decoded into the corner the
// import keeps. Beyond "no crash": the picture does not depend on how the reader hands out the
// bytes, the corner is the top-left of the whole picture decoded at once, 4-bit indices stay
// below 16, and data that is whole reads nothing past its end (bytes appended change nothing).
//
// Byte 0: bit 0 four bits a pixel (else eight), bit 1 top-down, bit 2 a header claiming a
// picture 2^20 times as wide and high (only the corner is decoded then), bits 3..5 the most
// bytes a read hands out (1 << that). Bytes 1..4: the width, height, corner width and corner
// height, each 1 + the byte (the corner cut to the picture). The rest is the data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "cartivo/pictures/bmp_rle.h"

namespace {

using cartivo::RleCanvas;
using cartivo::RleEnd;
using cartivo::RleResult;
using Bytes = std::vector<std::uint8_t>;

cartivo::RleReader ReaderOf(const Bytes& data, std::size_t chunk) {
  return [&data, chunk](std::uint64_t at, std::uint8_t* dst, std::size_t n) -> std::int64_t {
    if (at >= data.size()) return 0;
    const std::size_t count = std::min({n, chunk, data.size() - static_cast<std::size_t>(at)});
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), count, dst);
    return static_cast<std::int64_t>(count);
  };
}

bool Same(const RleResult& a, const RleResult& b) {
  return a.end == b.end && a.indices == b.indices;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 5) return 0;
  const std::uint8_t flags = input[0];
  const bool huge = flags & 4;
  const std::int64_t scale = huge ? std::int64_t{1} << 20 : 1;
  RleCanvas canvas{.bits = flags & 1 ? 4 : 8,
                   .width = (1 + input[1]) * scale,
                   .height = (1 + input[2]) * scale,
                   .top_down = (flags & 2) != 0};
  canvas.corner_width = static_cast<int>(std::min<std::int64_t>(canvas.width, 1 + input[3]));
  canvas.corner_height = static_cast<int>(std::min<std::int64_t>(canvas.height, 1 + input[4]));
  const Bytes data(input + 5, input + size);

  const RleResult result = cartivo::DecodeBmpRle(canvas, ReaderOf(data, std::size_t{1} << 20));
  if (result.indices.size() != static_cast<std::size_t>(canvas.corner_width) *
                                   static_cast<std::size_t>(canvas.corner_height))
    std::abort();
  if (result.end == RleEnd::kReadError) std::abort();
  if (canvas.bits == 4 && std::any_of(result.indices.begin(), result.indices.end(),
                                      [](std::uint8_t i) { return i > 15; }))
    std::abort();

  const std::size_t chunk = std::size_t{1} << (flags >> 3 & 7);
  if (!Same(cartivo::DecodeBmpRle(canvas, ReaderOf(data, chunk)), result)) std::abort();

  if (!huge) {
    RleCanvas whole = canvas;
    whole.corner_width = static_cast<int>(canvas.width);
    whole.corner_height = static_cast<int>(canvas.height);
    const RleResult all = cartivo::DecodeBmpRle(whole, ReaderOf(data, chunk));
    if (all.end != result.end) std::abort();
    for (int y = 0; y < canvas.corner_height; ++y)
      if (!std::equal(result.indices.begin() + y * canvas.corner_width,
                      result.indices.begin() + (y + 1) * canvas.corner_width,
                      all.indices.begin() + y * whole.corner_width))
        std::abort();
  }

  if (result.end == RleEnd::kWhole) {
    Bytes longer = data;
    longer.insert(longer.end(), {5, 9, 0, 2, 1, 1, 0, 3, 1, 2, 3, 0});
    if (!Same(cartivo::DecodeBmpRle(canvas, ReaderOf(longer, chunk)), result)) std::abort();
  }
  return 0;
}
