/*
 * A spin control made of an up and a down TQzSpeedButton laid out inside one widget. Pressing a
 * button fires OnUpClick or OnDownClick once and arms timer_ with the initial pause. Each
 * RepeatTick then fires again, faster as the cursor moves beyond the button when spin_factor_ is
 * set, and carries the extra steps in the timer's tag. A release, a tick or a paint that finds the
 * left button up ends the repeat. Keys change only the buttons' pressed look, through SetKeyDown.
 * An optional ParentFrame draws a sunken frame on the parent around the widget.
 */
#include "qz/spin_button/qz_spin_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "qz/base/colors.h"
#include "qz/base/environment.h"
#include "qz/base/paint_over.h"
#include "qz/base/virtual_keys.h"
#include "qz/spin_button/spin_glyphs.h"

namespace qz {

namespace {

// Draws a framed button's frame on its parent once the parent painted: shadow colour above and
// left, highlight colour below and right, one pixel outside the button.
class ParentFrame : public PaintOver {
 public:
  explicit ParentFrame(const TQzSpinButton* owner) : owner_(owner) {}

 protected:
  void DrawOver(QWidget& parent) override {
    const QWidget* w = owner_->Widget();
    // Nothing is drawn unless the control is framed and visible and its widget is still a child of
    // the parent being painted.
    if (!owner_->Framed() || !w || w->isHidden() || w->parentWidget() != &parent) return;
    // QRect's right and bottom are inclusive, so the lines at right()+1 and bottom()+1 fall one
    // pixel outside. A widget at 10,20 sized 20×25 gets frame lines at x 9 and 30 and at y 19 and
    // 45.
    const QRect r = w->geometry().adjusted(-1, -1, 0, 0);
    QPainter p(&parent);
    const QColor shadow = ToQColor(ColorToRGB(clBtnShadow));
    const QColor light = ToQColor(ColorToRGB(clBtnHighlight));
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), shadow);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), shadow);
    p.fillRect(QRect(r.left(), r.bottom() + 1, r.width() + 1, 1), light);
    p.fillRect(QRect(r.right() + 1, r.top(), 1, r.height() + 1), light);
  }

 private:
  const TQzSpinButton* owner_;
};

}  // namespace

TQzSpinButton::TQzSpinButton(Component* owner, QWidget* parent)
    : Control(owner, new QWidget(parent), WidgetOwnership::Own,
              {"TQzSpinButton", "TCustomControl"}) {
  // The widget takes no focus unless SetTabStop turns that on.
  Widget()->setFocusPolicy(Qt::NoFocus);
  // An interval of 0 keeps the timer idle even though it is enabled and has a handler; Press sets
  // a real interval to start it.
  timer_.SetInterval(0);
  timer_.SetEnabled(true);
  timer_.SetOnTimer([this](TQzTimer&) { RepeatTick(); });
  // Both buttons are children of this component and of its widget, and their mouse and paint
  // events come back into this control.
  for (TQzSpeedButton** slot : {&up_, &down_}) {
    auto* b = new TQzSpeedButton(this, Widget());
    b->OnMouseDown = [this](Component* s, TMouseButton button, unsigned, int, int) {
      Press(s, button);
    };
    b->OnMouseUp = [this](Component*, TMouseButton button, unsigned, int, int) { Release(button); };
    b->OnPaint = [this](TQzSpeedButton* s, const TQzProcedure& paint, TButtonState& state,
                        bool& in_control,
                        bool really) { PaintButton(s, paint, state, in_control, really); };
    *slot = b;
  }
  // Space acts on the up button until a press or an arrow key picks another one.
  focused_ = up_;
  if (parent) {
    parent_frame_ = std::make_unique<ParentFrame>(this);
    // The frame lies outside this widget, so it is drawn from the parent's events.
    parent->installEventFilter(parent_frame_.get());
  }
  // The default size is 20×25; Layout splits it between the two buttons.
  Widget()->resize(20, 25);
  Layout();
}

