// The folder tree of an H4R archive in the main window, driven as a user does: folders
// selected with the mouse, named in the prompt, renamed in place, deleted with the Del key,
// written with "Make" and found again as they were left when the archive is reopened.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "formats/h4r/h4r_caches.h"
#include "formats/h4r_fixture.h"
#include "modal_dialog.h"
#include "vaultic/editing.h"
#include "vaultic/extract_dialogs/extract_dialogs.h"
#include "window_fixture.h"

namespace {

using formats::H4rTreeNode;
using Nodes = std::vector<H4rTreeNode>;

class H4rTreeWindowTest : public vaultic_test::WindowTest {
 protected:
  std::filesystem::path Archive() const { return dir.path() / "data.h4r"; }
  std::filesystem::path TreeCache() const { return dir.path() / "cache" / "Config" / "data.tmp"; }

  void WriteArchive() {
    fixtures::WriteFile(Archive(), fixtures::BuildH4r({
                                       fixtures::StoredEntry("sound.heroes.knight.h4d", {1}),
                                       fixtures::StoredEntry("sound.boom.h4d", {2}),
                                       fixtures::PackedEntry("strings.a.h4d", {'h', 'i'}),
                                       fixtures::StoredEntry("sound.heroes.mage.h4d", {3}),
                                   }));
  }

  std::unique_ptr<vaultic::TVaultic> Open() {
    WriteArchive();
    auto w = Start({Archive().string()});
    EXPECT_EQ(w->archive().kind, formats::ArchiveKind::akH4R);
    Tree(*w)->expandAll();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
  }

  static QTreeWidget* Tree(vaultic::TVaultic& w) { return w.findChild<QTreeWidget*>("TV1"); }
  static QToolButton* Make(vaultic::TVaultic& w) {
    return w.findChild<QToolButton*>("ToolButton2");
  }
  // A left click on node, as the mouse gives it.
  static void Click(vaultic::TVaultic& w, QTreeWidgetItem* node) {
    QTreeWidget* tree = Tree(w);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
  }
  static void Trigger(vaultic::TVaultic& w, const char* action) {
    w.findChild<QAction*>(action)->trigger();
  }
  static QTreeWidgetItem* Find(vaultic::TVaultic& w, const QString& text) {
    const auto found = Tree(w)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found[0] : nullptr;
  }
};

const Nodes kTree = {{0, "sound"}, {1, "heroes"}, {0, "strings"}};

TEST_F(H4rTreeWindowTest, ClickingAFolderListsItsEntries) {
  auto w = Open();
  EXPECT_EQ(w->TreeNodes(), kTree);
  // The first folder is selected and listed on opening: only its own entries.
  EXPECT_EQ(Rows(List(*w)), QStringList({"boom:5"}));
  Click(*w, Find(*w, "heroes"));
  EXPECT_EQ(Tree(*w)->currentItem(), Find(*w, "heroes"));
  EXPECT_EQ(Rows(List(*w)), QStringList({"knight:5", "mage:5"}));
  EXPECT_EQ(w->Tree().CurrentFolderPath(), "sound.heroes.");
  Click(*w, Find(*w, "strings"));
  EXPECT_EQ(Rows(List(*w)), QStringList({"a:10"}));
  EXPECT_EQ(w->Tree().CurrentFolderPath(), "strings.");
  // The tree was saved for the next opening.
  EXPECT_EQ(formats::ReadH4rCacheFile(TreeCache(), 1 << 20), "sound\r\n\theroes\r\nstrings\r\n");
}

// The listed entries are extracted as their folder's type; a deleted one leaves the listing.
TEST_F(H4rTreeWindowTest, AFolderListingIsExtractedAndDeletedFrom) {
  auto w = Open();
  w->SetIn().ExtractPath = (dir.path() / "out").string() + "/";
  Click(*w, Find(*w, "strings"));
  Select(*w, {0});
  w->findChild<QToolButton*>("SaveSingle")->click();
  EXPECT_EQ(fixtures::ReadFile(dir.path() / "out" / "strings.a.txt"),
            (std::vector<std::uint8_t>{'h', 'i'}));
  Click(*w, Find(*w, "heroes"));
  Select(*w, {0});
  dialogs.QueueAnswer(vaultic::mrYes);
  Trigger(*w, "Cut1");
  EXPECT_EQ(Rows(List(*w)), QStringList({"mage:5"}));
  EXPECT_TRUE(Make(*w)->isEnabled());
}

// New folders are named in the prompt; a name that would split, merge or end a folder is
// refused with a message and nothing changes.
TEST_F(H4rTreeWindowTest, FoldersAreCreatedWithCheckedNames) {
  auto w = Open();
  Click(*w, Find(*w, "heroes"));
  dialogs.QueueText("Villains");
  Trigger(*w, "CreateNewSubFolder1");
  ASSERT_GE(dialogs.shown().size(), 2u);
  EXPECT_EQ(dialogs.shown()[0].kind, "input");
  EXPECT_EQ(dialogs.shown()[0].caption, "Create SubFolder");
  EXPECT_EQ(dialogs.shown()[0].text, "Please enter name of new Subfolder");
  EXPECT_EQ(dialogs.shown()[1].text,
            "Atantion! SubFolder must have one file or more, empty SubFolder will be skip in "
            "\"make change\" fase");
  dialogs.Clear();
  dialogs.QueueText("music");
  Trigger(*w, "CreateNewFolder1");  // beside heroes
  EXPECT_EQ(dialogs.shown()[0].caption, "Create Folder");
  const Nodes grown = {{0, "sound"}, {1, "heroes"}, {2, "villains"}, {1, "music"}, {0, "strings"}};
  EXPECT_EQ(w->TreeNodes(), grown);

  for (const char* bad : {"a.b", "", "heroes", "h4x", "a/b"}) {
    SCOPED_TRACE(bad);
    dialogs.Clear();
    dialogs.QueueText(bad);
    Trigger(*w, "CreateNewFolder1");
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].caption, "Error");
    EXPECT_EQ(w->TreeNodes(), grown);
  }
  dialogs.Clear();
  dialogs.QueueText(std::nullopt);  // cancelled
  Trigger(*w, "CreateNewFolder1");
  EXPECT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(w->TreeNodes(), grown);
  EXPECT_FALSE(Make(*w)->isEnabled());  // no record changed
}

