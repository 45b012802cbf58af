/*
 * A speed button: a control whose widget accepts its mouse presses, releases, double clicks and
 * moves, with a face state of up, down, exclusive or disabled that PaintFace draws. WndProc turns
 * mouse messages into MouseDown, MouseMove and MouseUp, which track a left-button drag in
 * dragging_ and set FState; a release inside clicks. Buttons with the same nonzero group index
 * under one parent widget form a group: SetDown puts one down and ReleaseGroup raises the others.
 * The setters store a value and call Invalidate; the face is drawn only during WM_PAINT, through a
 * Canvas held in canvas_ while Paint runs.
 */
#include "qz/base/speed_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "qz/base/environment.h"
#include "qz/exception_handler.h"

namespace qz {

namespace {

// The button's widget: it takes the mouse events it is given, so that a press never falls
// through to the window behind, and knows its button for the group's sake.
class ButtonWidget : public QWidget {
 public:
  ButtonWidget(QWidget* parent) : QWidget(parent) {}
  // Set by SpeedButton's constructor; ReleaseGroup reaches a sibling's button through it and skips
  // a widget where it is still null.
  SpeedButton* button = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
  void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};

// Appends the missing base names in order, e.g. {"TMyButton"} becomes {"TMyButton",
// "TSpeedButton", "TGraphicControl"}; after TGraphicControl, Control adds TControl but no
// TWinControl.
std::vector<std::string> WithButtonNames(std::vector<std::string> names) {
  for (const char* base : {"TSpeedButton", "TGraphicControl"}) {
    if (std::find(names.begin(), names.end(), base) == names.end()) names.emplace_back(base);
  }
  return names;
}

}  // namespace

SpeedButton::SpeedButton(Component* owner, QWidget* parent, std::vector<std::string> class_names)
    : Control(owner, new ButtonWidget(parent), WidgetOwnership::Own,
              WithButtonNames(std::move(class_names))) {
  // The cast holds because the widget was made just above as a ButtonWidget.
  static_cast<ButtonWidget*>(Widget())->button = this;
  Widget()->resize(23, 22);
}

void SpeedButton::SetBounds(int left, int top, int width, int height) {
  if (QWidget* w = Widget()) w->setGeometry(left, top, width, height);
}

int SpeedButton::Width() const {
  return Widget() ? Widget()->width() : 0;
}

int SpeedButton::Height() const {
  return Widget() ? Widget()->height() : 0;
}

void SpeedButton::SetEnabled(bool enabled) {
  if (QWidget* w = Widget()) w->setEnabled(enabled);
}

void SpeedButton::SetFlat(bool flat) {
  if (flat == flat_) return;
  flat_ = flat;
  Invalidate();
}

void SpeedButton::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Invalidate();
}

void SpeedButton::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Invalidate();
}

void SpeedButton::SetGroupIndex(int index) {
  if (index == group_index_) return;
  group_index_ = index;
  // Leaving every group forces the button up, as SetDown refuses down for group 0.
  if (index == 0) SetDown(false);
}

void SpeedButton::SetAllowAllUp(bool allow) {
  allow_all_up_ = allow;
}

void SpeedButton::SetDown(bool down) {
  if (group_index_ == 0) down = false;
  if (down == down_) return;
  // The one button of a group that is down stays down unless the group may be all up.
  if (down_ && !down && !allow_all_up_ && group_index_ != 0) return;
  down_ = down;
  // A disabled face stays disabled; Paint restores it once the button is enabled again.
  if (FState != TButtonState::bsDisabled) {
    FState = down ? TButtonState::bsExclusive : TButtonState::bsUp;
  }
  Invalidate();
  // ReleaseGroup skips this button and lifts the other down members directly, bypassing SetDown so
  // the all-up rule cannot block them.
  if (down) ReleaseGroup();
}

void SpeedButton::ReleaseGroup() {
  QWidget* w = Widget();
  if (!w || !w->parentWidget()) return;
  // Only direct children of the same parent form the group.
  for (QObject* child : w->parentWidget()->children()) {
    auto* other = dynamic_cast<ButtonWidget*>(child);
    if (!other || !other->button || other->button == this) continue;
    SpeedButton* b = other->button;
    if (b->group_index_ != group_index_ || !b->down_) continue;
    b->down_ = false;
    if (b->FState != TButtonState::bsDisabled) b->FState = TButtonState::bsUp;
    b->Invalidate();
  }
}

void SpeedButton::SetGlyph(const Bitmap& glyph) {
  glyph_ = glyph;
  Invalidate();
}

void SpeedButton::SetNumGlyphs(int count) {
  // E.g. 0 becomes 1 and 7 becomes 4.
  count = std::clamp(count, 1, 4);
  if (count == num_glyphs_) return;
  num_glyphs_ = count;
  Invalidate();
}

void SpeedButton::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Invalidate();
}

void SpeedButton::SetFont(const TFont& font) {
  font_ = font;
  Invalidate();
}

void SpeedButton::Click() {
  if (OnClick) OnClick(this);
}

void SpeedButton::Repaint() {
  // Paints at once, where Invalidate only asks for a later paint.
  if (QWidget* w = Widget()) w->repaint();
}

