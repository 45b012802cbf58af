/*
 * A numeric line edit with a spin button placed inside its right border. It keeps the shown number
 * in cur_value_ and the last reported one in last_value_. Typed, pasted and composed text passes a
 * per-radix character filter. The up and down arrow keys and the button's clicks move the value by
 * increment_ through Step, and ReportChange raises OnChanged only when the value really moved.
 * Messages run through OnWndProc into BaseWndProc, which routes keys, focus, mouse and clipboard
 * handling.
 */
#include "qz/spin_edit/qz_spin_edit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLocale>
#include <algorithm>
#include <limits>

#include "qz/base/canvas.h"
#include "qz/base/environment.h"
#include "qz/base/virtual_keys.h"
#include "qz/radix_text.h"

namespace qz {

namespace {

constexpr char16_t kEnter = 13;
constexpr char16_t kBackspace = 8;

// Step arithmetic is done in 64 bits and then pinned to the int32 range instead of wrapping; for
// example INT32_MAX + 5 comes back as INT32_MAX.
std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The line edit under the field: composed text from an input method passes the same
// character filter as typed keys, and nothing is dragged or dropped.
class SpinLineEdit : public QLineEdit {
 public:
  explicit SpinLineEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    setDragEnabled(false);
    KeepMinimumHeight();
  }
  void SetOwner(const TQzSpinEdit* owner) { owner_ = owner; }

 protected:
  void changeEvent(QEvent* e) override {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) KeepMinimumHeight();
  }
  // The text's height and a quarter of it (at most a quarter of the system font's), four
  // border lines and two pixels: a field never gets lower than its text needs.
  void KeepMinimumHeight() {
    const int text = fontMetrics().height();
    const int system = QFontMetrics(QApplication::font()).height();
    // For example, a 16-pixel text with a 14-pixel system font gives 16 + 3 + 4 + 2 = 25 pixels.
    setMinimumHeight(text + std::min(text, system) / 4 + 4 + 2);
  }

  void inputMethodEvent(QInputMethodEvent* e) override {
    // Without an owner, or with only preedit text, the event passes unchanged; only committed
    // characters are filtered.
    if (!owner_ || e->commitString().isEmpty()) {
      QLineEdit::inputMethodEvent(e);
      return;
    }
    QString kept;
    for (const QChar c : e->commitString()) {
      if (owner_->IsValidChar(c.unicode())) kept.append(c);
    }
    // The preedit string and attributes are kept as they are, so composing still shows everything
    // and only the refused characters are dropped on commit.
    QInputMethodEvent filtered(e->preeditString(), e->attributes());
    filtered.setCommitString(kept, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
  }

 private:
  const TQzSpinEdit* owner_ = nullptr;
};

}  // namespace

TQzSpinEdit::TQzSpinEdit(Component* owner, QWidget* parent)
    : Control(owner, new SpinLineEdit(parent), WidgetOwnership::Own,
              {"TQzSpinEdit", "TCustomEdit"}) {
  static_cast<SpinLineEdit*>(Widget())->SetOwner(this);
  // The field owns the button, so Notification clears button_ when the button is removed.
  button_ = new TQzSpinButton(this, Widget());
  button_->SetBounds(0, 0, kButtonWidth, button_->Widget()->height());
  button_->SetFocusControl(this);
  button_->SetFramed(false);
  // The button's steps carry events only when the field's own click handler is set; otherwise Step
  // moves the value in one jump.
  button_->OnUpClick = [this](TQzSpinButton*, int n) { StepUp(n, static_cast<bool>(OnUpClick)); };
  button_->OnDownClick = [this](TQzSpinButton*, int n) {
    StepDown(n, static_cast<bool>(OnDownClick));
  };
  button_->OnPlaceInParent = [this] { PlaceButton(); };
  frame_hot_track_.SetEnabled(false);
  BindPainter(frame_);
  BindPainter(frame_hot_track_);
  SetValue(0);
  // SetValue moved the old value into last_value_; equalising the two keeps the first ReportChange
  // from announcing the initial zero.
  last_value_ = cur_value_;
  PlaceButton();
}

TQzSpinEdit::~TQzSpinEdit() {
  // Unhooking the painters and the button keeps late change or layout callbacks from calling into
  // the field while it is being destroyed.
  frame_.OnChange = nullptr;
  frame_hot_track_.OnChange = nullptr;
  if (button_) {
    button_->OnPlaceInParent = nullptr;
    button_->SetFocusControl(nullptr);
  }
}