TQzSpinButton::~TQzSpinButton() {
  // Interval 0 stops any repeat, and clearing the focus control removes the free notification
  // registered on it.
  timer_.SetInterval(0);
  SetFocusControl(nullptr);
}

void TQzSpinButton::SetBounds(int left, int top, int width, int height) {
  if (QWidget* w = Widget()) {
    w->setGeometry(left, top, width, height);
    // The frame outside the button moves with it.
    if (framed_ && w->parentWidget()) w->parentWidget()->update();
  }
  Layout();
}

void TQzSpinButton::SetEnabled(bool enabled) {
  // Notification clears up_ and down_ when those buttons are removed, hence the null checks.
  if (up_) up_->SetEnabled(enabled);
  if (down_) down_->SetEnabled(enabled);
  if (QWidget* w = Widget()) w->setEnabled(enabled);
}

bool TQzSpinButton::TabStop() const {
  return Widget() && Widget()->focusPolicy() != Qt::NoFocus;
}

void TQzSpinButton::SetTabStop(bool tab_stop) {
  if (QWidget* w = Widget()) w->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::NoFocus);
}

bool TQzSpinButton::CanFocus() const {
  const QWidget* w = Widget();
  return w && w->isEnabled() && w->isVisible();
}

void TQzSpinButton::SetFocusControl(Control* control) {
  // The free notification lets Notification clear focus_control_ when that control is freed.
  if (control == focus_control_) return;
  if (focus_control_) focus_control_->RemoveFreeNotification(this);
  focus_control_ = control;
  if (control) control->FreeNotification(this);
}

void TQzSpinButton::Notification(Component* component, TOperation operation) {
  Control::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == focus_control_) focus_control_ = nullptr;
  if (component == held_) held_ = nullptr;
  if (component == focused_) focused_ = nullptr;
  if (component == up_) up_ = nullptr;
  if (component == down_) down_ = nullptr;
}

void TQzSpinButton::SetFlat(bool flat) {
  up_->SetFlat(flat);
  down_->SetFlat(flat);
  Layout();
}

void TQzSpinButton::SetFlatHighlighted(bool highlighted) {
  up_->SetHighlighted(highlighted);
  down_->SetHighlighted(highlighted);
  Layout();
}

void TQzSpinButton::SetStyle(TQzSpeedButtonStyle style) {
  up_->SetStyle(style);
  down_->SetStyle(style);
}

void TQzSpinButton::Assign(const TQzSpinButton& source) {
  // Nothing is copied from a source that has lost a button.
  if (&source == this || !source.up_ || !source.down_) return;
  init_repeat_pause_ = source.init_repeat_pause_;
  repeat_pause_ = source.repeat_pause_;
  spin_factor_ = source.spin_factor_;
  SetTabStop(source.TabStop());
  SetFramed(source.framed_);
  AssignLook(*source.up_, up_);
  AssignLook(*source.down_, down_);
}

void TQzSpinButton::AssignLook(const TQzSpeedButton& source, TQzSpeedButton* dest) {
  if (!dest || &source == dest) return;
  dest->SetGlyph(source.Glyph());
  dest->SetNumGlyphs(source.NumGlyphs());
  dest->SetCaption(source.Caption());
  dest->SetFont(source.Font());
  dest->SetColor(source.Color());
  dest->SetTransparent(source.Transparent());
  dest->SetFlat(source.Flat());
  dest->SetHighlighted(source.Highlighted());
  dest->SetHighlightedXP(source.HighlightedXP());
  dest->SetStyle(source.Style());
  Layout();
}

void TQzSpinButton::SetFramed(bool framed) {
  // Under themes the frame is kept only while designing; otherwise the request is dropped, so
  // Framed can read back false after being set.
  framed_ = framed && (!ThemesEnabled() || HasState(csDesigning));
  if (QWidget* w = Widget(); w && w->parentWidget()) w->parentWidget()->update();
}

