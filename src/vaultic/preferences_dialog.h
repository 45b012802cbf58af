// The "Preferences" dialog: the game folders, the outside programs, the default extraction
// folder and the file-panel masks of the four archive kinds. One dialog lives for the whole
// run and is shown without being modal; "OK" changes the settings in memory only (the main
// window writes them when it closes), "Restore default settings" writes the defaults at once.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vaultic/settings.h"

class QLineEdit;

namespace platform {
class Dialogs;
}

namespace vaultic {

// What the dialog asks of the main window.
struct PreferencesHooks {
  // "OK" shows the entry list's "Open" command again.
  std::function<void()> show_open_item;
  // Writes the defaults into the registry and reloads them into the settings; the failure,
  // if any.
  std::function<std::optional<std::string>()> restore_defaults;
};

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  TForm2(Settings& SetIn, platform::Dialogs& dialogs, PreferencesHooks hooks,
         QWidget* parent = nullptr);

  // Each edit := its setting.
  void FormShow();
  // "OK": each setting := its edit's text; the list's "Open" command shows; the dialog closes.
  void SpeedButton1Click();
  // "Cancel": the dialog closes, the settings stay as they were.
  void SpeedButton2Click();
  // Another window of the program became active: as "Cancel".
  void FormDeactivate();
  // Browse for a program.
  void BitBtn1Click();
  void BitBtn8Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  // Browse for a game folder.
  void BitBtn6Click();
  void BitBtn7Click();
  // Browse for the extraction folder.
  void BitBtn9Click();
  // "Restore default settings".
  void Button1Click();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Field {
    QLineEdit* edit;
    std::string Settings::*setting;
  };
  void ChooseProgram(QLineEdit* edit, const char* title);
  void ChooseGameFolder(QLineEdit* edit, const char* caption, const char* program,
                        const char* not_found);
  QLineEdit* Edit(const char* name) const;

  Settings& SetIn_;
  platform::Dialogs& dialogs_;
  PreferencesHooks hooks_;
  std::vector<Field> fields_;
  // While a file or folder dialog of our own is up, losing the focus to it is no "Cancel".
  bool browsing_ = false;
};

}  // namespace vaultic
