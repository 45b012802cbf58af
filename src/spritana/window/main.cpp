// Spritana: the sprite builder. Builds a DEF sprite from a list of BMP frames.
#include <QApplication>
#include <exception>
#include <iostream>

#include "platform/qt_dialogs.h"
#include "spritana/window/spritana_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  try {
    platform::QtDialogs dialogs;
    spritana::TForm1 form(dialogs);
    dialogs.set_parent(&form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    std::cerr << "Spritana: " << e.what() << "\n";
    return 1;
  }
}