void TQzSpinButton::Layout() {
  // Sizes are left alone while loading and before both buttons and the widget exist.
  if (HasState(csLoading) || !up_ || !down_ || !Widget()) return;
  const int w = Widget()->width(), h = Widget()->height();
  if (ThemesEnabled() || (Style() == TQzSpeedButtonStyle::QzsbStandard && Flat())) {
    // With themes, or in the standard flat style, the buttons meet edge to edge and an odd pixel
    // goes to the up button: h = 25 gives 13 rows above and 12 below.
    const int up_height = (h + 1) / 2;
    up_->SetBounds(0, 0, w, up_height);
    down_->SetBounds(0, up_height, w, h - up_height);
  } else {
    // Overlapping by one pixel, so that the two frames share their middle line.
    const int up_height = h / 2 + 1;
    // For h = 25, up_height is 13: the up button covers rows 0..12 and the down button rows
    // 12..24, 13 rows each.
    up_->SetBounds(0, 0, w, up_height);
    down_->SetBounds(0, up_height - 1, w, h - up_height + 1);
  }
  // OnPlaceInParent runs after every layout unless in_layout_ is set.
  if (!in_layout_ && OnPlaceInParent) OnPlaceInParent();
}

void TQzSpinButton::WndProc(TMessage& msg) {
  WndProcThroughEvent(OnWndProc, this, msg, [this](TMessage& m) { BaseWndProc(m); });
}

void TQzSpinButton::BaseWndProc(TMessage& msg) {
  switch (msg.Msg) {
    case WM_SIZE:
      // The default handler applies the new size first, so Layout reads the new width and height.
      DefaultHandler(msg);
      Layout();
      return;
    case WM_KEYDOWN:
      // Key messages are handled here and never reach the default handler.
      KeyDown(static_cast<int>(msg.WParam));
      return;
    case WM_KEYUP:
      KeyUp(static_cast<int>(msg.WParam));
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      DefaultHandler(msg);
      const bool inside = msg.Msg == CM_MOUSEENTER;
      // mouse_inside_ filters repeated enter or leave messages, so each event fires once for each
      // crossing.
      if (inside == mouse_inside_) return;
      mouse_inside_ = inside;
      const TNotifyEvent& event = inside ? OnMouseEnter : OnMouseLeave;
      if (event) event(this);
      return;
    }
    default:
      DefaultHandler(msg);
  }
}

void TQzSpinButton::Fire(TQzSpeedButton* button, int steps) {
  // Any button other than up_ fires OnDownClick.
  const TQzSpinEvent& event = button == up_ ? OnUpClick : OnDownClick;
  if (event) event(this, steps);
}

void TQzSpinButton::Press(Component* sender, TMouseButton button) {
  if (button != TMouseButton::mbLeft) return;
  // Any sender other than up_ is taken as the down button.
  auto* b = sender == up_ ? up_ : down_;
  held_ = b;
  SetFocusedButton(b);
  // With a focus control, the focus goes to it, provided it can take focus; without one, this
  // control takes the focus if it is a tab stop.
  if (focus_control_ && focus_control_->Widget()) {
    QWidget* f = focus_control_->Widget();
    if (f->focusPolicy() != Qt::NoFocus && f->isEnabled() && f->isVisible() && !f->hasFocus()) {
      f->setFocus(Qt::MouseFocusReason);
    }
  } else if (TabStop() && !Focused() && CanFocus()) {
    Widget()->setFocus(Qt::MouseFocusReason);
  }
  // Tag 0 makes the first repeat fire a single step. An initial pause of 0 leaves the timer
  // stopped, so only the step fired below happens.
  timer_.SetTag(0);
  timer_.SetInterval(static_cast<std::uint32_t>(init_repeat_pause_));
  Fire(b, 1);
}

void TQzSpinButton::Release(TMouseButton button) {
  if (button != TMouseButton::mbLeft || !held_) return;
  // The held button is repainted because PaintButton shows it down while spin_factor_ is positive.
  timer_.SetInterval(0);
  TQzSpeedButton* was = held_;
  held_ = nullptr;
  was->Invalidate();
}

