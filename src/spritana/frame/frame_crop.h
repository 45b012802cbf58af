// Cuts a frame to the sprite's fixed size, keeping its top-left corner.
#pragma once

#include <cstdint>
#include <string>

#include "spritana/frame/frame_picture.h"

namespace spritana {

// Keeps the top-left width x height pixels of frame; rows and columns beyond the old
// picture are transparent. Returns why the size was refused (0, or too large for a sprite),
// or nothing; a refused crop leaves frame as it was.
std::string CropFrame(FramePicture& frame, std::uint32_t width, std::uint32_t height);

}  // namespace spritana
