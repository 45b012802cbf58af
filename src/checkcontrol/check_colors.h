// Colour arithmetic of the check items.
#pragma once

#include "qz/base/colors.h"

namespace checkcontrol {

// color moved part/total of the way toward target, per channel; color itself when total is 0.
qz::TColor MixColorsPercent(qz::TColor color, qz::TColor target, int total, int part);
// True when the channel distances of a and b add up to less than limit.
bool ColorsClose(qz::TColor a, qz::TColor b, int limit);
// A colour whose three channels add up to less than 384.
bool IsDark(qz::TColor color);

}  // namespace checkcontrol
