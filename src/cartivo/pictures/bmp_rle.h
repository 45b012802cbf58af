// Decoding the run-length pixel data of 4- and 8-bit BMP files into palette indices. Plain C++:
// the stream comes through a reader the caller gives, so that a file is read a piece at a time
// and only the corner that is kept is held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace cartivo {

// The picture a stream is drawn on, as its header gives it, and the top-left corner kept of it.
struct RleCanvas {
  int bits = 8;             // 8: a byte an index; 4: two indices a byte, the high half first
  std::int64_t width = 0;   // of the whole picture
  std::int64_t height = 0;  // rows the stream covers
  bool top_down = false;    // the stream's first row is the top one, else the bottom one
  int corner_width = 0;     // at most width
  int corner_height = 0;    // at most height
};

// Reads up to n bytes of the stream, from its byte at, into dst: the count read, 0 at the end
// of the stream, -1 on an error.
using RleReader = std::function<std::int64_t(std::uint64_t at, std::uint8_t* dst, std::size_t n)>;

enum class RleEnd {
  kWhole,      // at its end-of-bitmap code, or past its last row
  kCut,        // the stream ended before either, or inside a code
  kReadError,  // the reader failed
};

struct RleResult {
  RleEnd end = RleEnd::kWhole;
  // corner_width x corner_height indices, the top row first. A pixel the stream does not write
  // (passed by a delta or an end of line, or left when the stream ends early) is 0, as in a
  // picture cleared before it is drawn, so that a file gives the same picture every time.
  std::vector<std::uint8_t> indices;
};

// Draws the stream on canvas. A run or a literal that passes the end of its row loses the
// pixels beyond it (the next code still starts where the stream says). The work is bounded by
// the bytes read and the corner: every code takes at least two bytes, and each pixel of the
// corner is written at most once, as the stream only moves forward.
RleResult DecodeBmpRle(const RleCanvas& canvas, const RleReader& read);

}  // namespace cartivo
