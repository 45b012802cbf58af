// The default arrows of the spin button: 7 x 6 pictures, a black triangle on white, white
// being their transparent colour.
#pragma once

#include "qz/base/bitmap.h"

namespace qz {

const Bitmap& QzUpGlyph();
const Bitmap& QzDownGlyph();

}  // namespace qz