QLineEdit* TQzSpinEdit::Edit() const {
  return static_cast<QLineEdit*>(Widget());
}

void TQzSpinEdit::Notification(Component* component, TOperation operation) {
  Control::Notification(component, operation);
  if (operation == TOperation::opRemove && component == button_) button_ = nullptr;
}

void TQzSpinEdit::SetButton(const TQzSpinButton& source) {
  if (!button_) return;
  button_->Assign(source);
  PlaceButton();
}

void TQzSpinEdit::BindPainter(TQzEditPainter& painter) {
  painter.OnChange = [this](TQzEditPainter*) { PaintFrames(nullptr, true); };
}

bool TQzSpinEdit::ReadOnly() const {
  return Edit() && Edit()->isReadOnly();
}

void TQzSpinEdit::SetReadOnly(bool read_only) {
  if (Edit()) Edit()->setReadOnly(read_only);
}

void TQzSpinEdit::SetEnabled(bool enabled) {
  if (button_) button_->SetEnabled(enabled);
  if (QWidget* w = Widget()) w->setEnabled(enabled);
}

char16_t TQzSpinEdit::SeparatorInUse() const {
  // Returns 0 when thousands grouping is off; otherwise the chosen separator, else the first
  // character of the system group separator, else a comma.
  if (!thousands_) return 0;
  if (separator_) return separator_;
  const QString s = QLocale::system().groupSeparator();
  return s.isEmpty() ? u',' : s.at(0).unicode();
}

std::int32_t TQzSpinEdit::Clamp(std::int64_t value) const {
  // Bounds apply only when min < max; with equal or inverted bounds the value is merely kept in
  // the int32 range, so min = max = 0 leaves 50 as 50.
  if (min_value_ < max_value_) value = std::clamp<std::int64_t>(value, min_value_, max_value_);
  return Saturate(value);
}

std::int32_t TQzSpinEdit::Value() const {
  const QString text = Edit() ? Edit()->text() : QString();
  const StrToIntResult r =
      StrToIntBase(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<std::size_t>(text.size())),
                   counting_sys_, SeparatorInUse(), false, false);
  // Codes below kStrToIntBadRadix accept the parsed value, clamped; otherwise the last stored
  // value is returned.
  return r.code < kStrToIntBadRadix ? Clamp(r.value) : cur_value_;
}

