// The one paint handler of the tool bar's buttons. An enabled button looks as the library
// paints it; a disabled one shows a plain face and its glyph's shape in the shadow colour, which
// reads better on a flat tool bar than the library's engraved look.
#pragma once

#include "qz/speed_button/qz_speed_button.h"

namespace cartivo {

void QzSpeedButton2Paint(qz::TQzSpeedButton* sender, const qz::TQzProcedure& default_paint,
                         qz::TButtonState& state, bool& mouse_in_control,
                         bool mouse_really_in_control);

}  // namespace cartivo
