// The editing commands of the main window: delete, drop, close, open, file manager, About.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "support/picture_fixture.h"
#include "vaultic/editing.h"
#include "vaultic/msgbox.h"
#include "vaultic/shared/about_box.h"
#include "window_fixture.h"

namespace {

using formats::FileState;
using platform::idCancel;
using platform::idOk;
using vaultic::mrNo;
using vaultic::mrYes;
using vaultic::mrYesToAll;

class EditingCommandsTest : public vaultic_test::WindowTest {
 protected:
  std::unique_ptr<vaultic::TVaultic> StartOnFour() {
    return StartOn({{"A.TXT", {'a'}}, {"B.TXT", {'b'}}, {"C.TXT", {'c'}}, {"D.TXT", {'d'}}});
  }
  static QToolButton* Make(vaultic::TVaultic& w) {
    return w.findChild<QToolButton*>("ToolButton2");
  }
  static void Trigger(vaultic::TVaultic& w, const char* action) {
    w.findChild<QAction*>(action)->trigger();
  }
  // The names the confirmation box asked about, in order.
  std::vector<std::string> Asked() const {
    std::vector<std::string> out;
    for (const auto& s : dialogs.shown()) {
      if (s.kind == "form") {
        EXPECT_EQ(s.caption, "Warning");
        out.push_back(s.text);
      }
    }
    return out;
  }
};

// Rows are walked from the last selected to the first; "Yes to All" holds for the rest of
// the command, any answer but "Yes" and "Yes to All" (the box closed) keeps the row.
TEST_F(EditingCommandsTest, DeleteAnswersDecideWhichRowsGo) {
  constexpr int kClosed = 0;
  struct Case {
    std::vector<int> selected;
    std::vector<int> answers;
    std::vector<std::string> asked;
    QStringList rows;
    std::vector<std::uint32_t> row_map;
  } cases[] = {
      {{1, 2, 3}, {mrNo, mrYesToAll}, {"D.TXT", "C.TXT"}, {"A.TXT:10", "D.TXT:10"}, {0, 3}},
      {{0, 2}, {mrYes, mrYes}, {"C.TXT", "A.TXT"}, {"B.TXT:10", "D.TXT:10"}, {1, 3}},
      {{0, 1},
       {kClosed, mrYes},
       {"B.TXT", "A.TXT"},
       {"B.TXT:10", "C.TXT:10", "D.TXT:10"},
       {1, 2, 3}},
      {{0, 3},
       {mrNo, mrNo},
       {"D.TXT", "A.TXT"},
       {"A.TXT:10", "B.TXT:10", "C.TXT:10", "D.TXT:10"},
       {0, 1, 2, 3}},
      {{0, 1, 2, 3}, {mrYesToAll}, {"D.TXT"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked.front());
    dialogs.Clear();
    auto w = StartOnFour();
    Select(*w, c.selected);
    for (int a : c.answers) dialogs.QueueAnswer(a);
    Trigger(*w, "Cut1");
    EXPECT_EQ(Asked(), c.asked);
    EXPECT_EQ(Rows(List(*w)), c.rows);
    EXPECT_EQ(w->archive().rowMap.rows, c.row_map);
    // Records stay in the table; the deleted ones keep their name as second name.
    ASSERT_EQ(w->archive().FileCount(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i) {
      const auto& r = w->archive().table[i];
      const bool listed = std::count(c.row_map.begin(), c.row_map.end(), i) == 1;
      EXPECT_EQ(r.state, listed ? FileState::fsNone : FileState::fsDeleted) << i;
      EXPECT_EQ(r.name, listed ? std::string(1, char('A' + i)) + ".TXT" : "Deleted") << i;
      if (!listed) {
        EXPECT_EQ(r.second_name, std::string(1, char('A' + i)) + ".TXT");
      }
    }
    EXPECT_TRUE(Make(*w)->isEnabled());  // also when every answer was "No"
    EXPECT_EQ(dialogs.unanswered(), 0u);
  }
}

TEST_F(EditingCommandsTest, TheConfirmationBoxAnswersByItsButtons) {
  struct Case {
    const char* button;  // nullptr: the box is closed
    int result;
  } cases[] = {{"Yes", mrYes}, {"No", mrNo}, {"Yes to All", mrYesToAll}, {nullptr, 0}};
  for (const Case& c : cases) {
    vaultic::Tmsgbox box("HERO.DEF");
    EXPECT_EQ(box.windowTitle(), "Warning");
    EXPECT_EQ(box.size(), QSize(249, 96));
    EXPECT_EQ(box.findChild<QLabel*>("Label1")->text(), "Delete this file?");
    EXPECT_TRUE(box.findChild<QLabel*>("Label1")->font().underline());
    EXPECT_EQ(box.Label2()->text(), "HERO.DEF");
    QTimer::singleShot(0, &box, [&box, &c] {
      if (!c.button) return box.close(), void();
      for (QPushButton* b : box.findChildren<QPushButton*>()) {
        if (b->text() == c.button) {
          EXPECT_EQ(b->size(), QSize(69, 21));
          b->click();
        }
      }
    });
    EXPECT_EQ(box.exec(), c.result) << (c.button ? c.button : "closed");
  }
}

TEST_F(EditingCommandsTest, DeleteWithoutSelectionOnlyTellsSo) {
  auto w = StartOnFour();
  Trigger(*w, "Cut1");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "Before delete file, you must selected it");
  EXPECT_EQ(dialogs.shown()[0].caption, "Error");
  EXPECT_FALSE(Make(*w)->isEnabled());
}

TEST_F(EditingCommandsTest, ABmpDroppedTwiceIsAddedOnceAsAPictureThenReplaced) {
  auto w = StartOn({{"OLD.TXT", {'o'}}});
  std::filesystem::create_directories(dir / "src");
  std::filesystem::create_directories(dir / "other");
  const auto bmp =
      fixtures::MakeBmp({.width = 2, .height = 2}, fixtures::Pattern(4), fixtures::Pattern(1024));
  fixtures::WriteFile(dir / "src" / "view.bmp", bmp);
  fixtures::WriteFile(dir / "other" / "view.bmp", bmp);

  DropFile(*w, dir / "src" / "view.bmp");
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(Rows(List(*w)), QStringList({"OLD.TXT:10", "VIEW.PCX:4"}));
  EXPECT_EQ(w->archive().rowMap.rows, (std::vector<std::uint32_t>{0, 1}));
  ASSERT_EQ(w->archive().FileCount(), 2u);
  EXPECT_EQ(w->archive().table[1].state, FileState::fsNew);
  EXPECT_EQ(w->archive().table[1].second_name, (dir / "src" / "view.bmp").string());
  EXPECT_TRUE(Make(*w)->isEnabled());

  // The same name again asks; "Cancel" keeps the first source, "OK" takes the new one.
  dialogs.QueueAnswer(idCancel);
  DropFile(*w, dir / "other" / "view.bmp");
  dialogs.QueueAnswer(idOk);
  DropFile(*w, dir / "other" / "view.bmp");
  ASSERT_EQ(dialogs.shown().size(), 2u);
  for (const auto& s : dialogs.shown()) {
    EXPECT_EQ(s.text, "That file already exists, replace it?");
    EXPECT_EQ(s.caption, "Message");
  }
  EXPECT_EQ(Rows(List(*w)), QStringList({"OLD.TXT:10", "VIEW.PCX:4"}));
  ASSERT_EQ(w->archive().FileCount(), 2u);
  EXPECT_EQ(w->archive().table[1].second_name, (dir / "other" / "view.bmp").string());
}

// A LOD directory holds 12 characters of a name: a longer one is refused when it is dropped,
// not cut when "Make" writes it.
TEST_F(EditingCommandsTest, ANameTheArchiveCannotHoldIsRefusedAtTheDrop) {
  auto w = StartOn({{"OLD.TXT", {'o'}}});
  fixtures::WriteFile(dir / "longer-name.txt", {'x'});
  DropFile(*w, dir / "longer-name.txt");
  ASSERT_EQ(dialogs.texts().size(), 1u);
  EXPECT_NE(dialogs.texts()[0].find("LONGER-NAME.TXT"), std::string::npos);
  EXPECT_EQ(w->archive().FileCount(), 1u);
  EXPECT_EQ(List(*w)->count(), 1);
  EXPECT_FALSE(Make(*w)->isEnabled());
}

TEST_F(EditingCommandsTest, CloseKeepsTheCountAndADropAfterItIsRefused) {
  auto w = StartOnFour();
  fixtures::WriteFile(dir / "new.txt", {'n'});
  DropFile(*w, dir / "new.txt");
  ASSERT_TRUE(Make(*w)->isEnabled());
  dialogs.QueueAnswer(platform::idNo);  // the pending drop is discarded
  Trigger(*w, "Close1");
  EXPECT_EQ(List(*w)->count(), 0);
  EXPECT_TRUE(w->archive().rowMap.rows.empty());
  EXPECT_EQ(w->StatusText(0), "Count of Files: 5");
  EXPECT_EQ(w->StatusText(1), "Item Selected: 0");
  EXPECT_EQ(w->StatusText(2), "Size: 0");
  EXPECT_EQ(w->StatusText(3), "Resource File Name: none");
  EXPECT_TRUE(w->archive().path.empty());
  EXPECT_EQ(w->archive().kind, formats::ArchiveKind::akClosed);
  EXPECT_TRUE(w->findChild<QTreeWidget*>("TV1")->isVisible());
  EXPECT_TRUE(Make(*w)->isEnabled());  // "Close" leaves it as it was

  dialogs.Clear();
  DropFile(*w, dir / "new.txt");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "Sorry for drag this file need, create or open Resource file");
  EXPECT_EQ(dialogs.shown()[0].caption, "Warning");
  EXPECT_EQ(w->archive().FileCount(), 5u);

  // The file manager stays as it is while nothing is open.
  auto* panel = w->findChild<QWidget*>("Panel1");
  Trigger(*w, "Filemanager1");
  EXPECT_FALSE(panel->isVisible());
}

TEST_F(EditingCommandsTest, FileManagerTogglesThePanel) {
  auto w = StartOnFour();
  auto* panel = w->findChild<QWidget*>("Panel1");
  Trigger(*w, "Filemanager1");
  EXPECT_TRUE(panel->isVisible());
  Trigger(*w, "Filemanager1");
  EXPECT_FALSE(panel->isVisible());
}

// The path becomes the open archive's only when it opens; the recent list records every
// attempt, and an "&" in a path is a plain character.
TEST_F(EditingCommandsTest, OpenCommandCommitsThePathOnlyOnSuccess) {
  auto w = Start();
  const auto first = dir / "R&D.lod";
  fixtures::WriteFile(first, fixtures::BuildLod({{"ONE.TXT", {'1'}}}));
  const auto broken = dir / "broken.lod";
  fixtures::WriteFile(broken, {'n', 'o'});

  dialogs.QueuePath(first);
  w->findChild<QToolButton*>("ToolButton1")->click();
  EXPECT_EQ(w->archive().path, first);
  EXPECT_EQ(Rows(List(*w)), QStringList({"ONE.TXT:10"}));
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, "open");
  EXPECT_EQ(dialogs.shown()[0].caption, "Please select H4R file");

