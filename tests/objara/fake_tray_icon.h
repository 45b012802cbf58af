// A tray icon in memory, present or absent as a test sets it.
#pragma once

#include "objara/window/tray_icon.h"

namespace objara::testing {

class FakeTrayIcon : public TrayIcon {
 public:
  explicit FakeTrayIcon(bool available) : available_(available) {}
  bool Available() const override { return available_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  bool Visible() const override { return visible_; }
  void SetIcon(const QIcon& value) override { icon = value; }
  void SetToolTip(const QString& text) override { toolTip = text; }

  QString toolTip;
  QIcon icon;

 private:
  bool available_;
  bool visible_ = false;
};

}  // namespace objara::testing