void TQzSpinEdit::SetValue(std::int32_t value) {
  // last_value_ takes the value from before this call, so a following ReportChange compares
  // against it.
  last_value_ = cur_value_;
  cur_value_ = Clamp(value);
  const std::u16string text = IntToStrBase(cur_value_, counting_sys_, SeparatorInUse(), true);
  if (Edit()) Edit()->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void TQzSpinEdit::SetCountingSys(int radix) {
  if (radix < 2 || radix > 36) return;
  // The text is read in the old radix before the radix changes, then written again in the new one.
  cur_value_ = Value();
  counting_sys_ = radix;
  // A separator that became a digit of the new radix goes.
  const char16_t separator = separator_;
  separator_ = 0;
  // The separator survives only if it is not a minus sign and is no digit of the new radix; a
  // letter separator would become a digit in radix 16, for instance.
  if (separator && separator != u'-' && DigitValue(separator, radix) < 0) separator_ = separator;
  SetValue(cur_value_);
}

void TQzSpinEdit::SetThousands(bool thousands) {
  if (thousands == thousands_) return;
  // The text is parsed while the old grouping still applies, then rewritten with the new one.
  cur_value_ = Value();
  thousands_ = thousands;
  SetValue(cur_value_);
}

void TQzSpinEdit::SetThousandsSeparator(char16_t separator) {
  // A separator equal to the current one, a minus sign or a digit of the current radix is ignored.
  if (separator == separator_ || separator == u'-' || DigitValue(separator, counting_sys_) >= 0) {
    return;
  }
  cur_value_ = Value();
  separator_ = separator;
  SetValue(cur_value_);
}

void TQzSpinEdit::SetFrame(const TQzEditPainter& source) {
  source.AssignTo(frame_);
  BindPainter(frame_);
  PaintFrames(nullptr, true);
}

void TQzSpinEdit::SetFrameHotTrack(const TQzEditPainter& source) {
  source.AssignTo(frame_hot_track_);
  BindPainter(frame_hot_track_);
  PaintFrames(nullptr, true);
}

bool TQzSpinEdit::IsValidChar(char16_t ch) const {
  bool valid;
  const char16_t separator = SeparatorInUse();
  if (thousands_ && separator && ch == separator) {
    valid = true;
  } else {
    // Signs, digits of the radix and control characters other than Enter are allowed; the
    // separator counts only while grouping is on.
    valid = ch == u'+' || ch == u'-' || DigitValue(ch, counting_sys_) >= 0 ||
            (ch < u' ' && ch != kEnter);
  }
  // With the editor off, backspace and printable characters are refused, but other control
  // characters still pass.
  if (valid && !editor_enabled_ && (ch == kBackspace || ch >= u' ')) valid = false;
  return valid;
}

void TQzSpinEdit::Beep() {
  if (OnBeep) {
    OnBeep();
  } else {
    QApplication::beep();
  }
}

void TQzSpinEdit::StepUp(int n, bool with_events) {
  Step(n, with_events, true);
}

void TQzSpinEdit::StepDown(int n, bool with_events) {
  Step(n, with_events, false);
}

void TQzSpinEdit::Step(int n, bool with_events, bool up) {
  const TNotifyEvent& event = up ? OnUpClick : OnDownClick;
  // Events fire only when asked for and a handler for this direction exists.
  with_events = with_events && event;
  // A read-only field beeps and keeps its value, but a requested event still fires n times.
  if (ReadOnly()) {
    Beep();
    if (!with_events) return;
    for (int i = 0; i < n; ++i) event(this);
    ReportChange();
    return;
  }
  const std::int64_t sign = up ? 1 : -1;
  const std::int32_t v = Value();
  if (!with_events) {
    // One jump without events: with increment 5, value 10 and n = 3 upward, the field shows 25.
    SetValue(Saturate(v + sign * std::int64_t{n} * increment_));
  } else {
    std::int32_t current = v;
    for (int i = 0; i < n; ++i) {
      SetValue(Saturate(current + sign * std::int64_t{increment_}));
      // Each step starts from the clamped, stored value, so steps past a bound stay at the bound
      // while the event still fires.
      current = cur_value_;
      event(this);
    }
  }
  ReportChange();
}

void TQzSpinEdit::ReportChange() {
  // OnChanged fires only when the value differs from the last reported one; resetting last_value_
  // makes a repeated call silent.
  if (cur_value_ != last_value_ && OnChanged) OnChanged(this);
  last_value_ = cur_value_;
}

void TQzSpinEdit::PlaceButton() {
  QWidget* w = Widget();
  if (!button_ || !w) return;
  // The button fills the height inside the two-pixel border and ends at its right side; the
  // text stops left of it.
  const int bw = button_->Widget() ? button_->Widget()->width() : kButtonWidth;
  // While InLayout is set the button does not ask OnPlaceInParent, which would call back into this
  // method.
  button_->SetInLayout(true);
  // For a 100 x 24 field and a 15-pixel button this gives bounds 83, 2, 15, 20.
  button_->SetBounds(w->width() - bw - 2, 2, bw, std::max(0, w->height() - 4));
  button_->SetInLayout(false);
  const bool shown = button_->Widget() && !button_->Widget()->isHidden();
  // The right text margin keeps typed text from running under a visible button.
  Edit()->setTextMargins(0, 0, shown ? bw : 0, 0);
}

void TQzSpinEdit::PaintFrames(Canvas* canvas, bool from_change) {
  // The hot-track frame is used while the control is enabled and the mouse is over it or it has
  // focus.
  const bool hot = frame_hot_track_.CanPaint() && Enabled() && (mouse_inside_ || has_focus_);
  if (!hot && !frame_.CanPaint()) {
    // The standard border comes back with the next paint.
    if (from_change) Invalidate();
    return;
  }
  if (!canvas) {
    // Without a canvas the frame is painted later through a repaint.
    Invalidate();
    return;
  }
  const QWidget* w = Widget();
  (hot ? frame_hot_track_ : frame_).PaintFrame(*canvas, TRect{0, 0, w->width(), w->height()});
}

void TQzSpinEdit::WndProc(TMessage& msg) {
  WndProcThroughEvent(OnWndProc, this, msg, [this](TMessage& m) { BaseWndProc(m); });
}

void TQzSpinEdit::KeyDown(TMessage& msg) {
  const int key = static_cast<int>(msg.WParam);
  if (key == VK_UP || key == VK_DOWN) {
    const bool up = key == VK_UP;
    // The button shows the key as pressed only when the field can change; the step itself runs
    // either way, and a read-only field beeps.
    if (button_ && !ReadOnly()) button_->SetKeysDown(up, !up);
    Step(1, false, up);
  }
  DefaultHandler(msg);
}

void TQzSpinEdit::KeyUp(TMessage& msg) {
  const int key = static_cast<int>(msg.WParam);
  if ((key == VK_UP || key == VK_DOWN) && button_) button_->SetKeysDown(false, false);
  DefaultHandler(msg);
}

void TQzSpinEdit::KeyPress(TMessage& msg) {
  const auto ch = static_cast<char16_t>(msg.WParam);
  if (ch == kEnter) {
    // Enter commits the typed text: it is parsed, clamped, rewritten in standard form, selected
    // and reported.
    SetValue(Value());
    if (Edit()) Edit()->selectAll();
    ReportChange();
    return;
  }
  // Refused characters beep and are swallowed before the line edit sees them.
  if (!IsValidChar(ch)) {
    Beep();
    return;
  }
  DefaultHandler(msg);
}

void TQzSpinEdit::BaseWndProc(TMessage& msg) {
  switch (msg.Msg) {
    case WM_KEYDOWN:
      KeyDown(msg);
      return;
    case WM_KEYUP:
      KeyUp(msg);
      return;
    case WM_CHAR:
      KeyPress(msg);
      return;
    case WM_NCPAINT:
      DefaultHandler(msg);
      // The custom frame is drawn over the border the default handler has just painted.
      if (InPaint()) {
        PaintWindow([this](Canvas& c) { PaintFrames(&c, false); });
      }
      return;
    case WM_SIZE:
      DefaultHandler(msg);
      PlaceButton();
      return;
    case CM_ENTER:
      // A focus gained by a mouse click keeps the caret where the click put it instead of
      // selecting all.
      if (auto_select_ && !Input().LeftButtonDown() && Edit()) Edit()->selectAll();
      DefaultHandler(msg);
      return;
    case CM_EXIT:
      DefaultHandler(msg);
      // Leaving the field commits its text, just as Enter does.
      SetValue(Value());
      ReportChange();
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      DefaultHandler(msg);
      has_focus_ = msg.Msg == WM_SETFOCUS;
      // Losing focus releases the arrow-key look, since the matching key-up may never arrive.
      if (!has_focus_ && button_) button_->SetKeysDown(false, false);
      if (frame_hot_track_.CanPaint()) PaintFrames(nullptr, false);
      return;
    case CM_MOUSEENTER:
      DefaultHandler(msg);
      if (!mouse_inside_) {
        mouse_inside_ = true;
        if (OnMouseEnter) OnMouseEnter(this);
        if (frame_hot_track_.CanPaint()) PaintFrames(nullptr, false);
      }
      return;
    case CM_MOUSELEAVE:
      DefaultHandler(msg);
      // The mouse leaving the spin button inside still leaves it over the field.
      if (msg.LParam != 0 && msg.LParam != reinterpret_cast<std::intptr_t>(this)) return;
      mouse_inside_ = false;
      if (OnMouseLeave) OnMouseLeave(this);
      if (frame_hot_track_.CanPaint()) PaintFrames(nullptr, false);
      return;
    case WM_PASTE:
      // Pasting needs an enabled editor and a writable field.
      if (editor_enabled_ && !ReadOnly()) DefaultHandler(msg);
      return;
    case WM_CLEAR:
      // Deleting the selection edits as a typed key does, so it is refused as typing is.
      if (editor_enabled_) DefaultHandler(msg);
      return;
    case WM_CUT:
      if (!editor_enabled_ || ReadOnly()) {
        // A cut that may not edit the text still copies the selection.
        if (Edit()) Edit()->copy();
      } else {
        DefaultHandler(msg);
      }
      return;
    default:
      DefaultHandler(msg);
  }
}

}  // namespace qz