// F2 edits a folder's name in place; the entries below it follow. A sibling's name is
// refused and the old name comes back.
TEST_F(H4rTreeWindowTest, AFolderRenamedInPlaceRenamesItsEntries) {
  auto w = Open();
  QTreeWidget* tree = Tree(*w);
  const auto rename = [&](QTreeWidgetItem* node, const QString& text) {
    Click(*w, node);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    auto* editor = tree->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor
  };
  rename(Find(*w, "heroes"), "Hero");
  EXPECT_EQ(w->archive().table[0].name, "sound.hero.knight.h4d");
  EXPECT_EQ(w->archive().table[3].name, "sound.hero.mage.h4d");
  EXPECT_EQ(w->archive().table[1].name, "sound.boom.h4d");
  EXPECT_EQ(Find(*w, "hero"), tree->currentItem());
  EXPECT_EQ(Rows(List(*w)), QStringList({"knight:5", "mage:5"}));
  EXPECT_EQ(w->Tree().CurrentFolderPath(), "sound.hero.");
  EXPECT_TRUE(Make(*w)->isEnabled());

  dialogs.Clear();
  rename(Find(*w, "strings"), "sound");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text.rfind("There is already a folder named \"sound\"", 0), 0u);
  EXPECT_TRUE(Find(*w, "strings"));
  EXPECT_EQ(w->archive().table[2].name, "strings.a.h4d");
}

