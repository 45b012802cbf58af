/*
 * Wraps QSystemTrayIcon behind TrayIcon: the constructor builds the pop-up menu and wires it and
 * clicks on the icon to OnShow and OnExit, which are read at each click, so they may be set after
 * construction.
 */
#include "objara/window/tray_icon.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace objara {

namespace {

class SystemTrayIcon : public TrayIcon {
 public:
  SystemTrayIcon() {
    menu_.addAction(QStringLiteral("&Show"), [this] {
      if (OnShow) OnShow();
    });
    menu_.addSeparator();
    menu_.addAction(QStringLiteral("E&xit"), [this] {
      if (OnExit) OnExit();
    });
    icon_.setContextMenu(&menu_);
    QObject::connect(&icon_, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       // Every activation but the context-menu request shows the window, so a
                       // single, double or middle click calls OnShow.
                       if (reason != QSystemTrayIcon::Context && OnShow) OnShow();
                     });
  }
  bool Available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
  void SetVisible(bool visible) override { icon_.setVisible(visible); }
  bool Visible() const override { return icon_.isVisible(); }
  void SetIcon(const QIcon& icon) override { icon_.setIcon(icon); }
  void SetToolTip(const QString& text) override { icon_.setToolTip(text); }

 private:
  // Declared before icon_ so the icon, which holds this menu, is destroyed first.
  QMenu menu_;
  QSystemTrayIcon icon_;
};

}  // namespace

std::unique_ptr<TrayIcon> MakeSystemTrayIcon() {
  return std::make_unique<SystemTrayIcon>();
}

}  // namespace objara
