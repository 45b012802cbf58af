// Builds the run-length pixel data of 4- and 8-bit BMP files from a picture of palette indices,
// as an encoder that leaves pixels out would write it, and BMP files around such data.
#pragma once

#include <cstdint>
#include <functional>

#include "support/picture_fixture.h"

namespace fixtures {

// The run-length data (8 bits: runs of one index, literals of bytes; 4 bits: runs of one index
// in both halves of a byte, literals packed two a byte, the high half first) of a picture of
// width x height indices, top row first, stored from the bottom row up. The pixels for which
// skip(x, y) holds (y from the top) are left out: delta codes, end of lines and an end of
// bitmap straight after the last pixel written pass over them. The data ends with an end of
// bitmap. Throws std::invalid_argument for a move that a delta code cannot hold.
ByteVector RunLengthData(int bits, int width, int height, const ByteVector& indices,
                         const std::function<bool(int x, int y)>& skip);

// A BMP file (40-byte header, palette of blue, green, red, 0 entries) whose pixel data is
// data, compressed as 8-bit (BI_RLE8) or 4-bit (BI_RLE4) run lengths by bits. A negative
// height makes it top-down.
ByteVector RunLengthBmp(int bits, int width, int height, const ByteVector& palette,
                        const ByteVector& data);

}  // namespace fixtures
