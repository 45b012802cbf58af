// The run-length decoder on its own: where runs that pass their row go, where the data ends,
// and that it holds only the corner of a picture, however large the header says it is.
#include "cartivo/pictures/bmp_rle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cartivo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A reader of data that hands out at most chunk bytes a call.
RleReader ReaderOf(const Bytes& data, std::size_t chunk = 1 << 20) {
  return [&data, chunk](std::uint64_t at, std::uint8_t* dst, std::size_t n) -> std::int64_t {
    if (at >= data.size()) return 0;
    const std::size_t count = std::min({n, chunk, data.size() - static_cast<std::size_t>(at)});
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), count, dst);
    return static_cast<std::int64_t>(count);
  };
}

RleCanvas Whole(int bits, int width, int height) {
  return {.bits = bits,
          .width = width,
          .height = height,
          .corner_width = width,
          .corner_height = height};
}

TEST(DecodeBmpRle, DrawsTheCodesAndLeavesWhatTheyPassAtZero) {
  const struct {
    const char* what;
    RleCanvas canvas;
    Bytes data;
    RleEnd end;
    Bytes indices;  // top row first
  } cases[] = {
      {"a run past its row loses its own pixels only",
       Whole(8, 4, 2),
       {6, 9, 0, 0, 4, 3, 0, 1},
       RleEnd::kWhole,
       {3, 3, 3, 3, 9, 9, 9, 9}},
      {"a literal past its row is read whole",
       Whole(8, 4, 2),
       {0, 5, 1, 2, 3, 4, 5, 0, 2, 7, 0, 0, 1, 8, 0, 1},
       RleEnd::kWhole,
       {8, 0, 0, 0, 1, 2, 3, 4}},
      {"4 bits: a run takes both halves in turn, a literal its pad",
       Whole(4, 6, 2),
       {5, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 1},
       RleEnd::kWhole,
       {4, 5, 6, 0, 0, 0, 1, 2, 1, 2, 1, 0}},
      {"a delta",
       Whole(8, 3, 3),
       {1, 5, 0, 2, 1, 1, 1, 6, 0, 1},
       RleEnd::kWhole,
       {0, 0, 0, 0, 0, 6, 5, 0, 0}},
      {"a delta past the last row ends the picture",
       Whole(8, 2, 2),
       {2, 4, 0, 2, 0, 9, 1},
       RleEnd::kWhole,
       {0, 0, 4, 4}},
      {"an end of line after the last row ends it",
       Whole(8, 2, 1),
       {2, 4, 0, 0, 7},
       RleEnd::kWhole,
       {4, 4}},
      {"top-down",
       {.bits = 8,
        .width = 2,
        .height = 2,
        .top_down = true,
        .corner_width = 2,
        .corner_height = 2},
       {2, 4, 0, 1},
       RleEnd::kWhole,
       {4, 4, 0, 0}},
      {"cut before the last row", Whole(8, 2, 2), {2, 4, 0, 0}, RleEnd::kCut, {0, 0, 4, 4}},
      {"cut inside a literal", Whole(8, 4, 1), {0, 3, 1, 2, 3}, RleEnd::kCut, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::size_t chunk : {std::size_t{1} << 20, std::size_t{1}}) {
      const RleResult result = DecodeBmpRle(c.canvas, ReaderOf(c.data, chunk));
      EXPECT_EQ(result.end, c.end);
      EXPECT_EQ(result.indices, c.indices);
    }
  }
}

// A header may claim a picture of billions of pixels: only the corner is held, and the work is
// that of the codes there are.
TEST(DecodeBmpRle, AHugePictureHoldsOnlyItsCorner) {
  const RleCanvas bottom_up{.bits = 8,
                            .width = 0x7FFFFFFF,
                            .height = 0x7FFFFFFF,
                            .corner_width = 900,
                            .corner_height = 900};
  RleCanvas top_down = bottom_up;
  top_down.top_down = true;
  Bytes runs;
  for (int i = 0; i < 100000; ++i) runs.insert(runs.end(), {255, 7});
  runs.insert(runs.end(), {0, 1});
  const RleResult far = DecodeBmpRle(bottom_up, ReaderOf(runs));
  EXPECT_EQ(far.end, RleEnd::kWhole);
  EXPECT_EQ(far.indices, Bytes(900 * 900, 0));
  const RleResult near = DecodeBmpRle(top_down, ReaderOf(runs));
  EXPECT_EQ(near.end, RleEnd::kWhole);
  ASSERT_EQ(near.indices.size(), 900u * 900u);
  EXPECT_EQ(Bytes(near.indices.begin(), near.indices.begin() + 900), Bytes(900, 7));
  EXPECT_EQ(near.indices[900], 0);
}

TEST(DecodeBmpRle, AReaderErrorIsNoCut) {
  const RleResult result =
      DecodeBmpRle(Whole(8, 2, 2), [](std::uint64_t, std::uint8_t*, std::size_t) { return -1; });
  EXPECT_EQ(result.end, RleEnd::kReadError);
}

}  // namespace
}  // namespace cartivo