// Widget coordinates: on a 23 by 22 button, (22, 21) is inside and (23, 0) is not.
bool SpeedButton::Inside(int x, int y) const {
  return x >= 0 && y >= 0 && x < Width() && y < Height();
}

void SpeedButton::WndProc(TMessage& msg) {
  // Decoded for every message but used only by the mouse cases, as two signed 16-bit words.
  const int x = LoWord(msg.LParam), y = HiWord(msg.LParam);
  const auto shift = static_cast<unsigned>(msg.WParam);
  // The paint and mouse enter and leave cases return because their handlers run DefaultHandler
  // themselves; every other message reaches it below.
  switch (msg.Msg) {
    case WM_PAINT:
      PaintMessage(msg);
      return;
    case CM_MOUSEENTER:
      CMMouseEnter(msg);
      return;
    case CM_MOUSELEAVE:
      CMMouseLeave(msg);
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(TMouseButton::mbLeft, shift, x, y);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      MouseDown(TMouseButton::mbRight, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      MouseDown(TMouseButton::mbMiddle, shift, x, y);
      break;
    case WM_LBUTTONUP:
      MouseUp(TMouseButton::mbLeft, shift, x, y);
      break;
    case WM_RBUTTONUP:
      MouseUp(TMouseButton::mbRight, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(TMouseButton::mbMiddle, shift, x, y);
      break;
    case WM_MOUSEMOVE:
      MouseMove(x, y);
      break;
    case WM_ENABLE:
      // WParam 0 means disabled: the drag is dropped so that a later release cannot click.
      if (msg.WParam == 0) dragging_ = false;
      Invalidate();
      break;
    default:
      break;
  }
  DefaultHandler(msg);
}

void SpeedButton::PaintMessage(TMessage& msg) {
  QWidget* w = Widget();
  // Outside a paint delivery no painter may be opened, so the message gets only the default
  // handling.
  if (!w || !InPaint()) {
    DefaultHandler(msg);
    return;
  }
  QPainter painter(w);
  Canvas canvas(painter);
  canvas_ = &canvas;
  // canvas_ points at a local Canvas; the guard clears it on every exit, an exception included.
  struct Reset {
    Canvas*& c;
    ~Reset() { c = nullptr; }
  } reset{canvas_};
  // A paint handler's error must not cross the event loop; the program's handler shows it.
  try {
    Paint();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void SpeedButton::MouseDown(TMouseButton button, unsigned shift, int x, int y) {
  // OnMouseDown fires for any button even when disabled; only an enabled left press starts a drag.
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
  if (button != TMouseButton::mbLeft || !Enabled()) return;
  // A button already down keeps its exclusive face while pressed.
  if (!down_) {
    FState = TButtonState::bsDown;
    Invalidate();
  }
  dragging_ = true;
}

void SpeedButton::MouseMove(int x, int y) {
  if (!dragging_) return;
  // While dragging, the face follows the cursor: pressed inside; outside, up, or exclusive for a
  // down button.
  TButtonState s = TButtonState::bsUp;
  if (Inside(x, y)) {
    s = down_ ? TButtonState::bsExclusive : TButtonState::bsDown;
  } else if (down_) {
    s = TButtonState::bsExclusive;
  }
  if (s == FState) return;
  FState = s;
  Invalidate();
}

void SpeedButton::MouseUp(TMouseButton button, unsigned shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
  if (button != TMouseButton::mbLeft || !dragging_) return;
  dragging_ = false;
  // Releasing outside cancels: no click, and the face returns to the button's down state.
  const bool click = Inside(x, y);
  // A button without a group springs back up on each release.
  if (group_index_ == 0) {
    FState = TButtonState::bsUp;
    Invalidate();
  } else if (click) {
    const bool was = down_;
    SetDown(!down_);
    // A group button that could not come up shows down again.
    if (down_ == was) {
      FState = down_ ? TButtonState::bsExclusive : TButtonState::bsUp;
      Invalidate();
    }
  } else {
    FState = down_ ? TButtonState::bsExclusive : TButtonState::bsUp;
    Invalidate();
  }
  // Click comes after the state change, so OnClick sees the new down state.
  if (click) Click();
}

void SpeedButton::CMMouseEnter(TMessage& msg) {
  // Hover is tracked only for flat or themed, enabled buttons, and not during a drag, so a press
  // keeps its face.
  if ((flat_ || ThemesEnabled()) && !FMouseInControl && Enabled() && !dragging_) {
    FMouseInControl = true;
    Repaint();
  }
  DefaultHandler(msg);
}

void SpeedButton::CMMouseLeave(TMessage& msg) {
  if ((flat_ || ThemesEnabled()) && FMouseInControl && Enabled() && !dragging_) {
    FMouseInControl = false;
    Invalidate();
  }
  DefaultHandler(msg);
}

void SpeedButton::Paint() {
  // Valid only here: PaintMessage set canvas_ before calling Paint.
  Canvas& c = *canvas_;
  // The disabled face is set at paint time; re-enabling restores exclusive for a down group
  // button, otherwise up.
  if (!Enabled()) {
    FState = TButtonState::bsDisabled;
    dragging_ = false;
  } else if (FState == TButtonState::bsDisabled) {
    FState = down_ && group_index_ != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
  }
  c.Font = font_;
  PaintFace(c);
}

}  // namespace qz
