/*
 * Gradient fills in both directions. Each hands Fill the range of one axis and a lambda that draws
 * one full line across the other axis. Fill sets the pen to each line's mix and restores the saved
 * pen colour afterwards.
 */
#include "qz/graphics/gradient.h"

#include "qz/graphics/color_math.h"

namespace qz {

namespace {

// Lines across [from, last] of one axis; line(i, colour) draws the line at i.
template <typename Line>
void Fill(Canvas& canvas, int from, int end, TColor c1, TColor c2, Line line) {
  if (end <= from) return;
  // Resolved once here because MixColorsRatio works on the values as they are.
  c1 = ColorToRGB(c1);
  c2 = ColorToRGB(c2);
  const TColor saved = canvas.Pen.Color;
  const int last = end - 1;
  if (from == last) {
    canvas.Pen.Color = MixColorsRatio(c1, c2, 1, 1);
    line(last);
  } else {
    for (int i = from; i <= last; ++i) {
      // The weights last − i and i − from make row from pure c1 and row last pure c2. For example,
      // from 0, last 4 and i 1 give a 3 : 1 mix.
      canvas.Pen.Color = MixColorsRatio(c1, c2, static_cast<std::uint32_t>(last - i),
                                        static_cast<std::uint32_t>(i - from));
      line(i);
    }
  }
  canvas.Pen.Color = saved;
}

}  // namespace

void FillGradientV(Canvas& canvas, const TRect& r, TColor c1, TColor c2) {
  if (r.Right <= r.Left) return;
  Fill(canvas, r.Top, r.Bottom, c1, c2, [&](int y) {
    canvas.MoveTo(r.Left, y);
    canvas.LineTo(r.Right, y);
  });
}

void FillGradientH(Canvas& canvas, const TRect& r, TColor c1, TColor c2) {
  if (r.Bottom <= r.Top) return;
  Fill(canvas, r.Left, r.Right, c1, c2, [&](int x) {
    canvas.MoveTo(x, r.Top);
    canvas.LineTo(x, r.Bottom);
  });
}

}  // namespace qz
