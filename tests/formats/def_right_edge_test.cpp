// Frames whose rows run past the canvas's right edge, in the three compressions that store
// rows: what lies inside is drawn, the rest never reaches the next row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "def_fixture.h"
#include "def_test_util.h"
#include "formats/def/def_frame_decoder.h"
#include "formats/def/def_frame_table.h"

using namespace formats;
using fixtures::DefBytes;

namespace {

// The frame starts at column 4 of an 8-wide canvas, so only the first 4 columns of each of its 3
// rows are visible.
constexpr std::uint32_t kCanvasWidth = 8, kCanvasHeight = 3, kLeft = 4;

// Each stored row is a run of the row's own index, then literal pixels, then (compression 3
// only) a run of zeros up to a whole block.
struct RowShape {
  std::uint32_t run = 0;
  std::uint32_t literal = 0;
};

// Rows 0 to 2 get run indices 1 to 3, which as code classes avoid class 0 and the literal class 7.
std::uint8_t RunIndex(std::uint32_t row) {
  return static_cast<std::uint8_t>(row + 1);
}
// Literal pixels differ by row (0x40, 0x50 or 0x60 plus k), so pixels that spilled into the next
// canvas row would not match Expected.
std::uint8_t LiteralPixel(std::uint32_t row, std::uint32_t k) {
  return static_cast<std::uint8_t>(0x40 + 16 * row + k);
}

// Compression 3 rows are whole 32-pixel blocks, so shape {5, 3} gives a frame width of 8 under
// compressions 1 and 2 and 32 under compression 3.
std::uint32_t FrameWidth(const RowShape& shape, int compression) {
  const std::uint32_t width = shape.run + shape.literal;
  return compression == 3 ? (width + 31) / 32 * 32 : width;
}

// Compression 1: segments of at most 256 pixels.
DefBytes Segments(const RowShape& shape, std::uint32_t row) {
  // A run of 250 becomes the single segment {index, 249}. Longer counts are split every 256
  // pixels.
  DefBytes out;
  for (std::uint32_t done = 0; done < shape.run; done += 256)
    out.insert(out.end(),
               {RunIndex(row), static_cast<std::uint8_t>(std::min(shape.run - done, 256u) - 1)});
  for (std::uint32_t done = 0; done < shape.literal; done += 256) {
    const std::uint32_t n = std::min(shape.literal - done, 256u);
    out.insert(out.end(), {0xFF, static_cast<std::uint8_t>(n - 1)});
    for (std::uint32_t k = done; k < done + n; ++k) out.push_back(LiteralPixel(row, k));
  }
  return out;
}

// Compressions 2 and 3: codes of at most 32 pixels that never cross a 32-pixel block, kept
// one vector per block.
std::vector<DefBytes> Blocks(const RowShape& shape, std::uint32_t row, std::uint32_t width) {
  std::vector<DefBytes> blocks;
  std::uint32_t x = 0, literal = 0;
  // put emits codes of one class. It opens a new block whenever x reaches a multiple of 32, so no
  // code crosses a block edge: a run of 40 gives 32 pixels in block 0 and 8 in block 1. Class 7
  // codes are followed by their literal bytes.
  auto put = [&](std::uint8_t cls, std::uint32_t n) {
    while (n > 0) {
      if (x % 32 == 0) blocks.emplace_back();
      const std::uint32_t take = std::min(n, 32 - x % 32);
      blocks.back().push_back(static_cast<std::uint8_t>(cls << 5 | (take - 1)));
      for (std::uint32_t k = 0; cls == 7 && k < take; ++k)
        blocks.back().push_back(LiteralPixel(row, literal++));
      x += take;
      n -= take;
    }
  };
  put(RunIndex(row), shape.run);
  put(7, shape.literal);
  // Pads with class 0 up to width. Under compression 2 the width equals run plus literal, so
  // nothing is added.
  put(0, width - x);
  return blocks;
}

fixtures::DefFixture EdgeFrame(const RowShape& shape, int compression) {
  const std::uint32_t width = FrameWidth(shape, compression);
  std::vector<DefBytes> rows;
  std::vector<std::vector<DefBytes>> block_rows;
  // One stored row is built per canvas row. Compression 2 joins a row's block codes into one byte
  // vector, while compression 3 keeps them per block.
  for (std::uint32_t r = 0; r < kCanvasHeight; ++r) {
    if (compression == 1) {
      rows.push_back(Segments(shape, r));
      continue;
    }
    block_rows.push_back(Blocks(shape, r, width));
    DefBytes joined;
    for (const auto& b : block_rows.back()) joined.insert(joined.end(), b.begin(), b.end());
    rows.push_back(std::move(joined));
  }
  const DefBytes data = compression == 1   ? fixtures::SegmentData(rows)
                        : compression == 2 ? fixtures::RowCodeData(rows)
                                           : fixtures::BlockCodeData(block_rows);
  return deftest::OneFrame(kCanvasWidth, kCanvasHeight,
                           {.name = "edge",
                            .compression = compression,
                            .width = width,
                            .height = kCanvasHeight,
                            .left = kLeft,
                            .data = data});
}

// What the canvas should show: the first columns of each stored row, from the frame's left.
DefBytes Expected(const RowShape& shape, int compression) {
  DefBytes canvas(kCanvasWidth * kCanvasHeight, 0);
  for (std::uint32_t r = 0; r < kCanvasHeight; ++r) {
    // A run shows index 2 under compression 2, its class under compression 3, and the segment's
    // index under compression 1.
    DefBytes stored(shape.run, compression == 2 ? 2 : RunIndex(r));
    for (std::uint32_t k = 0; k < shape.literal; ++k) stored.push_back(LiteralPixel(r, k));
    stored.resize(FrameWidth(shape, compression), 0);
    // Copying stops at the canvas edge or at the end of the stored row, whichever comes first.
    for (std::uint32_t x = 0; kLeft + x < kCanvasWidth && x < stored.size(); ++x)
      canvas[r * kCanvasWidth + kLeft + x] = stored[x];
  }
  return canvas;
}

TEST(DefRightEdgeTest, RunsCrossingTheRightEdgeAreCutThere) {
  const struct {
    const char* what;
    RowShape shape;
  } cases[] = {
      {"a run ending at the edge, literals beyond it", {4, 3}},
      {"a run one pixel past the edge", {5, 3}},
      {"literals crossing the edge", {2, 5}},
      {"literals ending at the edge", {1, 3}},
      {"a run of 250 pixels", {250, 3}},
      {"literals of 250 pixels", {2, 250}},
  };
  for (int compression : {1, 2, 3})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", compression " + std::to_string(compression));
      const DefBytes def = fixtures::BuildDef(EdgeFrame(c.shape, compression));
      const auto read = ReadDefFrameTable(def);
      ASSERT_TRUE(read.table) << read.error;
      common::Bytes canvas;
      DefDecodeCost cost;
      const std::string refused =
          DecodeDefFrame(def, read.table->header, read.table->frames[1].offset, canvas, cost);
      EXPECT_EQ(refused, "");
      if (!refused.empty()) continue;
      // Canvas bytes past 8 x 3 must also stay zero, showing that no cut pixels were written
      // beyond the last row.
      const auto shown = canvas.begin() + kCanvasWidth * kCanvasHeight;
      EXPECT_EQ(DefBytes(canvas.begin(), shown), Expected(c.shape, compression));
      EXPECT_TRUE(std::all_of(shown, canvas.end(), [](std::uint8_t b) { return b == 0; }));
      // Only what the canvas shows is stored.
      const std::uint32_t inside = std::min(kCanvasWidth - kLeft, FrameWidth(c.shape, compression));
      EXPECT_EQ(cost.pixels_stored, inside * kCanvasHeight);
    }
}

}  // namespace
