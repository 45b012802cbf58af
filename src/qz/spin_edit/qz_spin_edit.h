// A single-line number field with a spin button inside its right edge. The value is shown and
// read in any radix from 2 to 36, optionally with a thousands separator, and kept inside an
// optional range. A changed value is reported through OnChanged only when an entry is
// complete: Enter, leaving the field, a spin click or an arrow key.
#pragma once

#include <QLineEdit>
#include <cstdint>

#include "qz/base/control.h"
#include "qz/base/notify_events.h"
#include "qz/base/qz_common.h"
#include "qz/painters/edit_painter.h"
#include "qz/spin_button/qz_spin_button.h"

namespace qz {

class TQzSpinEdit : public Control {
 public:
  // Width of the spin button when the field is made.
  static constexpr int kButtonWidth = 15;

  TQzSpinEdit(Component* owner, QWidget* parent);
  ~TQzSpinEdit() override;

  QLineEdit* Edit() const;
  TQzSpinButton* Button() const { return button_; }
  // Takes over source's settings; the owned button stays bound to this field.
  void SetButton(const TQzSpinButton& source);

  // The radix, 2..36; other values are ignored. The value is kept across a switch.
  int CountingSys() const { return counting_sys_; }
  void SetCountingSys(int radix);
  bool Thousands() const { return thousands_; }
  void SetThousands(bool thousands);
  // 0 takes the user's locale separator while Thousands is set. A '-' or a digit of the
  // radix is refused.
  char16_t ThousandsSeparator() const { return separator_; }
  void SetThousandsSeparator(char16_t separator);
  int Increment() const { return increment_; }
  void SetIncrement(int increment) { increment_ = increment; }
  // The range applies only while MinValue < MaxValue.
  int MinValue() const { return min_value_; }
  void SetMinValue(int value) { min_value_ = value; }
  int MaxValue() const { return max_value_; }
  void SetMaxValue(int value) { max_value_ = value; }
  // False forbids typing; spinning still changes the value.
  bool EditorEnabled() const { return editor_enabled_; }
  void SetEditorEnabled(bool enabled) { editor_enabled_ = enabled; }
  bool ReadOnly() const;
  void SetReadOnly(bool read_only);
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool auto_select) { auto_select_ = auto_select; }
  void SetEnabled(bool enabled);

  // Read from the text: a number (an overflow gives the extreme) clamped to the range; text
  // that is no number gives the value last written.
  std::int32_t Value() const;
  // Clamps value to the range and shows it. No event fires.
  void SetValue(std::int32_t value);

  TQzEditPainter& Frame() { return frame_; }
  TQzEditPainter& FrameHotTrack() { return frame_hot_track_; }
  // Take over the settings of source; the owned painter keeps reporting to this field.
  void SetFrame(const TQzEditPainter& source);
  void SetFrameHotTrack(const TQzEditPainter& source);

  // Steps made by the arrow keys and the button. n steps of Increment; the sum is computed
  // wide and saturates at the ends of the 32-bit range. with_events: one OnUpClick /
  // OnDownClick after each step.
  void StepUp(int n, bool with_events);
  void StepDown(int n, bool with_events);

  // The filter of typed (and input-method) characters.
  virtual bool IsValidChar(char16_t ch) const;
  // The separator in use: ThousandsSeparator, the locale's when that is 0, or 0 without
  // Thousands.
  char16_t SeparatorInUse() const;

  bool MouseInside() const { return mouse_inside_; }
  bool HasFocus() const { return has_focus_; }

  TNotifyEvent OnChanged;
  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TQzWndProcEvent OnWndProc;
  // The sound of a refused key or a step on a read-only field.
  TQzProcedure OnBeep;

 protected:
  void WndProc(TMessage& msg) override;
  void Notification(Component* component, TOperation operation) override;
  virtual void KeyDown(TMessage& msg);
  virtual void KeyUp(TMessage& msg);
  virtual void KeyPress(TMessage& msg);

 private:
  void BaseWndProc(TMessage& msg);
  void Step(int n, bool with_events, bool up);
  void ReportChange();
  std::int32_t Clamp(std::int64_t value) const;
  void PlaceButton();
  void PaintFrames(Canvas* canvas, bool from_change);
  void Beep();
  void BindPainter(TQzEditPainter& painter);

  TQzSpinButton* button_ = nullptr;
  int counting_sys_ = 10;
  bool thousands_ = false;
  char16_t separator_ = 0;
  int increment_ = 1;
  int min_value_ = 0;
  int max_value_ = 0;
  bool editor_enabled_ = true;
  bool auto_select_ = true;
  std::int32_t cur_value_ = 0;
  std::int32_t last_value_ = 0;
  bool mouse_inside_ = false;
  bool has_focus_ = false;
  TQzEditPainter frame_;
  TQzEditPainter frame_hot_track_;
};

}  // namespace qz
