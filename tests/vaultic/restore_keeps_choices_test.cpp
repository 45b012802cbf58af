// The archive editor's dialogs under a window manager's minimise and restore: what the user
// typed or chose stays, and each opening of a dialog fills it again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest/QTest>
#include <functional>
#include <string>

#include "modal_dialog.h"
#include "support/window_manager.h"
#include "window_fixture.h"

namespace {

class RestoreKeepsChoicesTest : public vaultic_test::WindowTest {
 protected:
  // A dialog of the editor and what the user does in it.
  struct Form {
    const char* command;  // the menu command that opens it
    const char* name;
    bool modal;
    const char* cancel;  // the button that closes it without a change
    std::function<void(QWidget&)> change;
    std::function<std::string(QWidget&)> read;  // the field in question
    std::string opened;                         // as each opening fills it
    std::string changed;
  };

  // Opens the form with its command and runs steps on it once it is up.
  static void WithForm(vaultic::TVaultic& w, const Form& f,
                       const std::function<void(QWidget&)>& steps) {
    if (f.modal) {
      vaultic_test::WhenShown<QDialog>([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), f.name);
        steps(d);
      });
      w.findChild<QAction*>(f.command)->trigger();
      return;
    }
    w.findChild<QAction*>(f.command)->trigger();
    QApplication::processEvents();
    auto* form = w.findChild<QWidget*>(f.name);
    ASSERT_TRUE(form && form->isVisible());
    steps(*form);
    if (form->isVisible()) form->close();
  }
};

TEST_F(RestoreKeepsChoicesTest, ARestoreKeepsWhatWasChosenAndEachOpeningFillsTheDialogAgain) {
  auto w = StartOn({{"NOTES.TXT", {'n'}}, {"HERO.DEF", {7, 7}}});
  w->SetIn().SndMask = "*.wav";
  w->SetIn().ExtractPath = (dir.path() / "setting").string() + "/";
  const Form forms[] = {
      {"Preference1", "Form2", false, "SpeedButton2",
       [](QWidget& f) {
         f.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(3);  // "File Filters"
         auto* snd = f.findChild<QLineEdit*>("Edit12");
         snd->selectAll();
         QTest::keyClicks(snd, "*.xyz");
       },
       [](QWidget& f) { return f.findChild<QLineEdit*>("Edit12")->text().toStdString(); }, "*.wav",
       "*.xyz"},
      {"SearchFile1", "Srch", true, "Button2",
       [](QWidget& f) { f.findChild<QComboBox*>("CB2")->setCurrentIndex(1); },
       [](QWidget& f) { return f.findChild<QComboBox*>("CB2")->currentText().toStdString(); }, "",
       "More than"},
      {"SaveAllFiles1", "Form1", true, "Button2",
       [this](QWidget& f) {
         dialogs.QueuePath(dir.path() / "out");
         QTest::mouseClick(f.findChild<QAbstractButton*>("BitBtn1"), Qt::LeftButton);
       },
       [](QWidget& f) { return f.findChild<QLineEdit*>("Edit1")->text().toStdString(); },
       w->SetIn().ExtractPath, (dir.path() / "out").string() + "/"},
  };

  for (const Form& f : forms) {
    SCOPED_TRACE(f.command);
    bool seen = false;
    WithForm(*w, f, [&](QWidget& form) {
      seen = true;
      EXPECT_EQ(f.read(form), f.opened);
      f.change(form);
      ASSERT_EQ(f.read(form), f.changed);

      const auto reshown = test_support::MinimiseAndRestoreProgram();
      ASSERT_TRUE(reshown.contains(&form));  // the window system showed the dialog again
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(f.read(form), f.changed);
      QTest::mouseClick(form.findChild<QAbstractButton*>(f.cancel), Qt::LeftButton);
      EXPECT_FALSE(form.isVisible());
    });
    ASSERT_TRUE(seen);
    WithForm(*w, f, [&](QWidget& form) { EXPECT_EQ(f.read(form), f.opened); });
  }
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
}

}  // namespace
