// A new 32-bit bitmap of a given size, or a clear error when it cannot be had.
#pragma once

#include <memory>

#include "qz/base/bitmap.h"

namespace qz {

// Throws GraphicsError when the pixels cannot be allocated.
std::unique_ptr<Bitmap> NewBitmap32(int width, int height);
// Gives bitmap that size as a 32-bit bitmap, or throws GraphicsError.
void Allocate32(Bitmap& bitmap, int width, int height);

}  // namespace qz
