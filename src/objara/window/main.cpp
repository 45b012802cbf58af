// Objara: the object-template editor.
#include <QApplication>
#include <exception>
#include <filesystem>
#include <iostream>

#include "objara/qt_clipboard.h"
#include "objara/settings_file.h"
#include "objara/window/main_form.h"
#include "objara/window/start_show.h"
#include "objara/window/tray_icon.h"
#include "platform/qt_dialogs.h"
#include "qz/qt_message_text.h"

int main(int argc, char** argv) {
  try {
    // The QApplication must exist before any widget. The objects below are destroyed in reverse
    // order, so the form goes before the services it uses.
    QApplication app(argc, argv);
    app.setApplicationName("Objara");
    platform::QtDialogs dialogs;
    objara::QtClipboard clipboard;
    const auto tray = objara::MakeSystemTrayIcon();
    const objara::EnvironmentStartShow startShow;
    // The game's lists are read from "Data" in the folder the program was started in.
    std::error_code error;
    // If the current folder cannot be found, "." is used instead.
    std::filesystem::path listsFolder = std::filesystem::current_path(error);
    if (error) listsFolder = ".";
    objara::TForm1 form({dialogs, qz::ShowMessageText, clipboard, *tray,
                         QCoreApplication::applicationDirPath().toStdString(), listsFolder,
                         objara::SettingsFilePath(), objara::CommandLineObjectFile(argc, argv)});
    // The form is given the dialogs before it exists as a parent. The dialogs get the form as
    // their parent only afterwards.
    dialogs.set_parent(&form);
    form.Start(startShow.ShowCommandAtStart());
    return app.exec();
  } catch (const std::exception& e) {
    std::cerr << "Objara: " << e.what() << '\n';
    return 1;
  }
}
