// Two speed buttons stacked, up above down: holding the left mouse button on one spins the
// control, one click at once, more after a first pause, faster as the cursor is dragged beyond
// the button. It reports steps and never holds a value itself.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "qz/base/control.h"
#include "qz/base/notify_events.h"
#include "qz/base/qz_common.h"
#include "qz/qz_timer.h"
#include "qz/speed_button/qz_speed_button.h"

namespace qz {

class TQzSpinButton;

// SpinnedBy: how many steps this report stands for, 1 or more.
using TQzSpinEvent = std::function<void(TQzSpinButton* sender, int spinned_by)>;

class TQzSpinButton : public Control {
 public:
  // The most steps one timer tick reports, however far the cursor is dragged.
  static constexpr int kMaxStepsPerTick = 1000;

  TQzSpinButton(Component* owner, QWidget* parent);
  ~TQzSpinButton() override;

  TQzSpeedButton* UpButton() const { return up_; }
  TQzSpeedButton* DownButton() const { return down_; }
  // Take over source's look (glyph, caption, font, colour, flat and highlight settings,
  // style); the built-in buttons keep their place and stay bound to the spinning.
  void SetUpButton(const TQzSpeedButton& source) { AssignLook(source, up_); }
  void SetDownButton(const TQzSpeedButton& source) { AssignLook(source, down_); }
  // Takes over source's settings: repeat timing, looks of both buttons, frame and tab stop.
  // Events, the focus control and the place stay this control's own.
  void Assign(const TQzSpinButton& source);
  // Repeats come from this timer; its Tag carries the extra steps of the next tick.
  TQzTimer& Timer() { return timer_; }

  void SetBounds(int left, int top, int width, int height);
  void SetEnabled(bool enabled);
  bool TabStop() const;
  void SetTabStop(bool tab_stop);

  // Milliseconds before the first repeat; a negative value is taken as 0, which repeats
  // never.
  int InitRepeatPause() const { return init_repeat_pause_; }
  void SetInitRepeatPause(int ms) { init_repeat_pause_ = ms < 0 ? 0 : ms; }
  // Milliseconds between repeats at normal speed; values below 1 count as 1.
  int RepeatPause() const { return repeat_pause_; }
  void SetRepeatPause(int ms) { repeat_pause_ = ms; }
  // Pixels of drag distance per acceleration step; 0 switches acceleration off.
  int SpinFactor() const { return spin_factor_; }
  void SetSpinFactor(int pixels) { spin_factor_ = pixels; }

  Control* FocusControl() const { return focus_control_; }
  void SetFocusControl(Control* control);

  bool Flat() const { return up_->Flat(); }
  void SetFlat(bool flat);
  bool FlatHighlighted() const { return up_->Highlighted() && down_->Highlighted(); }
  void SetFlatHighlighted(bool highlighted);
  TQzSpeedButtonStyle Style() const { return up_->Style(); }
  void SetStyle(TQzSpeedButtonStyle style);
  // A framed button gets a sunken one-pixel frame just outside it, drawn over its parent.
  bool Framed() const { return framed_; }
  void SetFramed(bool framed);

  // The buttons' own glyphs; an empty glyph shows the default arrow.
  const Bitmap& UpGlyph() const { return up_->Glyph(); }
  void SetUpGlyph(const Bitmap& glyph) { up_->SetGlyph(glyph); }
  int UpNumGlyphs() const { return up_->NumGlyphs(); }
  void SetUpNumGlyphs(int count) { up_->SetNumGlyphs(count); }
  const Bitmap& DownGlyph() const { return down_->Glyph(); }
  void SetDownGlyph(const Bitmap& glyph) { down_->SetGlyph(glyph); }
  int DownNumGlyphs() const { return down_->NumGlyphs(); }
  void SetDownNumGlyphs(int count) { down_->SetNumGlyphs(count); }

  // Asked after every layout, so that a field holding the button places it again (the spin
  // edit keeps it at its right edge); not asked while that placing is in progress.
  TQzProcedure OnPlaceInParent;
  bool InLayout() const { return in_layout_; }
  void SetInLayout(bool in_layout) { in_layout_ = in_layout; }

  TQzSpeedButton* HeldButton() const { return held_; }
  TQzSpeedButton* FocusedButton() const { return focused_; }
  bool UpKeyDown() const { return up_key_down_; }
  bool DownKeyDown() const { return down_key_down_; }
  // Shows the buttons pressed as by the arrow keys; a field that handles those keys itself
  // (the spin edit) shows them this way.
  void SetKeysDown(bool up, bool down) { SetKeyDown(up, down); }

  TQzSpinEvent OnUpClick;
  TQzSpinEvent OnDownClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TQzWndProcEvent OnWndProc;

 protected:
  void WndProc(TMessage& msg) override;
  void Notification(Component* component, TOperation operation) override;
  // Paints both buttons; a descendant may paint them its own way.
  virtual void PaintButton(TQzSpeedButton* sender, const TQzProcedure& default_paint,
                           TButtonState& state, bool& mouse_in_control,
                           bool mouse_really_in_control);
  virtual void KeyDown(int key);
  virtual void KeyUp(int key);

 private:
  void BaseWndProc(TMessage& msg);
  void AssignLook(const TQzSpeedButton& source, TQzSpeedButton* dest);
  void Press(Component* sender, TMouseButton button);
  void Release(TMouseButton button);
  void RepeatTick();
  void Layout();
  void SetFocusedButton(TQzSpeedButton* button);
  void SetKeyDown(bool up, bool down);
  void Key(int key, bool down);
  bool CanFocus() const;
  void Fire(TQzSpeedButton* button, int steps);

  TQzSpeedButton* up_ = nullptr;
  TQzSpeedButton* down_ = nullptr;
  TQzTimer timer_;
  int init_repeat_pause_ = 400;
  int repeat_pause_ = 100;
  int spin_factor_ = 15;
  Control* focus_control_ = nullptr;
  TQzSpeedButton* held_ = nullptr;
  TQzSpeedButton* focused_ = nullptr;
  bool up_key_down_ = false;
  bool down_key_down_ = false;
  bool mouse_inside_ = false;
  bool framed_ = true;
  bool in_layout_ = false;
  std::unique_ptr<QObject> parent_frame_;
};

}  // namespace qz
