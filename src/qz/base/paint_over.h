// An event filter that draws over what a widget painted. Qt lets a filter act only before the
// widget handles an event, so on a paint event the filter sends the event to the widget again,
// through every other filter the widget has (the widget's own control among them), and draws
// once that paint is done.
#pragma once

#include <QObject>

class QWidget;

namespace qz {

class PaintOver : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Called after widget painted, inside its paint event: a painter may be opened on it.
  virtual void DrawOver(QWidget& widget) = 0;

  bool eventFilter(QObject* watched, QEvent* event) final;

 private:
  // True while the paint is sent again, so that it passes this filter then.
  bool painting_ = false;
};

}  // namespace qz
