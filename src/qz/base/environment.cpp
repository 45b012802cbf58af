#include "qz/base/environment.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QStyle>
#include <QWidget>

namespace qz {

namespace {

std::function<bool()> theme_switch;
const InputState* installed_input = nullptr;

// Qt keeps no key state; this filter on the application notes the space key as it goes by.
class SpaceWatch : public QObject {
 public:
  bool down = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Space && !k->isAutoRepeat()) down = e->type() == QEvent::KeyPress;
    }
    return false;
  }
};

class DesktopInput : public InputState {
 public:
  DesktopInput() {
    if (qApp) qApp->installEventFilter(&watch_);
  }
  QPoint CursorPos() const override { return QCursor::pos(); }
  QWidget* WidgetAt(QPoint global) const override { return QApplication::widgetAt(global); }
  bool LeftButtonDown() const override {
    return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
  }
  bool SpaceDown() const override { return watch_.down; }

 private:
  SpaceWatch watch_;
};

}  // namespace

bool ThemesEnabled() {
  if (theme_switch) return theme_switch();
  return qApp && qApp->style() &&
         qApp->style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0;
}

void InstallThemeSwitch(std::function<bool()> themes_enabled) {
  theme_switch = std::move(themes_enabled);
}

const InputState& Input() {
  if (installed_input) return *installed_input;
  // Kept to the end of the run: its filter may outlive the application object.
  static const DesktopInput* desktop = new DesktopInput;
  return *desktop;
}

void InstallInputState(const InputState* state) {
  installed_input = state;
}

}  // namespace qz
