// Vaultic2: the archive editor. Opens the archive named by its first argument.
#include <QApplication>
#include <exception>
#include <iostream>

#include "platform/qt_dialogs.h"
#include "platform/registry.h"
#include "vaultic/vaultic_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vaultic2");
  QApplication::setApplicationDisplayName("Vaultic2");
  // Any std::exception thrown while building the registry, dialogs or window, or out of the event
  // loop, ends the program with its message on stderr and code 1.
  try {
    platform::Registry registry;
    platform::QtDialogs dialogs;
    vaultic::TVaultic Vaultic(dialogs, registry, vaultic::DefaultStartOptions(argc, argv));
    // The window is built with the dialogs, so they get it as parent only afterwards.
    dialogs.set_parent(&Vaultic);
    Vaultic.show();
    return app.exec();
  } catch (const std::exception& e) {
    std::cerr << "Vaultic2: " << e.what() << "\n";
    return 1;
  }
}
