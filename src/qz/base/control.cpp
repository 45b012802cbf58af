#include "qz/base/control.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListView>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTableView>
#include <QTextEdit>
#include <QTimerEvent>
#include <QTreeView>
#include <QVariant>
#include <algorithm>
#include <stdexcept>

#include "qz/base/canvas.h"
#include "qz/base/edit_messages.h"
#include "qz/base/message_filter.h"
#include "qz/base/virtual_keys.h"

namespace qz {

std::vector<std::string> ClassNamesOf(const QWidget* w) {
  if (qobject_cast<const QComboBox*>(w)) return {"TCustomComboBox", "TCustomCombo"};
  if (qobject_cast<const QLineEdit*>(w)) return {"TCustomEdit"};
  if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)) {
    return {"TCustomMemo", "TCustomEdit"};
  }
  if (qobject_cast<const QTreeView*>(w)) return {"TCustomTreeView"};
  if (qobject_cast<const QTableView*>(w)) return {"TCustomListView"};
  if (qobject_cast<const QListView*>(w)) return {"TCustomListBox"};
  if (qobject_cast<const QDateTimeEdit*>(w)) return {"TDateTimePicker"};
  if (qobject_cast<const QKeySequenceEdit*>(w)) return {"TCustomHotKey"};
  return {};
}

