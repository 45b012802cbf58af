// Compression 3: rows of 32-pixel blocks of codes, for map objects.
#pragma once

#include "spritana/encode/encoded_frame.h"
#include "spritana/frame/frame_picture.h"

namespace spritana {

// Stores the full width of frame from its first to its last row with a visible pixel.
// Refused: a width that is not a multiple of 32, and a frame whose table and codes need
// offsets beyond 16 bits.
EncodedFrame EncodeBlocksFrame(const FramePicture& frame);

}  // namespace spritana
