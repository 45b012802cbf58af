// The frame records of a generation IV DF2 file: a palette, a name, the place of the stored
// part on the canvas, one entry per stored row, then the rows' palette indices.
#pragma once

#include <cstdint>
#include <vector>

namespace formats {

// Records this tall or taller are not shown.
inline constexpr std::uint32_t kDf2HiddenHeight = 1300;
inline constexpr std::uint16_t kDf2MaxColours = 256;
// Kind of a record that ends with a tail of variable size after its pixels.
inline constexpr std::uint8_t kDf2TailKind = 4;
// The canvas a frame is drawn on holds at most this many bytes.
inline constexpr std::uint64_t kDf2CanvasLimit = 5'000'001;

struct Df2RowEntry {
  std::uint16_t x_start = 0;  // the row's pixels cover columns x_start to x_end - 1
  std::uint16_t x_end = 0;
  std::uint32_t offset = 0;  // used only to size a kind 4 tail
};

// The fields of a record up to its height.
struct Df2FrameRecord {
  std::uint16_t colour_count = 0;
  std::uint16_t flag = 0;             // 1: a kind 4 tail is longer
  std::vector<std::uint8_t> palette;  // colour_count x 3 bytes, in stored order
  std::uint8_t kind = 0;
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  std::uint32_t width = 0;   // canvas width
  std::uint32_t height = 0;  // canvas height
};

}  // namespace formats
