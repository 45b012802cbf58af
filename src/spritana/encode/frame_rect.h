// The stored rectangle of a frame: its bounds clamped to what a record can describe.
#pragma once

#include <cstdint>

#include "spritana/frame/frame_picture.h"

namespace spritana {

struct FrameRect {
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  std::uint32_t right = 0;   // at most the width rounded up to a multiple of 4
  std::uint32_t bottom = 0;  // at most the height
};

FrameRect StoredRect(const FramePicture& frame);

}  // namespace spritana
