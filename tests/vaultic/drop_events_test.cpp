// Files dragged with the mouse from the file panel onto the entry list and the folder tree:
// the drag starts from the panel's file list and arrives as the window system delivers it.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "formats/h4r_fixture.h"
#include "panel_drag.h"
#include "window_fixture.h"

namespace {

using formats::FileState;
using vaultic_test::DragAndDrop;
using vaultic_test::StartPanelDrag;

class DropEventsTest : public vaultic_test::WindowTest {
 protected:
  static QToolButton* Make(vaultic::TVaultic& w) {
    return w.findChild<QToolButton*>("ToolButton2");
  }
  static QWidget* ListViewport(vaultic::TVaultic& w) { return List(w)->viewport(); }
  static QWidget* TreeViewport(vaultic::TVaultic& w) {
    return w.findChild<QTreeWidget*>("TV1")->viewport();
  }
};

// Each view style is chosen from the menu as a user does; a file dragged from the panel is
// then added by a drop on the list, and a drop on the tree reaches its command too.
TEST_F(DropEventsTest, PanelFilesDropOntoTheListAndTheTreeInEveryViewStyle) {
  auto w = StartOn({{"OLD.TXT", {'o'}}});
  w->findChild<QAction*>("Filemanager1")->trigger();  // Ctrl+F shows the panel
  ASSERT_TRUE(w->findChild<QWidget*>("Panel1")->isVisible());
  const char* styles[] = {"V1", "V2", "V3"};
  QStringList rows = {"OLD.TXT:10"};
  for (const char* style : styles) {
    SCOPED_TRACE(style);
    w->findChild<QAction*>(style)->trigger();
    QCoreApplication::processEvents();
    const std::string name = std::string("from_") + style + ".txt";
    const auto file = dir.path() / "drop" / name;
    std::filesystem::create_directories(file.parent_path());
    fixtures::WriteFile(file, {'x'});
    const auto mime = StartPanelDrag(*w, file);
    ASSERT_TRUE(mime);
    EXPECT_TRUE(DragAndDrop(ListViewport(*w), mime.get()));
    rows << QString::fromStdString(name).toUpper() + ":10";
    EXPECT_EQ(Rows(List(*w)), rows);
    const auto& added = w->archive().table.back();
    EXPECT_EQ(added.state, FileState::fsNew);
    EXPECT_EQ(added.second_name, file.string());
    EXPECT_TRUE(Make(*w)->isEnabled());
  }
  EXPECT_TRUE(dialogs.shown().empty());

  // After "Close" (its pending drops discarded) the tree shows; a drop there asks for an
  // archive first.
  dialogs.QueueAnswer(platform::idNo);
  w->findChild<QAction*>("Close1")->trigger();
  ASSERT_TRUE(w->archive().path.empty());
  for (const char* style : styles) {
    SCOPED_TRACE(style);
    dialogs.Clear();
    w->findChild<QAction*>(style)->trigger();
    QCoreApplication::processEvents();
    const auto mime = StartPanelDrag(*w, dir.path() / "drop" / "from_V1.txt");
    ASSERT_TRUE(mime);
    EXPECT_TRUE(DragAndDrop(TreeViewport(*w), mime.get()));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              "Sorry for drag this file need, create or open Resource file");
    EXPECT_TRUE(DragAndDrop(ListViewport(*w), mime.get()));
    EXPECT_EQ(dialogs.shown().size(), 2u);
  }
  EXPECT_EQ(w->archive().FileCount(), 4u);
}

