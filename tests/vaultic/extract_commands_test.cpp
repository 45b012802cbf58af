// Extraction and "Make" from the main window.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include "common/bytes.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/h4r_fixture.h"
#include "support/picture_fixture.h"
#include "vaultic/editing.h"
#include "window_fixture.h"

namespace {

using formats::FileState;
using vaultic::mrYes;

// A game picture of w x h pixels with its palette.
std::vector<std::uint8_t> GamePicture(std::uint32_t w, std::uint32_t h) {
  return fixtures::MakePcx(w * h, w, h, fixtures::Pattern(w * h, 3), fixtures::Pattern(768, 5));
}

class ExtractCommandsTest : public vaultic_test::WindowTest {
 protected:
  static QToolButton* Button(vaultic::TVaultic& w, const char* name) {
    return w.findChild<QToolButton*>(name);
  }
  std::filesystem::path Out() { return dir / "out"; }
  void ExtractEverything(vaultic::TVaultic& w) {
    w.SetIn().ExtractPath = Out().string() + "/";
    w.findChild<QAction*>("SelectAll1")->trigger();
    Button(w, "SaveSingle")->click();
  }
  static std::size_t Files(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
  }
};

TEST_F(ExtractCommandsTest, PicturesBecomeBmpAndTextsStayAsTheyAre) {
  const std::vector<std::uint8_t> text = {'a', '\t', 'b', '\r', '\n'};
  auto w = StartOn({{"VIEW.PCX", GamePicture(5, 3)}, {"NOTES.TXT", text}, {"HERO.DEF", {7}}});
  w->SetIn().ExtractPath = Out().string() + "/";
  Select(*w, {0, 1});
  Button(*w, "SaveSingle")->click();
  EXPECT_TRUE(dialogs.shown().empty());
  const auto bmp = fixtures::ReadFile(Out() / "VIEW.bmp");
  ASSERT_EQ(bmp.size(), 1078u + 8 * 3);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(fixtures::ReadFile(Out() / "NOTES.TXT"), text);
  EXPECT_EQ(Files(Out()), 2u);
  EXPECT_EQ(w->findChild<QProgressBar*>("PB1")->value(), 0);
  EXPECT_FALSE(w->busy());
  EXPECT_TRUE(w->findChild<QWidget*>("LV1")->isEnabled());

  // "Extract" of the list's pop-up does the same into the same folder.
  Select(*w, {2});
  w->findChild<QAction*>("Copy2")->trigger();
  EXPECT_EQ(fixtures::ReadFile(Out() / "HERO.DEF"), std::vector<std::uint8_t>{7});

  // "ExtractTo" asks for the folder and keeps it for the next time.
  dialogs.QueuePath(dir / "chosen");
  std::filesystem::create_directories(dir / "chosen");
  w->findChild<QAction*>("Paste1")->trigger();
  EXPECT_EQ(fixtures::ReadFile(dir / "chosen" / "HERO.DEF"), std::vector<std::uint8_t>{7});
  EXPECT_EQ(w->ExtractToFolder(), (dir / "chosen").string() + "/");
  dialogs.QueuePath(std::nullopt);
  w->findChild<QAction*>("Paste1")->trigger();
  ASSERT_EQ(dialogs.shown().size(), 2u);
  EXPECT_EQ(dialogs.shown()[1].kind, "target folder");
  EXPECT_EQ(dialogs.shown()[1].text, (dir / "chosen").string() + "/");
}

// Ctrl+S extracts the selected entries wherever the focus is but in the folder tree.
TEST_F(ExtractCommandsTest, ExtractSelectedActsWithTheFocusOnAToolbarButton) {
  auto w = StartOn({{"NOTES.TXT", {'a'}}, {"HERO.DEF", {7}}});
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->SetIn().ExtractPath = Out().string() + "/";
  Select(*w, {1});
  auto* button = Button(*w, "ToolButton3");
  button->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), button);
  QTest::keyClick(button, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(fixtures::ReadFile(Out() / "HERO.DEF"), std::vector<std::uint8_t>{7});
  EXPECT_EQ(Files(Out()), 1u);
}

