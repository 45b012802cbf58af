// "Extract All" and "Extract Folder" driven from the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <set>

#include "formats/h4r_fixture.h"
#include "modal_dialog.h"
#include "vaultic/extract_dialogs/extract_dialogs.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using vaultic::TExtrFolder;
using vaultic::TForm1;

// Fixture shared by the dialog tests. It uses the window fixture's folder "dir", the "dialogs"
// recorder and queued answers, and Start/StartOn to open the main window.
class ExtractDialogsTest : public vaultic_test::WindowTest {
 protected:
  // Reads the text of the label with that object name. The label must exist, because findChild
  // returns null when no child has the name.
  static QString Text(QWidget& d, const char* label) { return d.findChild<QLabel*>(label)->text(); }
  static void Begin(QWidget& d) {
    // Button1 is the dialog's start button, which the test comments call "Begin Extract". Clicking
    // it runs the extraction and, on the paths tested here, closes the dialog.
    QTest::mouseClick(d.findChild<QPushButton*>("Button1"), Qt::LeftButton);
  }
  // Lists every regular file below folder by its path relative to folder. A folder that was never
  // created gives an empty set, so a test can assert that nothing was written without the folder
  // having to exist.
  std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      if (e.is_regular_file()) out.insert(fs::relative(e.path(), folder).string());
    return out;
  }
  // Builds an H4R with two packed records under the dotted folder "sound.heroes." and one stored
  // record under "strings.". The window is then started with the archive's path as its argument,
  // so it opens the archive at start.
  std::unique_ptr<vaultic::TVaultic> StartOnH4r() {
    const auto path = dir / "data.h4r";
    fixtures::WriteFile(path, fixtures::BuildH4r({
                                  fixtures::PackedEntry("sound.heroes.knight.h4d", {'k'}),
                                  fixtures::PackedEntry("sound.heroes.mage.h4d", {'m', 'm'}),
                                  fixtures::StoredEntry("strings.names.h4d", {'s'}),
                              }));
    return Start({path.string()});
  }
  // Target folder for the runs. Only an extraction creates it, and the tests remove it between
  // runs.
  fs::path Out() { return dir / "out"; }
};

// Each of the three entry points, the Extract All action, the tool button and the tree pop-up's
// Extract Folder, shows the same message when no archive is open. None of them opens a dialog.
TEST_F(ExtractDialogsTest, NoArchiveNoDialog) {
  auto w = Start();
  w->findChild<QAction*>("SaveAllFiles1")->trigger();
  w->findChild<QToolButton*>("ToolButton3")->click();
  w->findChild<QMenu*>("PopupMenu1")->findChild<QAction*>("ExtractFolder1")->trigger();
  // ASSERT rather than EXPECT, so the loop below checks exactly three messages.
  ASSERT_EQ(dialogs.shown().size(), 3u);
  for (const auto& s : dialogs.shown()) {
    EXPECT_EQ(s.text, "Before extract, PLEASE OPEN RESOURCE FILE!");
    EXPECT_EQ(s.caption, "Action");
  }
}

