// The platform tests run without a QApplication of their own main(); the Qt ones make it here.
#pragma once

#include <QApplication>
#include <QtGlobal>

namespace platform_testing {

inline void EnsureApplication() {
  if (!qApp) {
    // The dialogs are answered from inside their own event loop, which a native dialog of a
    // desktop session would not offer.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
}

}  // namespace platform_testing
