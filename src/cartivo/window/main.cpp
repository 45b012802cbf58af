// Cartivo: the map reshaper.
#include <QApplication>
#include <exception>
#include <filesystem>
#include <iostream>

#include "cartivo/game_folder.h"
#include "cartivo/gzip_tool.h"
#include "cartivo/window/main_form.h"
#include "platform/qt_dialogs.h"
#include "platform/registry.h"
#include "platform/wine_registry.h"
#include "qz/program_folder.h"

namespace {

// The open dialog's first folder; a store that cannot be read gives none.
std::string GameMapsFolder() {
  try {
    platform::Registry store;
    // Any std::exception here gives an empty folder, so the program still starts.
    return cartivo::MapsFolder(store, platform::WinePrefix());
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    QApplication app(argc, argv);
    app.setApplicationName("Cartivo");
    platform::QtDialogs dialogs;
    const std::string folder = qz::ProgramFolder();
    // The form keeps these services for its whole life: dialogs, program folder, gzip path, maps
    // folder and random source.
    cartivo::TForm1 form({dialogs, folder, cartivo::FindGzip(folder), GameMapsFolder(),
                          cartivo::MapRandomFromClock()});
    // Set only after the form exists, since the form is constructed with the dialogs already among
    // its services.
    dialogs.set_parent(&form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    std::cerr << "Cartivo: " << e.what() << '\n';
    return 1;
  }
}