TEST_F(ExtractDialogsTest, ExtractAllOfALod) {
  auto w = StartOn({{"NOTES.TXT", {'n'}}, {"HERO.DEF", {7, 7}}});
  bool ran = false;
  // With no extraction folder set, the home folder is offered.
  vaultic_test::WhenShown<TForm1>([&](TForm1& d) {
    // Set inside the handler so that the ASSERT after the click proves the dialog was really
    // shown.
    ran = true;
    EXPECT_EQ(d.windowTitle(), "Extract All");
    EXPECT_EQ(d.findChild<QLineEdit*>("Edit1")->text(), QDir::homePath() + "/");
    // The naming group stays disabled for a LOD; the H4R test shows it enabled.
    EXPECT_FALSE(d.findChild<QGroupBox*>("RG1")->isEnabled());
    EXPECT_EQ(Text(d, "Label4"), "2");
    // The two records hold 3 bytes in all, which rounds to 0.00Mb.
    EXPECT_EQ(Text(d, "Label5"), "0.00Mb");
  });
  // An empty extraction setting is what makes the dialog offer the home folder.
  w->SetIn().ExtractPath.clear();
  w->findChild<QToolButton*>("ToolButton3")->click();
  ASSERT_TRUE(ran);

  // The setting ends in a doubled "//". The edit field shows it with a single trailing "/".
  w->SetIn().ExtractPath = (dir / "setting").string() + "//";
  vaultic_test::WhenShown<TForm1>([&](TForm1& d) {
    EXPECT_EQ(d.findChild<QLineEdit*>("Edit1")->text().toStdString(),
              (dir / "setting").string() + "/");
    // The folder button takes the chosen folder; "Begin Extract" writes and closes.
    dialogs.QueuePath(Out());
    // QueuePath answers the folder chooser that BitBtn1 opens. The chooser's caption is then
    // recorded as the last shown dialog.
    QTest::mouseClick(d.findChild<QToolButton*>("BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().back().caption, "Please select path for extract files");
    EXPECT_EQ(d.findChild<QLineEdit*>("Edit1")->text().toStdString(), Out().string() + "/");
    // The run lets the window paint: a timer due at its start fires while it works.
    bool during = false;
    // A zero-delay timer fires only when the event loop runs. Firing inside Begin therefore proves
    // the run processes events, and at that moment the start button is disabled and the bar is
    // still below 100.
    QTimer::singleShot(0, &d, [&] {
      during = !d.findChild<QPushButton*>("Button1")->isEnabled() &&
               d.findChild<QProgressBar*>("Bar")->value() < 100;
    });
    Begin(d);
    EXPECT_TRUE(during);
    // After a completed run the dialog is hidden and the bar stands at 100.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.findChild<QProgressBar*>("Bar")->value(), 100);
  });
  w->findChild<QAction*>("SaveAllFiles1")->trigger();
  EXPECT_EQ(Files(Out()), (std::set<std::string>{"NOTES.TXT", "HERO.DEF"}));
  // The chosen folder replaced the setting, so the setting's folder is never created.
  EXPECT_FALSE(fs::exists(dir / "setting"));
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
}

// Return on the focused folder button chooses a folder, as a click does; it begins no
// extraction.
TEST_F(ExtractDialogsTest, ReturnOnTheFocusedFolderButtonChoosesAFolder) {
  auto w = StartOn({{"NOTES.TXT", {'n'}}});
  w->SetIn().ExtractPath = (dir / "setting").string() + "/";
  bool ran = false;
  vaultic_test::WhenShown<TForm1>([&](TForm1& d) {
    ran = true;
    // The dialog must be the active window before a widget in it can hold keyboard focus. Without
    // that, the key press below would not reach the button.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto* button = d.findChild<QToolButton*>("BitBtn1");
    button->setFocus();
    // Proves that the Return key goes to the folder button and not to a default button of the
    // dialog.
    ASSERT_EQ(QApplication::focusWidget(), button);
    dialogs.QueuePath(Out());
    QTest::keyClick(button, Qt::Key_Return);
    // Only the chooser is shown. No completion message appears, which shows that no extraction
    // ran.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().back().caption, "Please select path for extract files");
    EXPECT_EQ(d.findChild<QLineEdit*>("Edit1")->text().toStdString(), Out().string() + "/");
    // The dialog stays open after choosing a folder, waiting for Begin.
    EXPECT_TRUE(d.isVisible());
  });
  w->findChild<QAction*>("SaveAllFiles1")->trigger();
  ASSERT_TRUE(ran);
  // Neither the chosen folder nor the old setting receives any file.
  EXPECT_TRUE(Files(Out()).empty());
  EXPECT_TRUE(Files(dir / "setting").empty());
}

TEST_F(ExtractDialogsTest, ExtractAllOfAnH4rWithCatalogsAndSimpleNames) {
  auto w = StartOnH4r();
  w->SetIn().ExtractPath = Out().string() + "/";
  vaultic_test::WhenShown<TForm1>([&](TForm1& d) {
    auto* catalogs = d.findChild<QRadioButton*>("RG1Item1");
    auto* simple = d.findChild<QCheckBox*>("CB1");
    // For an H4R the naming group is enabled with RG1Item0 selected. CB1 is enabled only while
    // RG1Item1 is selected, and choosing RG1Item0 again disables it.
    EXPECT_TRUE(d.findChild<QGroupBox*>("RG1")->isEnabled());
    EXPECT_TRUE(d.findChild<QRadioButton*>("RG1Item0")->isChecked());
    EXPECT_FALSE(simple->isEnabled());
    QTest::mouseClick(catalogs, Qt::LeftButton);
    EXPECT_TRUE(simple->isEnabled());
    QTest::mouseClick(d.findChild<QRadioButton*>("RG1Item0"), Qt::LeftButton);
    EXPECT_FALSE(simple->isEnabled());
    QTest::mouseClick(catalogs, Qt::LeftButton);
    QTest::mouseClick(simple, Qt::LeftButton);
    EXPECT_TRUE(simple->isChecked());
    Begin(d);
  });
  // RG1Item1 with CB1 checked yields catalog folders and simple names, each with the extension of
  // its type word.
  w->findChild<QAction*>("SaveAllFiles1")->trigger();
  // The stored table is copied, not left out.
  EXPECT_EQ(Files(Out()), (std::set<std::string>{"sound/heroes/knight.mp3", "sound/heroes/mage.mp3",
                                                 "strings/names.txt"}));
}

// "Extract Folder" of the tree's pop-up takes the selected node's folder; the integrator's
// tree calls ExtractFolderClick with a folder path the same way.
TEST_F(ExtractDialogsTest, ExtractFolderOfTheSelectedNode) {
  auto w = StartOnH4r();
  w->SetIn().ExtractPath = Out().string() + "/";
  auto* tree = w->findChild<QTreeWidget*>("TV1");
  auto* extract = w->findChild<QMenu*>("PopupMenu1")->findChild<QAction*>("ExtractFolder1");
  // Finds the first item with exactly this text at any depth of the tree. value(0) yields null
  // when there is none, which the ASSERTs catch.
  const auto node = [&](const char* text) {
    return tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
  };
  QTreeWidgetItem* heroes = node("heroes");
  ASSERT_TRUE(heroes);
  tree->setCurrentItem(heroes);
  // The queued text answers the new-folder prompt, so the tree gains a folder "empty" that holds
  // no records.
  dialogs.QueueText("empty");
  w->findChild<QAction*>("CreateNewFolder1")->trigger();  // beside heroes
  QTreeWidgetItem* empty = node("empty");
  ASSERT_TRUE(empty);
  // Clearing here makes the size checks below count only the messages of the extraction steps.
  dialogs.Clear();

  // With no current item, Extract Folder shows a message instead of a dialog.
  tree->setCurrentItem(nullptr);
  extract->trigger();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "Please select a folder in the tree first.");

  tree->setCurrentItem(heroes);
  vaultic_test::WhenShown<TExtrFolder>([&](TExtrFolder& d) {
    // The title quotes the selected node's dotted folder prefix.
    EXPECT_EQ(d.windowTitle(), "Extract Folder: \"sound.heroes.\"");
    EXPECT_EQ(Text(d, "Label2"), "Files count in folder:");
    EXPECT_EQ(Text(d, "Label4"), "2");
    Begin(d);
  });
  extract->trigger();
  // The files keep their dotted full names, with each type's extension in place of ".h4d".
  EXPECT_EQ(Files(Out()),
            (std::set<std::string>{"sound.heroes.knight.mp3", "sound.heroes.mage.mp3"}));

  // A folder without records writes nothing and ends like any run.
  fs::remove_all(Out());
  tree->setCurrentItem(empty);
  vaultic_test::WhenShown<TExtrFolder>([&](TExtrFolder& d) {
    // The empty folder counts 0 records, yet its run still ends with the bar at 100.
    EXPECT_EQ(Text(d, "Label4"), "0");
    Begin(d);
    EXPECT_EQ(d.findChild<QProgressBar*>("Bar")->value(), 100);
  });
  extract->trigger();
  EXPECT_TRUE(Files(Out()).empty());
  // Still only the earlier message. The empty run added none.
  EXPECT_EQ(dialogs.shown().size(), 1u);

  // "Cancel" writes nothing.
  vaultic_test::WhenShown<TExtrFolder>([&](TExtrFolder& d) {
    // Button2 closes the dialog without running.
    QTest::mouseClick(d.findChild<QPushButton*>("Button2"), Qt::LeftButton);
  });
  // Direct call with a folder prefix and a type word, the same entry the tree pop-up reaches.
  w->ExtractFolderClick("sound.heroes.", "sound");
  EXPECT_TRUE(Files(Out()).empty());
}

}  // namespace
