// Gradient fills drawn line by line, for the curved frames of the edit painter.
#pragma once

#include "qz/base/canvas.h"

namespace qz {

// Horizontal lines from C1 in row Top to C2 in row Bottom - 1; a rectangle one row high gets
// the half-and-half colour. The canvas pen colour is kept.
void FillGradientV(Canvas& canvas, const TRect& r, TColor c1, TColor c2);
// Vertical lines from C1 in column Left to C2 in column Right - 1.
void FillGradientH(Canvas& canvas, const TRect& r, TColor c1, TColor c2);

}  // namespace qz