// Del with the tree in focus deletes the selected folder after the question: every entry
// below it at any depth, and the whole branch.
TEST_F(H4rTreeWindowTest, DelOnTheTreeDeletesTheFolderAfterTheQuestion) {
  auto w = Open();
  QTreeWidget* tree = Tree(*w);
  Click(*w, Find(*w, "sound"));
  tree->setFocus();
  dialogs.QueueAnswer(platform::idNo);
  QTest::keyClick(tree, Qt::Key_Delete);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text,
            "Atantion! All files in \"sound.\" folder will be deleted, continue?");
  EXPECT_EQ(w->TreeNodes(), kTree);

  dialogs.QueueAnswer(platform::idYes);
  QTest::keyClick(tree, Qt::Key_Delete);
  EXPECT_EQ(w->TreeNodes(), (Nodes{{0, "strings"}}));
  int deleted = 0;
  for (const auto& r : w->archive().table) deleted += r.state == formats::FileState::fsDeleted;
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(Rows(List(*w)), QStringList({"a:10"}));
  EXPECT_TRUE(Make(*w)->isEnabled());
}

// The folders the user made, with the files dropped into them, are written by "Make"; the
// reopened archive, by whatever way it is opened, shows the tree as it was left.
TEST_F(H4rTreeWindowTest, MakeAndEveryOpenPathKeepTheTreeAsLeft) {
  auto w = Open();
  Click(*w, Find(*w, "heroes"));
  dialogs.QueueText("villains");
  Trigger(*w, "CreateNewFolder1");
  dialogs.QueueText("empty");
  Trigger(*w, "CreateNewFolder1");
  Click(*w, Find(*w, "villains"));
  Trigger(*w, "Filemanager1");
  const auto file = dir.path() / "drop" / "lich.txt";
  std::filesystem::create_directories(file.parent_path());
  fixtures::WriteFile(file, {'l'});
  DropFile(*w, file);
  EXPECT_EQ(w->archive().table.back().name, "sound.villains.lich.h4d");
  const Nodes left = w->TreeNodes();
  ASSERT_EQ(left.size(), 5u);

  Make(*w)->click();
  ASSERT_FALSE(Make(*w)->isEnabled()) << testing::PrintToString(dialogs.texts());
  EXPECT_EQ(w->TreeNodes(), left);
  Click(*w, Find(*w, "villains"));
  EXPECT_EQ(Rows(List(*w)), QStringList({"lich:5"}));

  // The command line, the open dialog and the recent list all find the saved tree.
  w.reset();
  w = Start({Archive().string()});
  EXPECT_EQ(w->TreeNodes(), left) << "command line";
  Trigger(*w, "Close1");
  dialogs.QueuePath(Archive());
  Trigger(*w, "OpenResourceFile1");
  EXPECT_EQ(w->TreeNodes(), left) << "open dialog";
  Trigger(*w, "Close1");
  emit w->PM2()->aboutToShow();
  ASSERT_FALSE(w->PM2()->actions().empty());
  w->PM2()->actions()[0]->trigger();
  EXPECT_EQ(w->TreeNodes(), left) << "recent list";

  // A new archive of the same name starts with an empty saved tree.
  dialogs.QueuePath(Archive(), 1);
  dialogs.QueueAnswer(platform::idYes);
  w->findChild<QToolButton*>("ToolButton14")->click();
  EXPECT_EQ(w->archive().FileCount(), 0u);
  EXPECT_TRUE(w->TreeNodes().empty());
  EXPECT_EQ(formats::ReadH4rCacheFile(TreeCache(), 1 << 20), "");
}

// "Extract Folder" asks for an archive first; Ctrl+S on the tree opens it for the selected
// folder.
TEST_F(H4rTreeWindowTest, ExtractFolderGivesItsMessages) {
  auto w = Start();
  Trigger(*w, "ExtractFolder1");
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "Before extract, PLEASE OPEN RESOURCE FILE!");
  EXPECT_EQ(dialogs.shown()[0].caption, "Action");
  w = Open();
  dialogs.Clear();
  Click(*w, Find(*w, "heroes"));
  Tree(*w)->setFocus();
  bool shown = false;
  vaultic_test::WhenShown<vaultic::TExtrFolder>([&](vaultic::TExtrFolder& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "Extract Folder: \"sound.heroes.\"");
  });
  QTest::keyClick(Tree(*w), Qt::Key_S, Qt::ControlModifier);  // "Extract selected files"
  EXPECT_TRUE(shown);
  EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
