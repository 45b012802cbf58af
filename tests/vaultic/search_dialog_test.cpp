// The "Search File" dialog driven from the main window: the pattern typed and sent with
// Enter, the results, and their commands.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <cstdlib>
#include <fstream>

#include "vaultic/launcher/launcher.h"

#include "formats/h4r_fixture.h"
#include "modal_dialog.h"
#include "panel_drag.h"
#include "support/picture_fixture.h"
#include "vaultic/search/search_dialog.h"
#include "window_fixture.h"

namespace {

using vaultic::TSrch;
using Bytes = std::vector<std::uint8_t>;

class SearchDialogTest : public vaultic_test::WindowTest {
 protected:
  static QTableWidget* Results(TSrch& s) { return s.findChild<QTableWidget*>("LV1"); }
  // Each result as its name and size.
  static QStringList Shown(TSrch& s) {
    QStringList out;
    for (int r = 0; r < Results(s)->rowCount(); ++r)
      out << Results(s)->item(r, 0)->text() + "|" + Results(s)->item(r, 1)->text();
    return out;
  }
  // Lets the window's launched programs end (20 s at the most); false if one still runs.
  static bool WaitForLaunchedPrograms(vaultic::TVaultic& w) {
    QElapsedTimer clock;
    clock.start();
    while (w.Launcher()->running() != 0 && clock.elapsed() < 20000) {
      QApplication::processEvents();
      QThread::msleep(5);
    }
    return w.Launcher()->running() == 0;
  }
  // Types the pattern and presses Enter in it.
  static void Find(TSrch& s, const QString& pattern) {
    auto* edit = s.findChild<QLineEdit*>("Edit1");
    edit->clear();
    QTest::keyClicks(edit, pattern);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  static void SelectResults(TSrch& s, const std::vector<int>& rows) {
    Results(s)->clearSelection();
    for (int r : rows)
      Results(s)->selectionModel()->select(Results(s)->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!rows.empty()) Results(s)->setCurrentCell(rows.front(), 0, QItemSelectionModel::NoUpdate);
  }
  static QAction* Command(TSrch& s, const char* name) {
    return s.findChild<QMenu*>("PopupMenu1")->findChild<QAction*>(name);
  }
  void Search(vaultic::TVaultic& w, std::function<void(TSrch&)> steps) {
    vaultic_test::WhenShown<TSrch>(std::move(steps));
    w.findChild<QAction*>("SearchFile1")->trigger();
  }
  std::filesystem::path Out() { return dir / "out"; }
};

TEST_F(SearchDialogTest, FindExtractDeleteAndGoto) {
  const Bytes picture =
      fixtures::MakePcx(6, 3, 2, fixtures::Pattern(6, 3), fixtures::Pattern(768, 5));
  auto w = StartOn({{"ADVMAP.PCX", picture},
                    {"TWIN.TXT", {'1'}},
                    {"TWIN.TXT", {'2', '2'}},
                    {"HERO.DEF", {7}},
                    {"NOTES.TXT", {'n', 'n', 'n'}}});
  w->SetIn().ExtractPath = Out().string() + "/";
  bool ran = false;
  Search(*w, [&](TSrch& s) {
    ran = true;
    EXPECT_EQ(s.windowTitle(), "Search File");
    EXPECT_EQ(s.findChild<QComboBox*>("CB1")->currentText(), "All Types");
    EXPECT_EQ(s.findChild<QComboBox*>("CB2")->currentText(), "");

    // Patterns are matched in lower case against names in lower case.
    Find(s, "*.TxT");
    EXPECT_EQ(Shown(s), QStringList({"TWIN.TXT|1", "TWIN.TXT|2", "NOTES.TXT|3"}));
    // A further search adds to the list until "Clear Raport".
    Find(s, "adv*");
    EXPECT_EQ(Shown(s).size(), 4);
    EXPECT_EQ(s.findChild<QProgressBar*>("PB")->value(), 0);
    if (const char* shots = std::getenv("VAULTIC_SCREENSHOT_DIR"))
      s.grab().save(QString::fromUtf8(shots) + "/search_dialog.png");
    QTest::mouseClick(s.findChild<QPushButton*>("Button3"), Qt::LeftButton);
    EXPECT_TRUE(Shown(s).isEmpty());
    Find(s, "*.txt");

    // Each result is its own record: the second TWIN.TXT gives the second one's bytes.
    SelectResults(s, {1});
    Command(s, "Extract1")->trigger();
    EXPECT_EQ(fixtures::ReadFile(Out() / "TWIN.TXT"), (Bytes{'2', '2'}));
    dialogs.QueuePath(dir / "chosen");
    std::filesystem::create_directories(dir / "chosen");
    SelectResults(s, {0, 2});
    Command(s, "ExtractTo1")->trigger();
    EXPECT_EQ(fixtures::ReadFile(dir / "chosen" / "TWIN.TXT"), (Bytes{'1'}));
    EXPECT_EQ(fixtures::ReadFile(dir / "chosen" / "NOTES.TXT"), (Bytes{'n', 'n', 'n'}));
    EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();

    // Deleting the second TWIN.TXT marks that record, and takes its row from the window.
    SelectResults(s, {1});
    dialogs.QueueAnswer(platform::idYes);
    Command(s, "Delete1")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "Delete this file? - TWIN.TXT");
    EXPECT_EQ(dialogs.shown()[1].caption, "Warning");
    EXPECT_EQ(w->archive().table[2].state, formats::FileState::fsDeleted);
    EXPECT_EQ(w->archive().table[1].name, "TWIN.TXT");
    EXPECT_EQ(Shown(s), QStringList({"TWIN.TXT|1", "NOTES.TXT|3"}));
    EXPECT_EQ(Rows(List(*w)),
              QStringList({"ADVMAP.PCX:4", "TWIN.TXT:10", "HERO.DEF:7", "NOTES.TXT:10"}));
    EXPECT_TRUE(w->findChild<QToolButton*>("ToolButton2")->isEnabled());

    // "Goto File" selects the result's row in the window and closes the dialog.
    SelectResults(s, {1});
    Command(s, "GotoFile1")->trigger();
    EXPECT_FALSE(s.isVisible());
  });
  ASSERT_TRUE(ran);
  EXPECT_EQ(List(*w)->currentRow(), 3);
  EXPECT_TRUE(List(*w)->item(3)->isSelected());
  EXPECT_FALSE(w->busy());
}

TEST_F(SearchDialogTest, OpenHandsTheResultsOwnRecordToItsProgram) {
  auto w = StartOn({{"TWIN.TXT", {'1'}}, {"TWIN.TXT", {'2', '2'}}});
  const auto editor = dir / "editor";
  std::ofstream(editor) << "#!/bin/sh\ncat \"$1\" > '" << (dir / "seen").string() << "'\n";
  ::chmod(editor.c_str(), 0755);
  w->SetIn().VersatPath = editor.string();
  Search(*w, [&](TSrch& s) {
    ASSERT_TRUE(Command(s, "Open1")->isEnabled());
    Find(s, "twin*");
    SelectResults(s, {1});
    Command(s, "Open1")->trigger();
    s.close();
  });
  ASSERT_TRUE(WaitForLaunchedPrograms(*w));
  EXPECT_EQ(fixtures::ReadFile(dir / "seen"), (Bytes{'2', '2'}));
  EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();
}

TEST_F(SearchDialogTest, MessagesOfTheDialogAndTheCommand) {
  auto empty = StartOn({}, "empty.lod");
  empty->findChild<QAction*>("SearchFile1")->trigger();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "Can`t found any files");
  EXPECT_EQ(dialogs.shown()[0].caption, "Message");

