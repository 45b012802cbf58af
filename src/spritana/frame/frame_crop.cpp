#include "spritana/frame/frame_crop.h"

#include <algorithm>
#include <cstring>

#include "formats/def/def_frame_decoder.h"

namespace spritana {

// Builds the new picture in a fresh transparent buffer and copies in the overlap of the old and
// new sizes. A refusal returns before anything changes.
std::string CropFrame(FramePicture& frame, std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0) return "The fixed size must be at least 1 x 1 pixels";
  if (std::uint64_t{width} * height > formats::kMaxDefCanvasPixels)
    return "The fixed size " + std::to_string(width) + " x " + std::to_string(height) +
           " is too large for a sprite";
  common::Bytes cut(std::size_t{width} * height, kTransparentIndex);
  const std::uint32_t rows = std::min(height, frame.height);
  const std::uint32_t columns = std::min(width, frame.width);
  for (std::uint32_t m = 0; m < rows; ++m)
    std::memcpy(cut.data() + std::size_t{height - 1 - m} * width, frame.TopRow(m), columns);
  frame.pixels = std::move(cut);
  frame.width = width;
  frame.height = height;
  return {};
}

}  // namespace spritana
