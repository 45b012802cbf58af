/*
 * Paint stages each paint. It gives the canvas the paint brush and pen, normalises FState and
 * FMouseInControl, applies the Pressed and highlight overrides, and hands off to OnPaint or
 * DefaultPaint; the overrides are undone on exit. DefaultPaint chooses the inherited painting or
 * PaintBright by theme and style. The painting_ flag blocks Invalidate, Repaint and re-entrant
 * Paint while a paint runs. Mouse enter and leave messages update mouse_inside_ and fire the
 * events before the base handlers run.
 */
#include "qz/speed_button/qz_speed_button.h"

#include "qz/base/environment.h"
#include "qz/graphics/color_math.h"

namespace qz {

TQzSpeedButton::TQzSpeedButton(Component* owner, QWidget* parent)
    : SpeedButton(owner, parent, {"TQzSpeedButton"}) {}

void TQzSpeedButton::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  // Pressed changes only the look of a button that is up, so no other state needs a repaint.
  if (FState == TButtonState::bsUp) Invalidate();
}

void TQzSpeedButton::SetHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  // While the mouse is in the control the button already paints hot, so the flag changes nothing
  // visible then.
  if (!FMouseInControl && !ThemesEnabled()) Invalidate();
}

void TQzSpeedButton::SetHighlightedXP(bool highlighted) {
  if (highlighted == highlighted_xp_) return;
  highlighted_xp_ = highlighted;
  if (!FMouseInControl && ThemesEnabled()) Invalidate();
}

void TQzSpeedButton::SetStyle(TQzSpeedButtonStyle style) {
  style_ = style;
  Invalidate();
}

void TQzSpeedButton::Invalidate() {
  if (!painting_) SpeedButton::Invalidate();
}

void TQzSpeedButton::Repaint() {
  if (!painting_) SpeedButton::Repaint();
}

void TQzSpeedButton::WndProc(TMessage& msg) {
  WndProcThroughEvent(OnWndProc, this, msg, [this](TMessage& m) { SpeedButton::WndProc(m); });
}

void TQzSpeedButton::CMMouseEnter(TMessage& msg) {
  if (!mouse_inside_) {
    mouse_inside_ = true;
    if (OnMouseEnter) OnMouseEnter(this);
    // Only the bright styles look different under the mouse, so the standard style asks for no
    // extra repaint here.
    if (style_ != TQzSpeedButtonStyle::QzsbStandard) Invalidate();
  }
  SpeedButton::CMMouseEnter(msg);
}

void TQzSpeedButton::CMMouseLeave(TMessage& msg) {
  if (mouse_inside_) {
    mouse_inside_ = false;
    if (OnMouseLeave) OnMouseLeave(this);
    if (style_ != TQzSpeedButtonStyle::QzsbStandard) Invalidate();
  }
  SpeedButton::CMMouseLeave(msg);
}

void TQzSpeedButton::Paint() {
  if (painting_) return;
  Canvas& canvas = *GetCanvas();
  painting_ = true;
  canvas.Brush = PaintBrush;
  canvas.Pen = PaintPen;
  if (!Enabled()) {
    FState = TButtonState::bsDisabled;
  } else if (FState == TButtonState::bsDisabled) {
    // Coming back from disabled, a down button with a group index returns as exclusive, and any
    // other button as up.
    FState = Down() && GroupIndex() != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
  }
  if (FState == TButtonState::bsDown && !Input().LeftButtonDown()) FState = TButtonState::bsUp;
  // FMouseInControl can outlast the button's own record, so mouse_inside_ decides.
  if (!mouse_inside_) FMouseInControl = false;
  canvas.Font = Font();

  // What this paint changes is put back however it ends.
  struct Restore {
    TQzSpeedButton& b;
    TButtonState state;
    bool mouse_in_control;
    ~Restore() {
      b.FState = state;
      b.FMouseInControl = mouse_in_control;
      b.painting_ = false;
    }
  } restore{*this, FState, FMouseInControl};
  if (pressed_ && FState == TButtonState::bsUp) FState = TButtonState::bsDown;
  // With themes on, HighlightedXP true and Highlighted false, the button paints hot even while the
  // mouse is elsewhere.
  if (ThemesEnabled() ? highlighted_xp_ : highlighted_) FMouseInControl = true;
  if (OnPaint) {
    OnPaint(
        this, [this] { DefaultPaint(); }, FState, FMouseInControl, mouse_inside_);
  } else {
    DefaultPaint();
  }
}

void TQzSpeedButton::DefaultPaint() {
  Canvas* canvas = GetCanvas();
  if (!canvas) return;
  // Brush and pen are reset so that changes a handler made before calling default_paint do not
  // reach the default look; they are put back afterwards.
  const TBrush brush = canvas->Brush;
  const TPen pen = canvas->Pen;
  canvas->Brush = PaintBrush;
  canvas->Pen = PaintPen;
  if (ThemesEnabled() || style_ == TQzSpeedButtonStyle::QzsbStandard) {
    SpeedButton::Paint();
  } else {
    PaintBright();
  }
  canvas->Brush = brush;
  canvas->Pen = pen;
}

void TQzSpeedButton::PaintBright() {
  Canvas& c = *GetCanvas();
  const bool flat = Flat(), transparent = Transparent();
  // Flat and Transparent are forced for the inherited painting calls below and restored at the
  // end.
  SetFlat(true);
  SetTransparent(true);
  const bool hot = FMouseInControl || mouse_inside_;
  const bool down = FState == TButtonState::bsDown || FState == TButtonState::bsExclusive;
  const int w = Width(), h = Height();
  const TColor mix = MixColors(clBtnHighlight, clBtnFace, 128);

  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = hot || down ? clBtnHighlight : clBtnFace;
  // A transparent button that is neither hot nor down keeps its parent's background.
  if (hot || down || !transparent) c.FillRect({0, 0, w, h});
  const auto frame = [&](const TRect& r, TColor color) {
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Color = color;
    c.Rectangle(r);
  };
  const TRect inner{1, 1, w - 1, h - 1}, outer{0, 0, w, h};
  // The inner frame needs at least 3 pixels each way; with w = 2 the inner rectangle {1, 1, 1, h -
  // 1} would be empty.
  const bool room = w > 2 && h > 2;
  switch (style_) {
    case TQzSpeedButtonStyle::QzsbBright:
      if (hot || down) {
        // The outer frame is drawn after the inherited painting, so it stays on top of whatever
        // that painting draws.
        if (room) frame(inner, mix);
        SpeedButton::Paint();
        frame(outer, mix);
      } else {
        SpeedButton::Paint();
      }
      break;
    case TQzSpeedButtonStyle::QzsbBrightFrame1:
      // Frame1 and Frame2 swap the two frame colours, and they draw their frames even when the
      // button is neither hot nor down.
      if (room) frame(inner, clBtnShadow);
      SpeedButton::Paint();
      frame(outer, mix);
      break;
    case TQzSpeedButtonStyle::QzsbBrightFrame2:
      if (room) frame(inner, mix);
      SpeedButton::Paint();
      frame(outer, clBtnShadow);
      break;
    case TQzSpeedButtonStyle::QzsbStandard:
      break;
  }
  SetFlat(flat);
  SetTransparent(transparent);
}

}  // namespace qz