  dialogs.Clear();
  auto w = StartOn({{"A.TXT", {'a'}}});
  Search(*w, [&](TSrch& s) {
    QTest::keyClick(s.findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
    Command(s, "Extract1")->trigger();
    Command(s, "ExtractTo1")->trigger();
    Command(s, "Delete1")->trigger();
    const std::vector<std::string> expected = {
        "Please enter text for search", "Before extract file, you must selected it",
        "Before extract file, you must selected it", "Before delete file, you must selected it"};
    EXPECT_EQ(dialogs.texts(), expected);
    // A size typed into the size box is none of its items: nothing is found.
    s.findChild<QComboBox*>("CB2")->setEditText("12");
    Find(s, "*");
    EXPECT_TRUE(Shown(s).isEmpty());
    s.findChild<QComboBox*>("CB2")->setCurrentIndex(1);  // "More than"
    s.findChild<QSpinBox*>("SE")->setValue(0);
    Find(s, "*");
    EXPECT_EQ(Shown(s), QStringList({"A.TXT|1"}));
  });
}

TEST_F(SearchDialogTest, AfterCloseTheSearchFindsNothing) {
  auto w = StartOn({{"A.TXT", {'a'}}});
  w->findChild<QAction*>("Close1")->trigger();
  bool ran = false;
  Search(*w, [&](TSrch& s) {
    ran = true;
    Find(s, "*");
    EXPECT_TRUE(Shown(s).isEmpty());
  });
  EXPECT_TRUE(ran);
}

// In a generation IV archive "Goto File" (a double click on the result) goes to the entry's
// folder in the tree the archive's names built: the first node of the folder's name whose
// parent has the parent folder's name. That folder is listed and becomes the one new files go
// into, so a file dropped on the list next lands beside the entry.
TEST_F(SearchDialogTest, GotoListsTheFolderOfAGenerationFourEntryForTheNextDrop) {
  const auto path = dir / "data.h4r";
  fixtures::WriteFile(path,
                      fixtures::BuildH4r({fixtures::PackedEntry("bink.heroes.intro.h4d", {1}),
                                          fixtures::PackedEntry("sound.heroes.knight.h4d", {2}),
                                          fixtures::PackedEntry("sound.heroes.mage.h4d", {3}),
                                          fixtures::PackedEntry("terrain.grass.h4d", {4})}));
  auto w = Start({path.string()});
  w->findChild<QAction*>("Filemanager1")->trigger();  // the panel files are dragged from
  auto* tree = w->findChild<QTreeWidget*>("TV1");
  ASSERT_EQ(tree->topLevelItemCount(), 3);  // bink, sound, terrain
  QTreeWidgetItem* heroes = tree->topLevelItem(1)->child(0);
  ASSERT_EQ(heroes->text(0), "heroes");
  ASSERT_EQ(w->Tree().CurrentFolderPath(), "bink.");
  Search(*w, [&](TSrch& s) {
    Find(s, "*knight*");
    ASSERT_EQ(Shown(s), QStringList({"sound.heroes.knight.h4d|1"}));
    QWidget* rows = Results(s)->viewport();
    const QPoint at = Results(s)->visualItemRect(Results(s)->item(0, 0)).center();
    QTest::mouseClick(rows, Qt::LeftButton, {}, at);
    QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
    EXPECT_FALSE(s.isVisible());
  });
  EXPECT_EQ(tree->currentItem(), heroes);
  EXPECT_EQ(w->Tree().CurrentFolderPath(), "sound.heroes.");
  EXPECT_EQ(Rows(List(*w)), QStringList({"knight:5", "mage:5"}));

  const auto lich = dir / "drop" / "Lich.wav";
  std::filesystem::create_directories(lich.parent_path());
  fixtures::WriteFile(lich, {'x'});
  const auto mime = vaultic_test::StartPanelDrag(*w, lich);
  ASSERT_TRUE(mime);
  EXPECT_TRUE(vaultic_test::DragAndDrop(List(*w)->viewport(), mime.get()));
  EXPECT_EQ(w->archive().table.back().name, "sound.heroes.lich.h4d");
  EXPECT_EQ(Rows(List(*w)), QStringList({"knight:5", "mage:5", "lich:5"}));
}

// Results kept unpacked in an H4R archive are written by "Extract" as by "Extract All" (a
// table under ".txt", a raw bitmap as BMP), and "Open" hands the written table to its editor.
TEST_F(SearchDialogTest, StoredH4rResultsAreExtractedAndOpened) {
  const Bytes text = {'k', '\t', 'v'};
  const auto path = dir / "data.h4r";
  fixtures::WriteFile(path, fixtures::StoredTableAndRawBitmapH4r(text));
  auto w = Start({path.string()});
  w->SetIn().ExtractPath = Out().string() + "/";
  const auto editor = dir / "editor";
  std::ofstream(editor) << "#!/bin/sh\ncat \"$1\" > '" << (dir / "seen").string() << "'\n";
  ::chmod(editor.c_str(), 0755);
  w->SetIn().VersatPath = editor.string();
  bool ran = false;
  Search(*w, [&](TSrch& s) {
    ran = true;
    Find(s, "*");
    ASSERT_EQ(Shown(s).size(), 2);
    SelectResults(s, {0, 1});
    Command(s, "Extract1")->trigger();
    EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();
    EXPECT_EQ(fixtures::ReadFile(Out() / "strings.names.txt"), text);
    const Bytes bmp = fixtures::ReadFile(Out() / "bitmap_raw.flag.bmp");
    ASSERT_EQ(bmp.size(), 54u + 8);
    EXPECT_EQ(Bytes(bmp.begin() + 54, bmp.begin() + 60), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Out()), {}), 2);

    SelectResults(s, {0});
    Command(s, "Open1")->trigger();
    s.close();
  });
  ASSERT_TRUE(ran);
  ASSERT_TRUE(WaitForLaunchedPrograms(*w));
  EXPECT_EQ(fixtures::ReadFile(dir / "seen"), text);
  EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();
}

