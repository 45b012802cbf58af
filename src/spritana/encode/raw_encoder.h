// Compression 0: the 1024 raw pixels of a 32 by 32 frame.
#pragma once

#include "spritana/encode/encoded_frame.h"
#include "spritana/frame/frame_picture.h"

namespace spritana {

inline constexpr std::uint32_t kRawFrameSide = 32;

// Refused: any frame that is not 32 by 32.
EncodedFrame EncodeRawFrame(const FramePicture& frame);

}  // namespace spritana
