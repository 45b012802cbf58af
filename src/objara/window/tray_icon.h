// The program's icon in the system tray, behind an interface so that windows can be tested
// with a stand-in, and so that a desktop without a tray is told apart.
#pragma once

#include <QIcon>
#include <QString>
#include <functional>
#include <memory>

namespace objara {

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // False on desktops without a system tray; the icon is then never seen.
  virtual bool Available() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  virtual void SetIcon(const QIcon& icon) = 0;
  virtual void SetToolTip(const QString& text) = 0;

  // The icon clicked or "&Show" chosen; "E&xit" chosen.
  std::function<void()> OnShow;
  std::function<void()> OnExit;
};

// QSystemTrayIcon with the pop-up menu "&Show", a separator and "E&xit".
std::unique_ptr<TrayIcon> MakeSystemTrayIcon();

}  // namespace objara