// Files dropped on a folder of an H4R archive's tree go into that folder: the drag selects
// the folder under the cursor, which lists it. A file named by its full dotted path makes the
// folders it needs; a name the folder already lists is replaced after the question. "Make"
// then writes them, and the reopened archive shows the same tree and the same listing.
TEST_F(DropEventsTest, FilesDropIntoTheH4rFolderUnderTheCursorAndByFullPath) {
  const auto archive = dir.path() / "data.h4r";
  fixtures::WriteFile(archive,
                      fixtures::BuildH4r({fixtures::StoredEntry("sound.heroes.knight.h4d", {1}),
                                          fixtures::StoredEntry("strings.a.h4d", {2}),
                                          fixtures::StoredEntry("sound.heroes.mage.h4d", {3})}));
  auto w = Start({archive.string()});
  ASSERT_EQ(w->archive().kind, formats::ArchiveKind::akH4R);
  w->findChild<QAction*>("Filemanager1")->trigger();
  auto* tree = w->findChild<QTreeWidget*>("TV1");
  QTreeWidgetItem* heroes = tree->topLevelItem(0)->child(0);
  ASSERT_EQ(heroes->text(0), "heroes");
  tree->expandAll();
  QCoreApplication::processEvents();
  const QPoint on_heroes = tree->visualItemRect(heroes).center();

  const auto drop = dir.path() / "drop";
  std::filesystem::create_directories(drop);
  for (const char* f : {"Lich.wav", "sound.extra.item.wav"}) fixtures::WriteFile(drop / f, {'x'});

  const auto lich = StartPanelDrag(*w, drop / "Lich.wav");
  ASSERT_TRUE(lich);
  EXPECT_TRUE(DragAndDrop(TreeViewport(*w), lich.get(), on_heroes));
  EXPECT_EQ(tree->currentItem(), heroes);
  EXPECT_EQ(w->Tree().CurrentFolderPath(), "sound.heroes.");
  EXPECT_EQ(Rows(List(*w)), (QStringList{"knight:5", "mage:5", "lich:5"}));
  EXPECT_EQ(w->archive().table.back().name, "sound.heroes.lich.h4d");
  EXPECT_TRUE(Make(*w)->isEnabled());

  // By its full path, dropped on the list: sound gets the new folder extra.
  const auto item = StartPanelDrag(*w, drop / "sound.extra.item.wav");
  ASSERT_TRUE(item);
  EXPECT_TRUE(DragAndDrop(ListViewport(*w), item.get()));
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), "extra");
  EXPECT_EQ(w->archive().FileCount(), 5u);

  // The same file on the same folder again: the question, and "OK" gives that entry the file.
  dialogs.Clear();
  dialogs.QueueAnswer(platform::idOk);
  EXPECT_TRUE(DragAndDrop(TreeViewport(*w), lich.get(), on_heroes));
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"That file already exists, replace it?"}));
  EXPECT_EQ(w->archive().FileCount(), 5u);

  const auto tree_before = w->TreeNodes();
  Make(*w)->click();
  EXPECT_FALSE(Make(*w)->isEnabled());
  EXPECT_EQ(w->archive().FileCount(), 5u);
  EXPECT_EQ(w->TreeNodes(), tree_before);
  tree->setCurrentItem(tree->topLevelItem(0)->child(0));
  EXPECT_EQ(Rows(List(*w)), (QStringList{"knight:5", "mage:5", "lich:5"}));
}

// The folders of an entry named by its full path are looked for from the top folders down:
// a deeper folder that happens to carry the type word's name is another folder.
TEST_F(DropEventsTest, AFullPathDropFindsItsTypeWordAmongTheTopFoldersOnly) {
  const auto archive = dir.path() / "data.h4r";
  fixtures::WriteFile(archive, fixtures::BuildH4r({
                                   fixtures::StoredEntry("sound.heroes.k.h4d", {1}),
                                   fixtures::StoredEntry("strings.sound.x.h4d", {2}),
                               }));
  auto w = Start({archive.string()});
  w->findChild<QAction*>("Filemanager1")->trigger();
  const auto drop = dir.path() / "drop";
  std::filesystem::create_directories(drop);
  for (const char* f : {"sound.extra.item.wav", "bink.intro.movie.txt"}) {
    fixtures::WriteFile(drop / f, {'x'});
    DropFile(*w, drop / f);
  }
  EXPECT_EQ(w->TreeNodes(), (std::vector<formats::H4rTreeNode>{{0, "sound"},
                                                               {1, "heroes"},
                                                               {1, "extra"},
                                                               {0, "strings"},
                                                               {1, "sound"},
                                                               {0, "bink"},
                                                               {1, "intro"}}));
}

// Only the panel's drags are taken: other data dropped on the list is refused at once.
TEST_F(DropEventsTest, OtherDataIsNotTaken) {
  auto w = StartOn({{"OLD.TXT", {'o'}}});
  QMimeData text;
  text.setText("/etc/passwd");
  EXPECT_FALSE(DragAndDrop(ListViewport(*w), &text));
  EXPECT_EQ(w->archive().FileCount(), 1u);
  EXPECT_FALSE(Make(*w)->isEnabled());
}

}  // namespace
