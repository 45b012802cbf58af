#include <QWidget>

#include "cartivo/help/help_form.h"

namespace cartivo {

namespace {

// Client areas of the two designs: the window sizes less the frame and the caption.
const HelpFormDesign kCartivoDesign = {"Form3",         "TForm3",
                                       "Cartivo Help",  "Cartivo Help Form",
                                       QSize(468, 449), QRect(4, 4, 460, 407),
                                       QPoint(186, 416)};
const HelpFormDesign kObjaraDesign = {"Form2",         "TForm2",
                                      "Objara Help",   "Objara Help Form",
                                      QSize(473, 512), QRect(4, 4, 465, 470),
                                      QPoint(189, 479)};

}  // namespace

bool TForm3::HelpInRussian = false;
bool TForm2::HelpInRussian = false;

TForm3::TForm3(QWidget* main_window, std::string program_folder)
    : THelpForm(main_window, kCartivoDesign, std::move(program_folder), HelpInRussian) {}

TForm2::TForm2(QWidget* main_window, std::string program_folder,
               std::function<bool()> tray_icon_ticked)
    : THelpForm(main_window, kObjaraDesign, std::move(program_folder), HelpInRussian),
      tray_icon_ticked_(std::move(tray_icon_ticked)) {}

bool TForm2::SysCommand(int command) {
  if ((command == SC_MINIMIZE || command == SC_RESTORE) && tray_icon_ticked_ &&
      tray_icon_ticked_()) {
    // The program lives in its tray icon: both windows go out of sight or come back.
    const bool show = command == SC_RESTORE;
    QWidget* main = parentWidget();
    WithoutCommands([&] {
      setWindowState(windowState() & ~Qt::WindowMinimized);
      if (main) main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
      setVisible(show);
      if (main) main->setVisible(show);
    });
    return true;
  }
  return THelpForm::SysCommand(command);
}

}  // namespace cartivo
