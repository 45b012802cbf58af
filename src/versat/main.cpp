// Versat: the text-table editor. Opens the table named by its first arguments.
#include <QApplication>
#include <exception>
#include <iostream>

#include "platform/qt_dialogs.h"
#include "platform/registry.h"
#include "versat/versat_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  try {
    platform::Registry registry;
    platform::QtDialogs dialogs;
    // Skips the program name when it is present and passes the remaining arguments on.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    versat::TVersator Versator(dialogs, registry, std::move(args));
    dialogs.set_parent(&Versator);
    Versator.show();
    return app.exec();
  } catch (const std::exception& e) {
    std::cerr << "Versat: " << e.what() << "\n";
    return 1;
  }
}