void TQzSpinButton::RepeatTick() {
  // A tick with no button held only stops the timer.
  if (!held_) {
    timer_.SetInterval(0);
    return;
  }
  // A release that never reached the button is noticed here and handled as one.
  if (!Input().LeftButtonDown()) {
    Release(TMouseButton::mbLeft);
    return;
  }
  QWidget* held_widget = held_->Widget();
  // y is the cursor's height relative to the held button's top, worked out in 64 bits like every
  // product below.
  const std::int64_t y = std::int64_t{Input().CursorPos().y()} -
                         Widget()->mapToGlobal(QPoint(0, 0)).y() -
                         (held_widget ? held_widget->y() : 0);
  const std::int64_t height = held_->Height();
  const bool inside = y >= 0 && y < height;
  // How far beyond the button the cursor is, in the direction the button spins.
  const std::int64_t beyond = held_ == up_ ? -y : y - height;
  std::int64_t k = 0;
  if (spin_factor_ == 0) {
    // With spin_factor_ 0 the speed is fixed: one step while the cursor is on the button and this
    // control still records the mouse inside, none otherwise.
    k = inside && mouse_inside_ ? 1 : 0;
  } else if (inside) {
    k = 1;
  } else if (held_ == up_ ? y < 0 : y >= height) {
    const std::int64_t f = beyond / spin_factor_ + 2;
    k = f * f;
  }
  // Far enough out for no count to matter: keeps every product below in range.
  k = std::min<std::int64_t>(k, std::int64_t{kMaxStepsPerTick} * 1000);
  TQzSpeedButton* held = held_;
  // With k at 0 nothing fires, but the next tick is still scheduled at the base pause, so spinning
  // goes on if the cursor comes back.
  if (k <= 0) {
    k = 1;
  } else {
    // Fires one step plus the extra steps the previous tick put in the tag.
    Fire(held, static_cast<int>(timer_.Tag()) + 1);
  }
  // A repeat pause below 1 counts as 1, so the divisions below never divide by zero.
  const std::int64_t pause = std::max(repeat_pause_, 1);
  // The pause is divided by k. Once that would drop to 9 ms or less, the timer runs every 15 ms
  // and each tick carries rounded extra steps instead: pause 100 and k 16 give 100/16 = 6, extra =
  // (240 + 50)/100 = 2, so three steps a tick.
  if (pause / k > 9) {
    timer_.SetInterval(static_cast<std::uint32_t>(pause / k));
    timer_.SetTag(0);
  } else {
    timer_.SetInterval(15);
    const std::int64_t extra = (k * 15 + pause / 2) / pause;
    // The tag is capped at kMaxStepsPerTick - 1, so a tick fires at most kMaxStepsPerTick steps.
    timer_.SetTag(static_cast<std::intptr_t>(std::min<std::int64_t>(extra, kMaxStepsPerTick - 1)));
  }
}

void TQzSpinButton::SetFocusedButton(TQzSpeedButton* button) {
  // focused_ changes only when this control can take focus, and the control is repainted only
  // while it has focus.
  if (!TabStop() || !CanFocus()) return;
  focused_ = button;
  if (Focused()) Invalidate();
}

void TQzSpinButton::SetKeyDown(bool up, bool down) {
  // Unchanged states skip SetPressed and the repaints it would ask for.
  if (up == up_key_down_ && down == down_key_down_) return;
  up_key_down_ = up;
  down_key_down_ = down;
  up_->SetPressed(up_key_down_);
  down_->SetPressed(down_key_down_);
}

void TQzSpinButton::Key(int key, bool pressed) {
  TQzSpeedButton* target = nullptr;
  if (key == VK_SPACE) {
    // Space acts on the button that has the focus; an arrow key picks its own button and moves the
    // focus there.
    target = focused_;
  } else if (key == VK_UP || key == VK_DOWN) {
    target = key == VK_UP ? up_ : down_;
    SetFocusedButton(target);
  }
  if (!target) return;
  if (target == up_) {
    // Pressing one button's key clears the other's pressed look, and releasing it leaves the other
    // as it was. Keys never fire a step.
    SetKeyDown(pressed, pressed ? false : down_key_down_);
  } else {
    SetKeyDown(pressed ? false : up_key_down_, pressed);
  }
}

