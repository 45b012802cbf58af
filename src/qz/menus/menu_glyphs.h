// The menus' own check and radio pictures: 13 x 13, a check mark in a light box (not
// transparent), and an empty and a filled radio circle whose corner colour is transparent.
#pragma once

#include "qz/base/bitmap.h"

namespace qz {

const Bitmap& MenuCheckGlyph();
const Bitmap& MenuRadioCheckedGlyph();
const Bitmap& MenuRadioGlyph();

}  // namespace qz
