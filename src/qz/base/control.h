// A control: one Qt widget whose events arrive as window messages at a replaceable window
// procedure. The base procedure hands a message's Qt event back to the widget's own handling.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qz/base/component.h"
#include "qz/base/messages.h"

namespace qz {

class Canvas;
class MessageFilter;

// Whether freeing the control deletes its widget. A control made around a widget that
// something else made (the line edit inside a combo box) is attached.
enum class WidgetOwnership { Own, Attach };

// The class-name chain for a widget of a Qt class, e.g. {"TCustomEdit", "TWinControl",
// "TControl", "TComponent"} for a line edit.
std::vector<std::string> ClassNamesOf(const QWidget* widget);

class Control : public Component {
 public:
  // class_names: the control's own names, most derived first; "TWinControl" (but not after
  // "TGraphicControl") and "TControl" are added when missing.
  Control(Component* owner, QWidget* widget, WidgetOwnership ownership,
          std::vector<std::string> class_names);
  ~Control() override;

  // Null once the widget is gone (Qt deleted it with its parent, or the control was freed).
  QWidget* Widget() const { return widget_.data(); }

  // The control made around widget; null when there is none.
  static Control* Of(const QWidget* widget);
  // The controls inside this one, in the order of their widgets among the widget's children.
  // A child widget that is no control is looked through: the controls inside it count as
  // this control's own.
  std::vector<Control*> Controls() const;

  // The procedure every message goes to; starts as WndProc. Replace it to stand in front of
  // the control, keeping the old value to pass messages on.
  TWndMethod WindowProc;

  // Sends a message made by code through WindowProc and gives its result. Safe inside another
  // message's handling.
  std::intptr_t Perform(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam);
  // Sends the message record through WindowProc.
  void Dispatch(TMessage& msg);

  // The control's own window procedure; the base runs DefaultHandler.
  virtual void WndProc(TMessage& msg);
  // What the widget does without the library: a message made from a Qt event hands the event
  // to the widget's own handling (once, however many procedures call here), except that a
  // clipboard key (Ctrl+X/C/V, Shift+Delete, Ctrl+Insert, Shift+Insert) sends WM_CUT, WM_COPY
  // or WM_PASTE, whose own handling hands the key on; cut, copy and paste made by code call
  // the widget's slots of those names when it has them.
  void DefaultHandler(TMessage& msg);

  bool Enabled() const;
  bool Focused() const;
  // Asks for a repaint; the paint comes as WM_PAINT.
  virtual void Invalidate();

  // Draws on the widget's whole area. Qt paints only inside a paint event: during WM_PAINT the
  // drawing happens at once; at any other time it is kept and done at the end of the next
  // paint, after the widget and the window procedures painted, and a paint is asked for.
  void PaintWindow(std::function<void(Canvas&)> draw);

  // True while a paint message of this control is being delivered; only then may a painter be
  // opened on the widget.
  bool InPaint() const { return paint_depth_ > 0; }

 protected:
  void BeforeDestruction() override;

 private:
  friend class MessageFilter;
  // Turns a Qt event into messages; false leaves the event to Qt untouched.
  bool Translate(QEvent* event);
  void Deliver(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam, QEvent* event);
  // Passes a mouse enter or leave on to the controls around this one; LParam names the control
  // it comes from.
  void TellAncestors(std::uint32_t msg);
  // The control of the line edit inside an editable combo box, which the combo's keys are for;
  // null when the widget is no such combo.
  static Control* KeyTargetOf(QWidget* widget);
  // Translates a key event that arrived at host (the combo around this edit) as this control's
  // own; its Qt handling is then the host's, which hands the keys it does not use itself on to
  // the edit.
  bool TranslateHostedKey(QEvent* event, QWidget* host);

  QPointer<QWidget> widget_;
  WidgetOwnership ownership_;
  std::unique_ptr<MessageFilter> filter_;
  // Events whose Qt handling already ran in the delivery in progress.
  std::vector<QEvent*> defaulted_;
  // Clipboard keys of the delivery in progress whose clipboard message was sent.
  std::vector<QEvent*> clipboard_keys_;
  // Key events of the delivery in progress that arrived at another widget, with that widget.
  std::vector<std::pair<QEvent*, QPointer<QWidget>>> hosted_keys_;
  int paint_depth_ = 0;
  std::vector<std::function<void(Canvas&)>> pending_paints_;
};

}  // namespace qz