// The entry list keeps the keys through "Extract selected files" and "Make": the controls
// are disabled while they write, and the focus is where it was once they are given back.
TEST_F(ExtractCommandsTest, TheListTakesTheKeysAgainAfterLongWork) {
  auto w = StartOn({{"A.TXT", {'a'}}, {"B.TXT", {'b'}}, {"C.TXT", {'c'}}});
  w->SetIn().ExtractPath = Out().string() + "/";
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QListWidget* list = List(*w);
  list->setFocus();
  list->setCurrentRow(0);
  ASSERT_EQ(QApplication::focusWidget(), list);
  QWindow* window = w->windowHandle();

  QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(fixtures::ReadFile(Out() / "A.TXT"), std::vector<std::uint8_t>{'a'});
  EXPECT_EQ(QApplication::focusWidget(), list);
  QTest::keyClick(window, Qt::Key_Right);
  EXPECT_EQ(list->currentRow(), 1);
  QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(fixtures::ReadFile(Out() / "B.TXT"), std::vector<std::uint8_t>{'b'});
  QTest::keyClick(window, Qt::Key_Delete);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].caption, "Warning");
  EXPECT_EQ(dialogs.shown()[0].text, "B.TXT");

  // "Make" writes the deleted entry out of the archive and gives the keys back the same way.
  dialogs.QueueAnswer(vaultic::mrYes);
  QTest::keyClick(window, Qt::Key_Delete);
  ASSERT_EQ(Rows(list), QStringList({"A.TXT:10", "C.TXT:10"}));
  ASSERT_EQ(QApplication::focusWidget(), list);
  Button(*w, "ToolButton2")->click();
  EXPECT_FALSE(Button(*w, "ToolButton2")->isEnabled());  // written
  EXPECT_EQ(QApplication::focusWidget(), list);
  list->setCurrentRow(0);
  QTest::keyClick(window, Qt::Key_Right);
  EXPECT_EQ(list->currentRow(), 1);
}

TEST_F(ExtractCommandsTest, NothingSelectedAndFailedRowsAreToldOnce) {
  auto w = StartOn({{"GOOD1.TXT", {'1'}}, {"A\x01.TXT", {'c'}}, {"GOOD2.TXT", {'2'}}});
  w->SetIn().ExtractPath = Out().string() + "/";
  Button(*w, "SaveSingle")->click();
  w->findChild<QAction*>("Paste1")->trigger();
  ASSERT_EQ(dialogs.shown().size(), 2u);
  for (const auto& s : dialogs.shown()) {
    EXPECT_EQ(s.text, "Before extract file, you must selected it");
    EXPECT_EQ(s.caption, "Error");
  }
  dialogs.Clear();
  ExtractEverything(*w);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].caption, "Error");
  EXPECT_EQ(dialogs.shown()[0].text.rfind("1 of 3 selected files were not extracted:\nA", 0), 0u)
      << dialogs.shown()[0].text;
  EXPECT_EQ(fixtures::ReadFile(Out() / "GOOD2.TXT"), std::vector<std::uint8_t>{'2'});
  EXPECT_EQ(Files(Out()), 2u);
}

