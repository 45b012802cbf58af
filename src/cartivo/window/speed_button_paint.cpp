#include "cartivo/window/speed_button_paint.h"

#include <algorithm>
#include <cstdint>

namespace cartivo {

void QzSpeedButton2Paint(qz::TQzSpeedButton* sender, const qz::TQzProcedure& default_paint,
                         qz::TButtonState& state, bool& /*mouse_in_control*/,
                         bool /*mouse_really_in_control*/) {
  if (sender->Enabled() && state != qz::TButtonState::bsDisabled) {
    default_paint();
    return;
  }
  qz::Canvas* canvas = sender->GetCanvas();
  if (!canvas) return;
  const int w = sender->Width(), h = sender->Height();
  canvas->Brush.Style = qz::TBrushStyle::bsSolid;
  canvas->Brush.Color = qz::clBtnFace;
  canvas->FillRect({0, 0, w, h});
  const qz::Bitmap& glyph = sender->Glyph();
  if (glyph.Empty() || glyph.PixelFormat() != qz::TPixelFormat::pf32bit) return;
  // The first of the glyph's pictures; its bottom-left pixel names the colour it leaves out.
  const int gw = glyph.Width() / std::max(sender->NumGlyphs(), 1), gh = glyph.Height();
  const std::uint32_t transparent = glyph.ScanLine(gh - 1)[0] & 0xFFFFFF;
  const int left = (w - gw) / 2, top = (h - gh) / 2;
  // The shape is what a one-bit mask of the glyph on white would hold: white pixels of the
  // glyph fall into the mask's white and keep the face, like the colour it leaves out.
  constexpr std::uint32_t kWhite = 0xFFFFFF;
  for (int y = 0; y < gh; ++y) {
    const std::uint32_t* row = glyph.ScanLine(y);
    for (int x = 0; x < gw; ++x) {
      const std::uint32_t pixel = row[x] & 0xFFFFFF;
      if (pixel != transparent && pixel != kWhite) {
        canvas->SetPixel(left + x, top + y, qz::clBtnShadow);
      }
    }
  }
}

}  // namespace cartivo