// A focused button takes Return and Enter as a click, as it takes Space.
TEST_F(SearchDialogTest, ReturnOnAFocusedButtonClicksIt) {
  struct Case {
    const char* button;
    Qt::Key key;
    int results;  // after the key, of the one found before it
    bool open;
  };
  const Case cases[] = {
      {"Button1", Qt::Key_Return, 3, true},   // "Find" adds the typed pattern's two
      {"Button1", Qt::Key_Enter, 3, true},    //
      {"Button3", Qt::Key_Return, 0, true},   // "Clear Raport"
      {"Button2", Qt::Key_Return, 0, false},  // "Close"
  };
  auto w = StartOn({{"A.TXT", {'a'}}, {"B.TXT", {'b'}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.key == Qt::Key_Enter ? " Enter" : " Return"));
    bool ran = false;
    Search(*w, [&](TSrch& s) {
      ran = true;
      QApplication::setActiveWindow(&s);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
      Find(s, "a*");
      ASSERT_EQ(Shown(s).size(), 1);
      s.findChild<QLineEdit*>("Edit1")->setText("*.txt");
      auto* button = s.findChild<QPushButton*>(c.button);
      button->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), button);
      QTest::keyClick(button, c.key);
      EXPECT_EQ(Shown(s).size(), c.results);
      EXPECT_EQ(s.isVisible(), c.open);
      EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();
    });
    ASSERT_TRUE(ran);
  }
}

}  // namespace