namespace {

// The widget's property that leads back to its control.
constexpr const char* kControlProperty = "qzControl";

void CollectControls(const QObject* parent, std::vector<Control*>& out) {
  for (const QObject* child : parent->children()) {
    if (!child->isWidgetType()) continue;
    if (Control* c = Control::Of(static_cast<const QWidget*>(child))) {
      out.push_back(c);
    } else {
      CollectControls(child, out);
    }
  }
}

std::vector<std::string> WithControlNames(std::vector<std::string> names) {
  // A graphic control (a speed button) has no window of its own on the desktop, so it is
  // never matched as a windowed one.
  const bool graphic = std::find(names.begin(), names.end(), "TGraphicControl") != names.end();
  for (const char* base : {"TWinControl", "TControl"}) {
    if (graphic && std::string_view(base) == "TWinControl") continue;
    if (std::find(names.begin(), names.end(), base) == names.end()) names.emplace_back(base);
  }
  return names;
}

std::intptr_t MouseKeys(const QMouseEvent* e) {
  std::intptr_t keys = 0;
  if (e->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
  if (e->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
  if (e->buttons() & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (e->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (e->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

// The message of a button event; 0 for buttons without one.
std::uint32_t ButtonMessage(QEvent::Type type, Qt::MouseButton button) {
  int row;
  switch (button) {
    case Qt::LeftButton:
      row = 0;
      break;
    case Qt::RightButton:
      row = 1;
      break;
    case Qt::MiddleButton:
      row = 2;
      break;
    default:
      return 0;
  }
  const std::uint32_t down[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  // Up follows down by one, double click by two.
  switch (type) {
    case QEvent::MouseButtonPress:
      return down[row];
    case QEvent::MouseButtonRelease:
      return down[row] + 1;
    case QEvent::MouseButtonDblClick:
      return down[row] + 2;
    default:
      return 0;
  }
}

// X11 pastes its selection where the middle button comes up over a line edit. That release
// is the edit's WM_PASTE, so that a procedure refusing pasted text refuses it too; it reaches
// Qt with the paste, not with the button's own message.
bool PastesSelection(const QWidget* w, const QEvent* e) {
  return e->type() == QEvent::MouseButtonRelease &&
         static_cast<const QMouseEvent*>(e)->button() == Qt::MiddleButton &&
         qobject_cast<const QLineEdit*>(w);
}

// Whether a message made from a Qt event hands the event to Qt; otherwise a message that
// follows it does.
bool HandsEventToQt(const QWidget* w, const TMessage& msg) {
  // A key with a character reaches Qt with its WM_CHAR, so that a procedure that swallows the
  // character keeps it out of the widget. A key without one (Delete, the arrows) reaches Qt
  // with its key-down, so that a procedure that swallows the key-down stops it.
  if (msg.Msg == WM_KEYDOWN) return !HasCharacterMessage(*static_cast<QKeyEvent*>(msg.Event));
  if (msg.Msg == WM_MBUTTONUP) return !PastesSelection(w, msg.Event);
  return true;
}

// A widget carries one control: the filters of two would both turn every event into messages.
Component* RefuseSecondControl(Component* owner, const QWidget* widget) {
  if (Control::Of(widget)) throw std::logic_error("The widget already has a control.");
  return owner;
}

std::uint32_t ClipboardMessage(const QKeyEvent* e) {
  if (e->matches(QKeySequence::Cut)) return WM_CUT;
  if (e->matches(QKeySequence::Copy)) return WM_COPY;
  if (e->matches(QKeySequence::Paste)) return WM_PASTE;
  return 0;
}

// The clipboard message that the widget's own handling of a key message sends, for the
// message that hands the key to Qt (see HandsEventToQt): a clipboard key's character (Ctrl+V)
// or, for a key without one (Shift+Insert), its key-down. 0 for any other message.
std::uint32_t ClipboardMessage(const TMessage& msg) {
  if (msg.Msg != WM_KEYDOWN && msg.Msg != WM_CHAR) return 0;
  if (!msg.Event || msg.Event->type() != QEvent::KeyPress) return 0;
  return ClipboardMessage(static_cast<const QKeyEvent*>(msg.Event));
}

// The WParam of a key's WM_CHAR. Ctrl with the letter of a clipboard key types its control
// code (Ctrl+V is 22), as X11 gives it; key events made by Qt itself may carry the letter, and
// a procedure that lets control codes through but refuses letters must still see a paste.
std::intptr_t CharacterOf(const QKeyEvent* e) {
  const int key = e->key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z && ClipboardMessage(e)) return key - Qt::Key_A + 1;
  return e->text().at(0).unicode();
}

}  // namespace

Control::Control(Component* owner, QWidget* widget, WidgetOwnership ownership,
                 std::vector<std::string> class_names)
    : Component(RefuseSecondControl(owner, widget), WithControlNames(std::move(class_names))),
      widget_(widget),
      ownership_(ownership),
      filter_(std::make_unique<MessageFilter>(this)) {
  WindowProc = [this](TMessage& m) { WndProc(m); };
  if (widget) {
    widget->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    widget->installEventFilter(filter_.get());
  }
}

Control::~Control() {
  if (QWidget* w = widget_.data()) {
    w->removeEventFilter(filter_.get());
    if (Of(w) == this) w->setProperty(kControlProperty, QVariant());
    if (ownership_ == WidgetOwnership::Own) delete w;
  }
}

Control* Control::Of(const QWidget* widget) {
  if (!widget) return nullptr;
  const QVariant v = widget->property(kControlProperty);
  return v.isValid() ? reinterpret_cast<Control*>(v.value<quintptr>()) : nullptr;
}

std::vector<Control*> Control::Controls() const {
  std::vector<Control*> out;
  if (const QWidget* w = widget_.data()) CollectControls(w, out);
  return out;
}

void Control::BeforeDestruction() {
  Perform(WM_DESTROY, 0, 0);
}

std::intptr_t Control::Perform(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) {
  TMessage m;
  m.Msg = msg;
  m.WParam = wparam;
  m.LParam = lparam;
  Dispatch(m);
  return m.Result;
}

void Control::Dispatch(TMessage& msg) {
  // Copied, so that a procedure that replaces WindowProc while it runs stays alive.
  const TWndMethod proc = WindowProc;
  if (proc) proc(msg);
}

void Control::WndProc(TMessage& msg) {
  DefaultHandler(msg);
}

void Control::DefaultHandler(TMessage& msg) {
  QWidget* w = widget_.data();
  if (!w) return;
  auto* edit = qobject_cast<QLineEdit*>(w);
  if (msg.Event) {
    if (std::find(defaulted_.begin(), defaulted_.end(), msg.Event) != defaulted_.end()) return;
    if (!HandsEventToQt(w, msg)) return;
    // A clipboard key does its work as a clipboard message, which the procedures see (a field
    // refuses a paste there) and whose own base handling hands the key to Qt. Sent once, also
    // when two procedures call here.
    if (const std::uint32_t clip = ClipboardMessage(msg)) {
      if (std::find(clipboard_keys_.begin(), clipboard_keys_.end(), msg.Event) !=
          clipboard_keys_.end()) {
        return;
      }
      clipboard_keys_.push_back(msg.Event);
      TMessage sent;
      sent.Msg = clip;
      sent.Event = msg.Event;
      Dispatch(sent);
      msg.Result = sent.Result;
      return;
    }
    defaulted_.push_back(msg.Event);
    if (msg.Msg == WM_CONTEXTMENU && edit) {
      PopupEditMenu(*edit, static_cast<QContextMenuEvent*>(msg.Event)->globalPos());
      msg.Result = 1;
      return;
    }
    // A key that came by way of a combo box goes on as Qt would have taken it: to the combo,
    // which steps through its items or hands the key on to its edit.
    QObject* receiver = w;
    for (const auto& [event, host] : hosted_keys_) {
      if (event == msg.Event) receiver = host.data();
    }
    if (!receiver) return;
    // QObject::event is public; the widget's override does what Qt would have done.
    msg.Result = receiver->event(msg.Event) ? 1 : 0;
    return;
  }
  if (msg.Msg == WM_CLEAR) {
    if (edit) ClearSelection(*edit);
    return;
  }
  const char* slot = msg.Msg == WM_CUT     ? "cut"
                     : msg.Msg == WM_COPY  ? "copy"
                     : msg.Msg == WM_PASTE ? "paste"
                                           : nullptr;
  if (slot && w->metaObject()->indexOfMethod((std::string(slot) + "()").c_str()) >= 0) {
    QMetaObject::invokeMethod(w, slot, Qt::DirectConnection);
  }
}

bool Control::Enabled() const {
  return widget_ && widget_->isEnabled();
}

bool Control::Focused() const {
  return widget_ && widget_->hasFocus();
}

void Control::Invalidate() {
  if (widget_) widget_->update();
}

void Control::PaintWindow(std::function<void(Canvas&)> draw) {
  QWidget* w = widget_.data();
  if (!w || !draw) return;
  if (!InPaint()) {
    pending_paints_.push_back(std::move(draw));
    w->update();
    return;
  }
  QPainter painter(w);
  Canvas canvas(painter);
  draw(canvas);
}

void Control::Deliver(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam,
                      QEvent* event) {
  TMessage m;
  m.Msg = msg;
  m.WParam = wparam;
  m.LParam = lparam;
  m.Event = event;
  Dispatch(m);
}

void Control::TellAncestors(std::uint32_t msg) {
  // Each control above hears it from the one just inside it, so that a control can tell the
  // mouse leaving a control inside it (while the mouse may still be over itself) from leaving
  // itself.
  Control* from = this;
  for (QWidget* w = widget_ ? widget_->parentWidget() : nullptr; w; w = w->parentWidget()) {
    Control* above = Of(w);
    if (!above) continue;
    if (above->HasState(csDestroying)) return;
    above->Perform(msg, 0, reinterpret_cast<std::intptr_t>(from));
    from = above;
  }
}

Control* Control::KeyTargetOf(QWidget* w) {
  auto* combo = qobject_cast<QComboBox*>(w);
  if (!combo || !combo->lineEdit()) return nullptr;
  Control* edit = Of(combo->lineEdit());
  return edit && !edit->HasState(csDestroying) ? edit : nullptr;
}

bool Control::TranslateHostedKey(QEvent* e, QWidget* host) {
  hosted_keys_.emplace_back(e, host);
  struct Unmark {
    std::vector<std::pair<QEvent*, QPointer<QWidget>>>& hosted;
    std::size_t mark;
    ~Unmark() { hosted.resize(std::min(hosted.size(), mark)); }
  } unmark{hosted_keys_, hosted_keys_.size() - 1};
  return Translate(e);
}

bool Control::Translate(QEvent* e) {
  QWidget* w = widget_.data();
  if (!w || HasState(csDestroying)) return false;
  // The keyboard focus of an editable combo box is the combo, and the combo gives the keys it
  // does not use to its line edit by calling the edit's event handling itself, past the edit's
  // filters: so the keys are the edit's messages from here, as they are where the edit is a
  // window of its own.
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    if (Control* edit = KeyTargetOf(w)) return edit->TranslateHostedKey(e, w);
  }
  // Runs also when a handler's error leaves the delivery: the events of this delivery are no
  // longer in progress.
  struct Unmark {
    std::vector<QEvent*>& marks;
    std::size_t mark;
    ~Unmark() { marks.resize(std::min(marks.size(), mark)); }
  } unmark{defaulted_, defaulted_.size()},
      unmark_clipboard{clipboard_keys_, clipboard_keys_.size()};
  switch (e->type()) {
    case QEvent::Paint: {
      ++paint_depth_;
      struct EndPaint {
        int& depth;
        ~EndPaint() { --depth; }
      } end_paint{paint_depth_};
      Deliver(WM_PAINT, 0, 0, e);
      // Qt draws a widget's frame in its own paint, so the frame's message follows it; a
      // procedure that draws the frame draws over what the widget drew. WParam 1: the whole
      // window.
      if (widget_) Perform(WM_NCPAINT, 1, 0);
      if (!pending_paints_.empty() && widget_) {
        const auto draws = std::move(pending_paints_);
        pending_paints_.clear();
        for (const auto& draw : draws) PaintWindow(draw);
      }
      break;
    }
    case QEvent::FocusIn:
      Perform(CM_ENTER, 0, 0);
      Deliver(WM_SETFOCUS, 0, 0, e);
      break;
    case QEvent::FocusOut:
      Deliver(WM_KILLFOCUS, 0, 0, e);
      Perform(CM_EXIT, 0, 0);
      break;
    case QEvent::EnabledChange:
      Deliver(WM_ENABLE, w->isEnabled() ? 1 : 0, 0, e);
      break;
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(e);
      Deliver(WM_KEYDOWN, VirtualKeyOf(ke->key()), 0, e);
      if (HasCharacterMessage(*ke) && widget_) Deliver(WM_CHAR, CharacterOf(ke), 0, e);
      break;
    }
    case QEvent::KeyRelease:
      Deliver(WM_KEYUP, VirtualKeyOf(static_cast<QKeyEvent*>(e)->key()), 0, e);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      const std::uint32_t msg = ButtonMessage(e->type(), me->button());
      if (!msg) return false;
      const QPoint p = me->position().toPoint();
      Deliver(msg, MouseKeys(me), MakeLParam(p.x(), p.y()), e);
      if (widget_ && PastesSelection(w, e)) Deliver(WM_PASTE, 0, 0, e);
      break;
    }
    case QEvent::ContextMenu: {
      // Only an edit has a menu of its own to show; other widgets keep Qt's handling.
      if (!qobject_cast<QLineEdit*>(w)) return false;
      const QPoint at = static_cast<QContextMenuEvent*>(e)->globalPos();
      Deliver(WM_CONTEXTMENU, reinterpret_cast<std::intptr_t>(this), MakeLParam(at.x(), at.y()), e);
      break;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(e);
      const QPoint p = me->position().toPoint();
      Deliver(WM_MOUSEMOVE, MouseKeys(me), MakeLParam(p.x(), p.y()), e);
      break;
    }
    case QEvent::Enter:
      Deliver(CM_MOUSEENTER, 0, 0, e);
      TellAncestors(CM_MOUSEENTER);
      break;
    case QEvent::Leave:
      Deliver(CM_MOUSELEAVE, 0, 0, e);
      TellAncestors(CM_MOUSELEAVE);
      break;
    case QEvent::Resize: {
      const QSize s = static_cast<QResizeEvent*>(e)->size();
      Deliver(WM_SIZE, 0, MakeLParam(s.width(), s.height()), e);
      break;
    }
    case QEvent::Timer:
      Deliver(WM_TIMER, static_cast<QTimerEvent*>(e)->timerId(), 0, e);
      break;
    default:
      return false;
  }
  // Qt's own handling ran inside the base procedure, or a procedure kept the event from it.
  return true;
}

}  // namespace qz