// "ExtractTo" writes into exactly the folder the user chose: an existing one as it is, a typed
// new one after the user agreed to create it; a path with quotes and spaces is one path.
// Anything else writes nothing, anywhere.
TEST_F(ExtractCommandsTest, ExtractToWritesOnlyIntoTheChosenOrCreatedFolder) {
  const std::vector<std::uint8_t> text = {'q', 'z'};
  auto w = StartOn({{"QZX_ONLY.TXT", text}});
  const auto existing = dir / "my \"odd\" folder";
  std::filesystem::create_directories(existing);
  const auto a_file = dir / "plain file";
  fixtures::WriteFile(a_file, {1});
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> chosen;
    int create_answer;  // to "Create it?"; 0: not asked
    bool written;       // the entry lands in chosen
    std::string error;  // the start of the error shown, if any
  };
  const Case cases[] = {
      {"existing", existing, 0, true, ""},
      {"new, created", dir / "new \"one\" 'two'" / "deeper", platform::idYes, true, ""},
      {"new, refused", dir / "never made", platform::idNo, false, ""},
      {"a file", a_file, 0, false, a_file.string() + " is not a folder."},
      {"relative", std::filesystem::path("relative folder"), 0, false,
       "The folder must be given as a full path"},
      {"cancelled", std::nullopt, 0, false, ""},
  };
  std::string last = w->ExtractToFolder();
  std::size_t errors = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.Clear();
    dialogs.QueuePath(c.chosen);
    if (c.create_answer) dialogs.QueueAnswer(c.create_answer);
    Select(*w, {0});
    w->findChild<QAction*>("Paste1")->trigger();
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].kind, "target folder");
    EXPECT_EQ(dialogs.shown()[0].caption, "Extract to");
    EXPECT_EQ(dialogs.shown()[0].text, last);  // starts at the folder chosen last
    // Only the error boxes, which have one button, went without a queued answer.
    if (!c.error.empty()) ++errors;
    EXPECT_EQ(dialogs.unanswered(), errors);
    const std::size_t asked = c.create_answer ? 1 : 0;
    if (c.create_answer) {
      EXPECT_EQ(dialogs.shown()[1].text,
                "The folder " + c.chosen->string() + " does not exist.\nCreate it?");
    }
    if (!c.error.empty()) {
      ASSERT_EQ(dialogs.shown().size(), 2u + asked);
      EXPECT_EQ(dialogs.shown().back().caption, "Error");
      EXPECT_EQ(dialogs.shown().back().text.find(c.error), 0u) << dialogs.shown().back().text;
    } else {
      EXPECT_EQ(dialogs.shown().size(), 1u + asked);
    }
    if (c.written) {
      EXPECT_EQ(fixtures::ReadFile(*c.chosen / "QZX_ONLY.TXT"), text);
      EXPECT_EQ(Files(*c.chosen), 1u);
      last = c.chosen->string() + "/";
    }
    EXPECT_EQ(w->ExtractToFolder(), last);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "never made"));
  EXPECT_FALSE(std::filesystem::exists("relative folder"));
  EXPECT_FALSE(std::filesystem::exists("/QZX_ONLY.TXT"));
  // Nothing else was written anywhere in the test's folder.
  std::size_t copies = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (e.path().filename() == "QZX_ONLY.TXT") ++copies;
  }
  EXPECT_EQ(copies, 2u);
}

// A sound archive whose last entry runs past the end of the file: both rows are written, and
// the short one is named in the report.
TEST_F(ExtractCommandsTest, ShortRowsAreWrittenAndTold) {
  std::vector<std::uint8_t> snd(4 + 2 * 48, 0);
  common::PutU32(snd.data(), 2);
  for (int i = 0; i < 2; ++i) {
    std::uint8_t* e = snd.data() + 4 + i * 48;
    e[0] = static_cast<std::uint8_t>('a' + i);
    std::copy_n("\0wav", 4, e + 1);
    common::PutU32(e + 40, 100 + 2 * i);
    common::PutU32(e + 44, i == 0 ? 2 : 50);
  }
  snd.insert(snd.end(), {1, 2, 3, 4, 5});
  const auto path = dir / "short.snd";
  fixtures::WriteFile(path, snd);
  auto w = Start({path.string()});
  ExtractEverything(*w);
  EXPECT_EQ(fixtures::ReadFile(Out() / "A.WAV"), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(fixtures::ReadFile(Out() / "B.WAV"), (std::vector<std::uint8_t>{3, 4, 5}));
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text,
            "Written with only the bytes the archive holds:\nB.WAV: the entry runs "
            "past the end of the archive: only 3 of its 50 bytes are there");
}

