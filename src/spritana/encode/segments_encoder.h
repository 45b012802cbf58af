// Compression 1: rows of segments, runs for indices below 8 and literals for the rest.
#pragma once

#include <cstdint>

#include "spritana/encode/encoded_frame.h"
#include "spritana/frame/frame_picture.h"

namespace spritana {

// Stores the rectangle of frame that holds its visible pixels. full_width and full_height
// go into the header as the full frame's size (the builder gives every frame the first
// frame's size there). Every frame can be stored this way.
EncodedFrame EncodeSegmentsFrame(const FramePicture& frame, std::uint16_t full_width,
                                 std::uint16_t full_height);

}  // namespace spritana
