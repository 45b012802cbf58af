/*
 * Turns a BMP read by formats::ReadBmp into a FramePicture, refusing pictures that are not 8 bits
 * per pixel or that have no pixels. It also provides the depth error text shared with the
 * header-only size reader.
 */
#include "spritana/frame/frame_picture.h"

#include <cstring>

#include "formats/bmp/bmp_reader.h"

namespace spritana {

std::string UnsupportedDepthError(unsigned bits) {
  return "Unsupported BMP: " + std::to_string(bits) + " bits per pixel (sprite frames have 8)";
}

FramePictureResult ReadFramePicture(std::span<const std::uint8_t> bmp) {
  FramePictureResult result;
  formats::BmpReadResult read = formats::ReadBmp(bmp);
  if (!read.picture) {
    result.error = read.error;
    return result;
  }
  const formats::BmpPicture& in = *read.picture;
  if (in.bits != 8) {
    result.error = UnsupportedDepthError(in.bits);
    return result;
  }
  if (in.width == 0 || in.height == 0) {
    result.error = "Damaged BMP: the picture has no pixels";
    return result;
  }
  FramePicture pic;
  pic.width = in.width;
  pic.height = in.height;
  pic.palette = in.palette;
  pic.pixels.resize(std::size_t{in.width} * in.height);
  // Top row m of the BMP goes to row height - 1 - m of pixels, so row 0 is the bottom row and no
  // row carries padding.
  for (std::uint32_t m = 0; m < in.height; ++m)
    std::memcpy(pic.pixels.data() + std::size_t{in.height - 1 - m} * in.width, in.TopRow(m),
                in.width);
  result.picture = std::move(pic);
  return result;
}

}  // namespace spritana