void TQzSpinButton::KeyDown(int key) {
  Key(key, true);
}

void TQzSpinButton::KeyUp(int key) {
  Key(key, false);
}

void TQzSpinButton::PaintButton(TQzSpeedButton* sender, const TQzProcedure& default_paint,
                                TButtonState& state, bool& mouse_in_control,
                                bool mouse_really_in_control) {
  Canvas* canvas = sender->GetCanvas();
  if (!canvas) return;
  // The default arrow is lent for this paint only, so that it is never kept as the button's
  // own glyph.
  const bool lend_glyph = sender->Glyph().Empty();
  const int num_glyphs = sender->NumGlyphs();
  if (lend_glyph) {
    // The arrow gets NumGlyphs 1; GiveBack restores the empty glyph and the old count when the
    // paint ends, even when it throws.
    sender->SetGlyph(sender == up_ ? QzUpGlyph() : QzDownGlyph());
    sender->SetNumGlyphs(1);
  }
  struct GiveBack {
    TQzSpeedButton* b;
    bool lent;
    int num;
    ~GiveBack() {
      if (!lent) return;
      b->SetGlyph(Bitmap());
      b->SetNumGlyphs(num);
    }
  } give_back{sender, lend_glyph, num_glyphs};

  // A release that never arrived ends the spin here.
  if (held_ && !Input().LeftButtonDown()) Release(TMouseButton::mbLeft);
  // With spin_factor_ positive, the held button stays down after the cursor leaves it, because it
  // keeps spinning from there.
  if (sender == held_ && spin_factor_ > 0 && state == TButtonState::bsUp) {
    state = TButtonState::bsDown;
  }
  const int w = sender->Width(), h = sender->Height();
  const bool down = state == TButtonState::bsDown || state == TButtonState::bsExclusive;
  // Under themes the Qt style draws a bevel and the spin arrow, and glyph, style and default_paint
  // are not used.
  if (ThemesEnabled()) {
    QWidget* bw = sender->Widget();
    QStyleOptionSpinBox option;
    option.initFrom(bw);
    option.rect = QRect(0, 0, w, h);
    // The hover and sunken flags that initFrom copies are cleared, so only the button's state sets
    // them.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    if (state == TButtonState::bsDisabled) option.state &= ~QStyle::State_Enabled;
    if (down) option.state |= QStyle::State_Sunken;
    // Hover shows only while the mouse is really over the button, never for a highlighted one.
    if (!down && mouse_really_in_control) option.state |= QStyle::State_MouseOver;
    option.stepEnabled =
        sender == up_ ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled;
    bw->style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &canvas->Painter(), bw);
    bw->style()->drawPrimitive(
        sender == up_ ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown, &option,
        &canvas->Painter(), bw);
    return;
  }
  canvas->Brush.Style = TBrushStyle::bsSolid;
  if (sender->Style() == TQzSpeedButtonStyle::QzsbBright) {
    // The bright style lights the button whenever the mouse is really over it, as well as when it
    // is highlighted.
    if (mouse_really_in_control) mouse_in_control = true;
    const bool flat = sender->Flat(), transparent = sender->Transparent();
    sender->SetFlat(true);
    sender->SetTransparent(true);
    const bool hot = mouse_in_control;
    canvas->Brush.Color = hot || down ? clBtnHighlight : clBtnFace;
    canvas->FillRect({0, 0, w, h});
    default_paint();
    // A hot or down button gets a face-coloured outline along its edge.
    if (hot || down) {
      canvas->Brush.Style = TBrushStyle::bsClear;
      canvas->Pen.Style = TPenStyle::psSolid;
      canvas->Pen.Color = clBtnFace;
      canvas->Rectangle(0, 0, w, h);
    }
    sender->SetFlat(flat);
    sender->SetTransparent(transparent);
    return;
  }
  // Every other style gets a face-coloured fill before the default painting.
  canvas->Brush.Color = clBtnFace;
  canvas->FillRect({0, 0, w, h});
  default_paint();
}

}  // namespace qz
