// The library's speed button: a speed button that tracks the mouse itself, with three bright
// flat looks besides the standard one, permanent highlighting, a paint event that can wrap or
// replace the default painting, and a message event that sees every message first.
#pragma once

#include <functional>

#include "qz/base/canvas.h"
#include "qz/base/notify_events.h"
#include "qz/base/qz_common.h"
#include "qz/base/speed_button.h"

namespace qz {

enum class TQzSpeedButtonStyle { QzsbStandard, QzsbBright, QzsbBrightFrame1, QzsbBrightFrame2 };

class TQzSpeedButton;

// DefaultPaint paints the button as it would without the handler. State and MouseInControl
// are the button's own, and what the handler sets holds for this paint only;
// MouseReallyInControl tells whether the mouse is over the button.
using TQzSpeedButtonPaintEvent =
    std::function<void(TQzSpeedButton* sender, const TQzProcedure& default_paint,
                       TButtonState& state, bool& mouse_in_control, bool mouse_really_in_control)>;

class TQzSpeedButton : public SpeedButton {
 public:
  TQzSpeedButton(Component* owner, QWidget* parent);

  // While set and the button is up, it paints as down.
  bool Pressed() const { return pressed_; }
  void SetPressed(bool pressed);
  // Paints as if the mouse were over the button: Highlighted without themes, HighlightedXP
  // with them.
  bool Highlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted);
  bool HighlightedXP() const { return highlighted_xp_; }
  void SetHighlightedXP(bool highlighted);
  TQzSpeedButtonStyle Style() const { return style_; }
  void SetStyle(TQzSpeedButtonStyle style);

  // Given to the canvas at the start of every paint.
  TBrush PaintBrush;
  TPen PaintPen;

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TQzSpeedButtonPaintEvent OnPaint;
  TQzWndProcEvent OnWndProc;

  // Nothing while a paint is in progress: the look switches made during a paint would ask for
  // another one.
  void Invalidate() override;
  void Repaint() override;

  // The button's own painting, in its style.
  void DefaultPaint();

 protected:
  void WndProc(TMessage& msg) override;
  void Paint() override;
  void CMMouseEnter(TMessage& msg) override;
  void CMMouseLeave(TMessage& msg) override;

 private:
  void PaintBright();

  bool pressed_ = false;
  bool highlighted_ = false;
  bool highlighted_xp_ = false;
  // The button's own record that the mouse is over it.
  bool mouse_inside_ = false;
  TQzSpeedButtonStyle style_ = TQzSpeedButtonStyle::QzsbStandard;
  bool painting_ = false;
};

}  // namespace qz
