// A program folder with the help files a test asks for, a main window, and the help windows'
// language choice reset, for the help window tests.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <fstream>
#include <memory>
#include <string>

#include "cartivo/help/help_form.h"
#include "scratch_folder.h"

namespace cartivo::test {

// "Привет" and "Hello" as the help files hold them, and as the window shows them.
inline constexpr const char kRussianBytes[] = "\xCF\xF0\xE8\xE2\xE5\xF2\r\n";
inline constexpr const char* kRussianText = "Привет\n";
inline constexpr const char* kEnglishText = "Hello\n";

class HelpSheet {
 public:
  HelpSheet() {
    TForm3::HelpInRussian = false;
    TForm2::HelpInRussian = false;
    main.resize(200, 100);
  }
  ~HelpSheet() {
    TForm3::HelpInRussian = false;
    TForm2::HelpInRussian = false;
  }

  std::string Folder() const { return folder_.path().string() + "/"; }
  void Write(bool english, bool russian) {
    if (english) std::ofstream(folder_ / kHelpFileName, std::ios::binary) << "Hello\r\n";
    if (russian) std::ofstream(folder_ / kHelpFileNameRussian, std::ios::binary) << kRussianBytes;
  }
  void Remove() {
    std::filesystem::remove(folder_ / kHelpFileName);
    std::filesystem::remove(folder_ / kHelpFileNameRussian);
  }

  // Shows a help window the way the main window does, and waits until it is on screen.
  template <typename Form, typename... Args>
  Form* Open(Args&&... args) {
    auto* form = new Form(&main, Folder(), std::forward<Args>(args)...);
    form->show();
    if (!QTest::qWaitForWindowExposed(form)) return nullptr;
    return form;
  }
  // Lets deferred deletions run (a closed window frees itself that way).
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  QWidget main;

 private:
  qz_test::ScratchFolder folder_;
};

}  // namespace cartivo::test