  dialogs.QueuePath(broken);
  Trigger(*w, "OpenResourceFile1");
  EXPECT_EQ(w->archive().path, first);
  EXPECT_EQ(w->archive().kind, formats::ArchiveKind::akLOD);
  EXPECT_EQ(Rows(List(*w)), QStringList({"ONE.TXT:10"}));
  EXPECT_EQ(Settings()->ReadString("Open1"), broken.string());
  EXPECT_EQ(Settings()->ReadString("Open2"), first.string());

  // The recent item of the "&" path opens that very file.
  Trigger(*w, "Close1");
  emit w->PM2()->aboutToShow();  // the drop-down reloads the list as it shows
  ASSERT_EQ(w->PM2()->actions().size(), 2);
  QAction* item = w->PM2()->actions()[1];
  EXPECT_EQ(item->text().toStdString(), (dir / "R&&D.lod").string());
  item->trigger();
  EXPECT_EQ(w->archive().path, first);
  EXPECT_EQ(List(*w)->count(), 1);
  EXPECT_EQ(Settings()->ReadString("Open1"), first.string());
  EXPECT_EQ(Settings()->ReadString("Open2"), broken.string());
}

TEST_F(EditingCommandsTest, AboutShowsTheBoxWithoutWaiting) {
  auto w = Start();
  Trigger(*w, "About1");
  auto* box = w->Form4();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isModal());
  EXPECT_TRUE(box->Timer1()->isActive());
  box->Timer1()->stop();
  box->Timer1Timer();
  EXPECT_EQ(box->Label1()->y(), 4);
  EXPECT_EQ(box->Label2()->y(), 28);
  box->close();
}

}  // namespace