// The main road: a picture and a text dropped, an entry deleted, "Make", and the reopened
// archive lists the result and gives the files back.
TEST_F(ExtractCommandsTest, MakeWritesDropsAndDeletesAndTheArchiveGivesThemBack) {
  auto w = StartOn({{"OLD1.TXT", {'o', '1'}}, {"OLD2.TXT", {'o', '2'}}});
  std::filesystem::create_directories(dir / "game");
  w->SetIn().HMMIIIPath = (dir / "game").string() + "/";
  std::filesystem::create_directories(dir / "src");
  const auto pixels = fixtures::Pattern(5 * 3, 9);
  const auto bmp = fixtures::MakeBmp({.width = 5, .height = 3}, pixels, fixtures::Pattern(1024, 2));
  const std::vector<std::uint8_t> text = {'n', 'e', 'w', 0, '\n'};
  fixtures::WriteFile(dir / "src" / "view.bmp", bmp);
  fixtures::WriteFile(dir / "src" / "new.txt", text);
  DropFile(*w, dir / "src" / "view.bmp");
  DropFile(*w, dir / "src" / "new.txt");
  Select(*w, {0});
  dialogs.QueueAnswer(mrYes);
  w->findChild<QAction*>("Cut1")->trigger();
  ASSERT_EQ(Rows(List(*w)), QStringList({"OLD2.TXT:10", "VIEW.PCX:4", "NEW.TXT:10"}));

  auto* make = Button(*w, "ToolButton2");
  ASSERT_TRUE(make->isEnabled());
  make->click();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
  EXPECT_FALSE(make->isEnabled());
  EXPECT_EQ(Rows(List(*w)), QStringList({"OLD2.TXT:10", "VIEW.PCX:4", "NEW.TXT:10"}));
  EXPECT_EQ(w->archive().rowMap.rows, (std::vector<std::uint32_t>{0, 1, 2}));
  for (const auto& r : w->archive().table) EXPECT_EQ(r.state, FileState::fsNone) << r.name;
  EXPECT_EQ(w->StatusText(0), "Count of Files: 3");
  EXPECT_EQ(w->findChild<QProgressBar*>("PB1")->value(), 0);

  ExtractEverything(*w);
  EXPECT_TRUE(dialogs.shown().size() == 1 && dialogs.shown()[0].kind == "form");
  EXPECT_EQ(fixtures::ReadFile(Out() / "NEW.TXT"), text);
  EXPECT_EQ(fixtures::ReadFile(Out() / "OLD2.TXT"), (std::vector<std::uint8_t>{'o', '2'}));
  const auto back = fixtures::ReadFile(Out() / "VIEW.bmp");
  ASSERT_EQ(back.size(), bmp.size());
  // The picture's rows come back as they went in.
  EXPECT_TRUE(std::equal(back.begin() + 1078, back.end(), bmp.begin() + 1078));
  EXPECT_EQ(Files(Out()), 3u);
}

// While "Make" writes, the gauge paints but no other command starts and the window stays.
TEST_F(ExtractCommandsTest, NoSecondCommandStartsWhileMakeWorks) {
  auto w = StartOn({{"OLD.TXT", {'o'}}});
  fixtures::WriteFile(dir / "new.txt", {'n'});
  DropFile(*w, dir / "new.txt");
  Select(*w, {0});
  struct Seen {
    bool ran = false, busy = false, list = true, menu = true, visible = false;
  } seen;
  QTimer::singleShot(0, w.get(), [&] {
    seen.ran = true;
    seen.busy = w->busy();
    seen.list = w->findChild<QWidget*>("LV1")->isEnabled();
    seen.menu = w->menuBar()->isEnabled();
    w->findChild<QAction*>("Cut1")->trigger();  // would ask to delete
    w->close();
    seen.visible = w->isVisible();
  });
  Button(*w, "ToolButton2")->click();
  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.busy);
  EXPECT_FALSE(seen.list);
  EXPECT_FALSE(seen.menu);
  EXPECT_TRUE(seen.visible);
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_FALSE(w->busy());
  EXPECT_TRUE(w->findChild<QWidget*>("LV1")->isEnabled());
  EXPECT_TRUE(w->menuBar()->isEnabled());
  EXPECT_EQ(Rows(List(*w)), QStringList({"OLD.TXT:10", "NEW.TXT:10"}));
}

// A command asked for while another one waits for an answer does not start.
TEST_F(ExtractCommandsTest, NoSecondCommandStartsWhileAQuestionWaits) {
  auto w = StartOn({{"OLD.TXT", {'o'}}});
  Select(*w, {0});
  dialogs.QueuePath(dir / "chosen");
  dialogs.DuringNextQuestion([&] {
    EXPECT_TRUE(w->busy());
    w->findChild<QAction*>("Paste1")->trigger();  // would ask for a folder
  });
  w->findChild<QAction*>("Cut1")->trigger();  // asks to delete; the answer: cancel
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, "form");
  EXPECT_FALSE(w->busy());
  EXPECT_EQ(Rows(List(*w)), QStringList({"OLD.TXT:10"}));
}

