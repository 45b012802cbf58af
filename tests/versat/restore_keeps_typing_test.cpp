// The editor's dialogs under a window manager's minimise and restore: what the user typed
// stays, and each opening of a dialog fills it again from the settings.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>

#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "support/lod_fixture.h"
#include "support/window_manager.h"
#include "versat/versat_window.h"

namespace {

// A dialog of the editor and what the user does in it.
struct Form {
  const char* command;  // the menu command that opens it
  const char* name;
  const char* cancel;  // the button that closes it without a change
  std::function<void(QWidget&)> type;
  // The fields in question, as one text.
  std::function<std::string(QWidget&)> read;
  std::string opened;  // as each opening fills them from the settings
  std::string typed;
};

std::string ComboTexts(QWidget& form) {
  return (form.findChild<QComboBox*>("CB1")->currentText() + "|" +
          form.findChild<QComboBox*>("CB2")->currentText())
      .toStdString();
}

std::string PathAndSaveAs(QWidget& form) {
  int checked = -1;
  for (int i = 0; i < 3; ++i)
    if (form.findChild<QRadioButton*>(QString("RG1Item%1").arg(i))->isChecked()) checked = i;
  return form.findChild<QLineEdit*>("Edit1")->text().toStdString() + "|" + std::to_string(checked);
}

const Form kForms[] = {
    {"Replace1", "Replace", "Button3",
     [](QWidget& f) {
       QTest::keyClicks(f.findChild<QComboBox*>("CB1")->lineEdit(), "alpha");
       QTest::keyClicks(f.findChild<QComboBox*>("CB2")->lineEdit(), "gamma");
     },
     ComboTexts, "|", "alpha|gamma"},
    {"Preference1", "Preference", "SpeedButton2",
     [](QWidget& f) {
       auto* path = f.findChild<QLineEdit*>("Edit1");
       path->selectAll();
       QTest::keyClicks(path, "/tables");
       QTest::mouseClick(f.findChild<QRadioButton*>("RG1Item2"), Qt::LeftButton);
     },
     PathAndSaveAs, "./|0", "/tables|2"},
};

TEST(RestoreKeepsTypingTest, ARestoreKeepsWhatWasTypedAndEachOpeningFillsTheDialogAgain) {
  fixtures::TempDir dir;
  platform::ScriptedDialogs dialogs;
  platform::Registry registry{dir.path() / "registry"};
  versat::TVersator w(dialogs, registry, {});
  w.show();
  QApplication::processEvents();

  for (const Form& f : kForms) {
    SCOPED_TRACE(f.name);
    w.findChild<QAction*>(f.command)->trigger();
    auto* form = w.findChild<QWidget*>(f.name);
    ASSERT_TRUE(form && form->isVisible());
    EXPECT_EQ(f.read(*form), f.opened);
    f.type(*form);
    ASSERT_EQ(f.read(*form), f.typed);

    const auto reshown = test_support::MinimiseAndRestoreProgram();
    ASSERT_TRUE(reshown.contains(form));  // the window system showed the dialog again
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(f.read(*form), f.typed);

    QTest::mouseClick(form->findChild<QAbstractButton*>(f.cancel), Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    w.findChild<QAction*>(f.command)->trigger();
    EXPECT_EQ(f.read(*form), f.opened);
    form->close();
  }
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
}

}  // namespace
