// What the drawing code asks of the desktop at each use: whether themes are in use, and the
// state of mouse and keyboard. Both can be replaced, so that tests set them exactly.
#pragma once

#include <QPoint>
#include <functional>

class QWidget;

namespace qz {

// Asked at each use, never cached. Without an installed switch, themes are in use unless the
// application runs Qt's classic "Windows" style.
bool ThemesEnabled();
// Installs the switch; an empty function goes back to asking the application style.
void InstallThemeSwitch(std::function<bool()> themes_enabled);

class InputState {
 public:
  virtual ~InputState() = default;
  virtual QPoint CursorPos() const = 0;  // global coordinates
  virtual QWidget* WidgetAt(QPoint global) const = 0;
  virtual bool LeftButtonDown() const = 0;
  virtual bool SpaceDown() const = 0;
};

// The service in use: the live desktop unless another was installed.
const InputState& Input();
// Installs state for every later question; null goes back to the desktop. The caller keeps
// it alive while it is installed.
void InstallInputState(const InputState* state);

}  // namespace qz
