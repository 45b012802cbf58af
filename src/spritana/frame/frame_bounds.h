// The rectangle of a frame that holds its visible (non-transparent) pixels.
#pragma once

#include <cstdint>

#include "spritana/frame/frame_picture.h"

namespace spritana {

struct FrameBounds {
  // Rows top to bottom - 1 (from the top of the picture) and columns left + 1 to right - 1
  // hold every visible pixel: a transparent column is kept on the left, so left may be -1.
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
};

// Index 0 is the transparent index. With no visible pixel at all: top = bottom = height,
// left = -1, right = width + 1.
FrameBounds FindFrameBounds(const FramePicture& frame);

}  // namespace spritana
