// Frame n of a DF2 file as an 8-bit BMP, for the quick viewer.
#pragma once

#include <cstdint>
#include <filesystem>

#include "formats/bmp/picture_result.h"

namespace formats {

struct Df2BmpResult {
  PictureResult picture;
  std::uint32_t frame = 0;       // the frame shown (1 when the one asked for is beyond the last)
  bool scroll_to_first = false;  // the viewer's scroll bar goes back to 1
};

// Writes frame n (counted from 1) of the DF2 file at df2 as a BMP at bmp: W x H (the canvas
// width and height, 1 when 0), palette from the frame, resolution fields W and H. A frame
// number beyond the count shows frame 1. Nothing is written for a file without frames, a
// hidden frame (height 1300 or more), a frame of height 0, a canvas beyond 5,000,001 bytes,
// or a file that cannot be walked to the frame; the result says why.
Df2BmpResult HMMIV_Df2_2_BMP(const std::filesystem::path& df2, const std::filesystem::path& bmp,
                             std::uint32_t n);

}  // namespace formats
