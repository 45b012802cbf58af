/*
 * Clamps FindFrameBounds to what a record can hold. Its left, one column before the figure,
 * becomes 0 when it is -1. A frame with no visible pixel gets top = bottom = height and right =
 * width + 1, capped at the padded row length: 31 for width 30, but 32 for width 32.
 */
#include "spritana/encode/frame_rect.h"

#include <algorithm>

#include "spritana/frame/frame_bounds.h"

namespace spritana {

FrameRect StoredRect(const FramePicture& frame) {
  const FrameBounds b = FindFrameBounds(frame);
  const std::int64_t row_length = (std::int64_t{frame.width} + 3) / 4 * 4;
  FrameRect r;
  r.left = static_cast<std::uint32_t>(std::max<std::int64_t>(b.left, 0));
  r.top = static_cast<std::uint32_t>(std::max<std::int64_t>(b.top, 0));
  r.right = static_cast<std::uint32_t>(std::min(b.right, row_length));
  r.bottom = static_cast<std::uint32_t>(std::min<std::int64_t>(b.bottom, frame.height));
  return r;
}

}  // namespace spritana