TEST_F(ExtractCommandsTest, AFailedMakeKeepsThePendingFilesAndTheButton) {
  auto w = StartOn({{"OLD.TXT", {'o'}}});
  fixtures::WriteFile(dir / "gone.txt", {'g'});
  DropFile(*w, dir / "gone.txt");
  std::filesystem::remove(dir / "gone.txt");
  auto* make = Button(*w, "ToolButton2");
  make->click();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].caption, "Error");
  EXPECT_TRUE(make->isEnabled());
  EXPECT_EQ(w->archive().table[1].state, FileState::fsNew);
  EXPECT_FALSE(w->busy());

  // With nothing in the table "Make" only warns.
  dialogs.Clear();
  auto empty = StartOn({}, "empty.lod");
  empty->ToolButton2Click();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text,
            "Sorry, but any files not found in resource. Please insert file and try again");
  EXPECT_EQ(dialogs.shown()[0].caption, "Warning");
}

// The window hands its cache folder to every open and to "Make": an H4R archive opened from
// the command line keeps its entry cache, and "Make" writes the cache anew with the archive.
TEST_F(ExtractCommandsTest, H4rEntryCacheFollowsTheArchiveTheWindowOpensAndMakes) {
  const auto path = dir / "data.h4r";
  fixtures::WriteFile(path, fixtures::BuildH4r({fixtures::StoredEntry("strings.a.h4d", {1, 2, 3}),
                                                fixtures::StoredEntry("strings.b.h4d", {4})}));
  auto w = Start({path.string()});
  ASSERT_EQ(w->archive().FileCount(), 2u);
  const auto cache = std::filesystem::path(w->ConfigFolder()) / "data.rek";
  auto expected = [&] {
    return formats::SerializeH4rEntryCache(formats::H4rCacheRecords(w->archive().table));
  };
  ASSERT_TRUE(expected());
  EXPECT_EQ(formats::ReadH4rCacheFile(cache, 1u << 20), expected());

  formats::FileRecord& gone = w->archive().table[1];
  gone.second_name = gone.name;
  gone.name = "Deleted";
  gone.state = FileState::fsDeleted;
  w->ToolButton2Click();
  EXPECT_TRUE(dialogs.shown().empty());
  ASSERT_EQ(w->archive().FileCount(), 1u);
  EXPECT_EQ(formats::ReadH4rCacheFile(cache, 1u << 20), expected());
}

// Entries kept unpacked in an H4R archive are written by the window's commands as by "Extract
// All": a table under ".txt", a raw bitmap converted to BMP. Folder, row and button are
// clicked with the mouse.
TEST_F(ExtractCommandsTest, StoredH4rEntriesAreWrittenByExtractAndExtractTo) {
  const std::vector<std::uint8_t> text = {'k', '\t', 'v'};
  const auto path = dir / "data.h4r";
  fixtures::WriteFile(path, fixtures::StoredTableAndRawBitmapH4r(text));
  auto w = Start({path.string()});
  ASSERT_EQ(w->archive().kind, formats::ArchiveKind::akH4R);
  w->SetIn().ExtractPath = Out().string() + "/";
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  auto* tree = w->findChild<QTreeWidget*>("TV1");
  auto open_folder_and_pick = [&](const char* folder) {
    const auto found = tree->findItems(folder, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(found[0]).center());
    ASSERT_EQ(List(*w)->count(), 1);
    QTest::mouseClick(List(*w)->viewport(), Qt::LeftButton, {},
                      List(*w)->visualItemRect(List(*w)->item(0)).center());
    ASSERT_TRUE(List(*w)->item(0)->isSelected());
  };

  open_folder_and_pick("strings");
  QTest::mouseClick(Button(*w, "SaveSingle"), Qt::LeftButton);
  EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts().front();
  EXPECT_EQ(fixtures::ReadFile(Out() / "strings.names.txt"), text);
  EXPECT_EQ(Files(Out()), 1u);

  open_folder_and_pick("bitmap_raw");
  std::filesystem::create_directories(dir / "chosen");
  dialogs.QueuePath(dir / "chosen");
  w->findChild<QAction*>("Paste1")->trigger();
  EXPECT_EQ(dialogs.texts().size(), 0u) << dialogs.texts().back();
  const auto bmp = fixtures::ReadFile(dir / "chosen" / "bitmap_raw.flag.bmp");
  ASSERT_EQ(bmp.size(), 54u + 8);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 54, bmp.begin() + 60),
            (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Files(dir / "chosen"), 1u);
}

}  // namespace
