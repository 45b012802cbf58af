/*
 * Gives a bitmap a 32-bit format and a size, and turns a failed SetSize into GraphicsError.
 */
#include "qz/graphics/new_bitmap.h"

#include <string>

#include "qz/graphics/graphics_error.h"

namespace qz {

void Allocate32(Bitmap& bitmap, int width, int height) {
  bitmap.SetSize(0, 0);
  bitmap.SetPixelFormat(TPixelFormat::pf32bit);
  // A false SetSize is reported with the requested width and height.
  if (!bitmap.SetSize(width, height)) {
    throw GraphicsError("Not enough memory for a picture of " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels");
  }
}

std::unique_ptr<Bitmap> NewBitmap32(int width, int height) {
  auto bitmap = std::make_unique<Bitmap>();
  Allocate32(*bitmap, width, height);
  return bitmap;
}

}  // namespace qz
