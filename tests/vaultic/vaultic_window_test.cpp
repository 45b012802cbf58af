/*
 * Drives the main window through the shared fixture, each test on fresh temporary folders, its own
 * registry store and scripted dialogs whose recorded texts stand for what a user would have been
 * shown. The tests check the form on a bare start, opening the archive named on the command line,
 * filtering and selecting rows, the view styles, and the settings read on start and written back
 * on close. They also cover start-up work on a missing archive and a settings store that cannot be
 * written. The last tests check keyboard clicks on tool buttons and commands that stay enabled
 * after a long command.
 */
#include "vaultic/vaultic_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <memory>

#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "support/lod_fixture.h"
#include "window_fixture.h"

// Font look-ups keep their caches for the whole process; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() {
  // Each line of the returned text is one suppression rule, and this one hides any leak whose
  // stack passes through the named library.
  return "leak:libfontconfig.so\n";
}

namespace {

using platform::RootKey;
using vaultic::TVaultic;

// Adds one five-entry sample archive to the shared fixture; most tests here open it from the
// command line.
class VaulticWindowTest : public vaultic_test::WindowTest {
 protected:
  // Five entries: a picture, a sprite, two texts and one of no known kind.
  std::string Sample() {
    const auto path = dir.path() / "sample.lod";
    // Entries are listed in the order the rows later show, sunset.pcx as row 0 through NOTES.TXT
    // as row 4, and the sizes 7 and 11 come back as the status bar's Size for rows 1 and 2.
    fixtures::WriteFile(path, fixtures::BuildLod({{"sunset.pcx", std::vector<std::uint8_t>(40, 1)},
                                                  {"HERO.DEF", std::vector<std::uint8_t>(7, 2)},
                                                  {"README.TXT", std::vector<std::uint8_t>(11, 3)},
                                                  {"ODD.XYZ", {4}},
                                                  {"NOTES.TXT", {5, 5}, false}}));
    return path.string();
  }
};

TEST_F(VaulticWindowTest, LaysOutTheFormAsAlways) {
  {
    // Built but not yet shown, the window has the form's own style, V2, and its size; the shown
    // window below has V1 checked from the settings instead.
    TVaultic created(dialogs, *registry, Options());
    EXPECT_TRUE(created.findChild<QAction*>("V2")->isChecked());
    EXPECT_EQ(created.size(), QSize(620, 443));
  }
  auto w = Start();
  EXPECT_EQ(w->objectName(), "Vaultic");
  EXPECT_EQ(w->windowTitle().toStdString(), vaultic::kMainCaption);
  const char* texts[] = {"Count of Files: 0", "Item selected: 0", "Size: 0",
                         "Resource File Name: None"};
  const int widths[] = {150, 110, 110, 150};
  for (int i = 0; i < 4; ++i) {
    auto* panel = w->findChild<QLabel*>(QString("SB1Panel%1").arg(i));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->text(), texts[i]);
    if (i < 3) {
      EXPECT_EQ(panel->width(), widths[i]);
    } else {
      EXPECT_GE(panel->width(), widths[i]);  // the last panel takes the rest of the bar
    }
  }
  auto* make = w->findChild<QToolButton*>("ToolButton2");
  ASSERT_TRUE(make);
  EXPECT_EQ(make->text(), "Make");
  EXPECT_FALSE(make->isEnabled());
  EXPECT_EQ(w->findChild<QToolButton*>("ToolButton4")->toolTip(), "Quit programm");
  // With no archive open the filter box and file panel are hidden and the tree shows; opening an
  // archive swaps the filter box and the tree, as the next test checks.
  EXPECT_FALSE(w->findChild<QComboBox*>("CB1")->isVisible());
  EXPECT_TRUE(w->findChild<QTreeWidget*>("TV1")->isVisible());
  EXPECT_FALSE(w->findChild<QWidget*>("Panel1")->isVisible());
  EXPECT_TRUE(w->findChild<QAction*>("V1")->isChecked());  // the first start's "ViewIcon" 0
  EXPECT_EQ(w->findChild<QAction*>("SearchFile1")->shortcut(), QKeySequence(Qt::Key_F7));
  // Nothing was on the command line, so no archive is opened and no dialog comes up.
  EXPECT_EQ(w->archive().kind, formats::ArchiveKind::akNotOpened);
  EXPECT_EQ(w->OpenDialogFolder(), "Data/");
  // The config folder is named in Options, and it exists once the window has started.
  EXPECT_EQ(w->ConfigFolder(), (dir.path() / "cache/Config/").string());
  EXPECT_TRUE(std::filesystem::is_directory(w->ConfigFolder()));
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(VaulticWindowTest, OpensTheArchiveOnItsCommandLineAndListsItsEntries) {
  auto w = Start({Sample()});
  auto* list = w->findChild<QListWidget*>("LV1");
  // Each row is caption, ":" and type code; captions are upper-cased, so sunset.pcx shows as
  // SUNSET.PCX, and ODD.XYZ gets 16, the code for an unknown extension.
  EXPECT_EQ(Rows(list), QStringList({"SUNSET.PCX:4", "HERO.DEF:7", "README.TXT:10", "ODD.XYZ:16",
                                     "NOTES.TXT:10"}));
  // rowMap.rows maps each shown row to its index in the archive table, which is the identity while
  // nothing is filtered out.
  EXPECT_EQ(w->archive().rowMap.rows, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(w->StatusText(0), "Count of Files: 5");
  EXPECT_EQ(w->StatusText(1), "Item selected: 0");
  EXPECT_EQ(w->StatusText(3), "Resource File Name: sample.lod");
  auto* filter = w->findChild<QComboBox*>("CB1");
  EXPECT_TRUE(filter->isVisible());
  EXPECT_FALSE(w->findChild<QTreeWidget*>("TV1")->isVisible());
  QStringList items;
  for (int i = 0; i < filter->count(); ++i) items << filter->itemText(i);
  // After "*.*" each extension appears once, in the order first met in the archive, so the two
  // text entries give a single "*.TXT".
  EXPECT_EQ(items, QStringList({"*.*", "*.PCX", "*.DEF", "*.TXT", "*.XYZ"}));
  EXPECT_EQ(filter->currentText(), "*.*");
  EXPECT_TRUE(dialogs.shown().empty());
  // The archive heads the recent list and the open button's drop-down.
  EXPECT_EQ(Settings()->ReadString("Open1"), Sample());
  // PM2 is the open button's drop-down, holding one checked action for the archive just opened.
  ASSERT_EQ(w->PM2()->actions().size(), 1);
  EXPECT_EQ(w->PM2()->actions()[0]->text().toStdString(), Sample());
  EXPECT_TRUE(w->PM2()->actions()[0]->isChecked());
}

TEST_F(VaulticWindowTest, TheFilterNarrowsTheList) {
  auto w = Start({Sample()});
  auto* list = w->findChild<QListWidget*>("LV1");
  auto* filter = w->findChild<QComboBox*>("CB1");
  // The partial pattern "*.tx" leaves all five rows, whereas a complete pattern that matches
  // nothing, "*.ZZZ", empties the list.
  filter->setEditText("*.tx");  // still being typed
  EXPECT_EQ(list->count(), 5);
  filter->setEditText("*.txt");
  EXPECT_EQ(Rows(list), QStringList({"README.TXT:10", "NOTES.TXT:10"}));
  // Filtering keeps archive indices 2 and 4, so commands on the shown rows reach README.TXT and
  // NOTES.TXT in the table.
  EXPECT_EQ(w->archive().rowMap.rows, (std::vector<std::uint32_t>{2, 4}));
  filter->setEditText("*.ZZZ");
  EXPECT_EQ(list->count(), 0);
  filter->setCurrentIndex(2);  // "*.DEF" from the drop-down
  EXPECT_EQ(Rows(list), QStringList({"HERO.DEF:7"}));
  filter->setEditText("*.*");
  EXPECT_EQ(list->count(), 5);
}

TEST_F(VaulticWindowTest, SelectionShowsTheSizeAndStyleFollowsTheMenu) {
  auto w = Start({Sample()});
  auto* list = w->findChild<QListWidget*>("LV1");
  list->item(1)->setSelected(true);
  EXPECT_EQ(w->StatusText(2), "Size: 7");
  list->item(2)->setSelected(true);
  EXPECT_EQ(w->StatusText(2), "Size: 11");
  list->item(2)->setSelected(false);  // unselecting shows that row's size
  EXPECT_EQ(w->StatusText(2), "Size: 11");
  EXPECT_EQ(w->StatusText(1), "Item selected: 0");  // only generation IV archives count
  // Marking table entry 0 as new makes selecting its row show the compile notice in place of a
  // size.
  w->archive().table[0].state = formats::FileState::fsNew;
  list->item(0)->setSelected(true);
  EXPECT_EQ(w->StatusText(2), " Ready for compile");
  w->findChild<QAction*>("SelectAll1")->trigger();
  EXPECT_EQ(list->selectedItems().size(), 5);

  // V3 lays the list out top to bottom and unchecks V2; V1 then switches to icon mode with 32 by
  // 32 icons.
  w->findChild<QAction*>("V3")->trigger();
  EXPECT_EQ(list->flow(), QListView::TopToBottom);
  EXPECT_FALSE(w->findChild<QAction*>("V2")->isChecked());
  w->findChild<QAction*>("V1")->trigger();
  EXPECT_EQ(list->viewMode(), QListView::IconMode);
  EXPECT_EQ(list->iconSize(), QSize(32, 32));
  // Closing writes the style in use back, V1 being stored as ViewIcon 0.
  w->close();
  EXPECT_EQ(Settings()->ReadInteger("ViewIcon"), 0);
}

TEST_F(VaulticWindowTest, FirstStartWritesTheDefaultsAndCloseWritesThemBack) {
  auto w = Start();
  ASSERT_TRUE(Settings());
  // A first start writes the defaults at once, before any close.
  EXPECT_EQ(Settings()->ReadString("ExtractPath"), "Data//");
  EXPECT_EQ(Settings()->ReadString("DefEditPath"), "");
  // HMMIVDefEditPath is not written on start, only on close.
  EXPECT_FALSE(Settings()->ValueExists("HMMIVDefEditPath"));
  EXPECT_EQ(Settings()->ReadInteger("ViewIcon"), 0);
  EXPECT_TRUE(w->findChild<QAction*>("V1")->isChecked());
  // Open stays hidden here; in the next test, where GraphEditPath names an existing file, it
  // shows.
  EXPECT_FALSE(w->findChild<QAction*>("Open")->isVisible());
  EXPECT_EQ(w->SetIn().ProgramFolder, (dir.path() / "program").string() + "/");
  // A change made in memory through SetIn is what close stores.
  w->SetIn().ExtractPath = "/elsewhere/";
  w->close();
  EXPECT_EQ(Settings()->ReadString("ExtractPath"), "/elsewhere/");
  EXPECT_EQ(Settings()->ReadString("HMMIVDefEditPath"), "");
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(VaulticWindowTest, AMissingToolIsClearedAndWrittenBack) {
  const auto tool = dir.path() / "graph-editor";
  // The tool only has to exist as a file, so one byte is enough.
  fixtures::WriteFile(tool, {'#'});
  {
    auto key = registry->OpenKey(RootKey::HKEY_LOCAL_MACHINE, vaultic::kSettingsKey, true);
    key->WriteString("VersatPath", "/no/such/versat");
    key->WriteString("GraphEditPath", tool.string());
    // 7 is no known style: the window keeps the form's V2, and close then stores 1 for it.
    key->WriteInteger("ViewIcon", 7);
  }
  auto w = Start();
  // VersatPath names no file and is cleared on load, then written back empty on close, while the
  // existing GraphEditPath is kept.
  EXPECT_EQ(w->SetIn().VersatPath, "");
  EXPECT_TRUE(w->findChild<QAction*>("Open")->isVisible());
  EXPECT_TRUE(w->findChild<QAction*>("V2")->isChecked());  // 7 leaves the form's style
  w->close();
  EXPECT_EQ(Settings()->ReadString("VersatPath"), "");
  EXPECT_EQ(Settings()->ReadString("GraphEditPath"), tool.string());
  EXPECT_EQ(Settings()->ReadInteger("ViewIcon"), 1);  // the style the list was left in
}

TEST_F(VaulticWindowTest, StartUpWorkRunsOnTheFirstShowOnly) {
  // The archive named does not exist, so the first show reports it through the scripted dialogs.
  auto w = Start({(dir.path() / "missing.lod").string()});
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"File not exists"});
  // Hiding and showing again must not repeat the start-up work, so the message count stays at one.
  w->hide();
  w->show();
  EXPECT_EQ(dialogs.texts().size(), 1u);
  // The missing archive is not opened; only the recent list keeps its path.
  EXPECT_TRUE(w->archive().path.empty());
  EXPECT_EQ(w->archive().kind, formats::ArchiveKind::akNotOpened);
  // The path is remembered all the same, as it always was.
  EXPECT_EQ(Settings()->ReadString("Open1"), (dir.path() / "missing.lod").string());
}

TEST_F(VaulticWindowTest, AStoreThatCannotBeWrittenIsReportedOnceAndWorkGoesOn) {
  fixtures::WriteFile(dir.path() / "file", {'x'});
  // The store's folder would lie under a plain file, so every write to it fails.
  registry = std::make_unique<platform::Registry>(dir.path() / "file" / "registry");
  auto w = Start({Sample()});
  ASSERT_EQ(dialogs.texts().size(), 1u);
  // rfind from position 0 returning 0 means the message begins with that prefix.
  EXPECT_EQ(dialogs.texts()[0].rfind("Cannot write the settings: ", 0), 0u);
  EXPECT_EQ(w->findChild<QListWidget*>("LV1")->count(), 5);
  // The archive still opens and the mask stays at its default.
  EXPECT_EQ(w->SetIn().LodMask, vaultic::kDefaultLodMask);
  w->close();
  // Start and close each add one report, not one per value written.
  EXPECT_EQ(dialogs.texts().size(), 2u);
}

// A focused tool button takes Return and Enter as a click, as it takes Space.
TEST_F(VaulticWindowTest, ReturnOnAFocusedToolButtonClicksIt) {
  struct Case {
    const char* button;
    Qt::Key key;
    const char* message;  // none: the window closes
  };
  const Case cases[] = {
      {"ToolButton3", Qt::Key_Return, "Before extract, PLEASE OPEN RESOURCE FILE!"},
      {"ToolButton3", Qt::Key_Enter, "Before extract, PLEASE OPEN RESOURCE FILE!"},
      {"ToolButton4", Qt::Key_Return, nullptr},  // "Quit programm"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The scripted dialogs are shared by all cases, so they are cleared before each new window.
    dialogs.Clear();
    auto w = Start();
    // The window has to be active before the button can take focus and the key click can reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* button = w->findChild<QToolButton*>(c.button);
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    // With no archive open, ToolButton3 shows the extract warning and the window stays;
    // ToolButton4 closes the window and shows nothing.
    QTest::keyClick(button, c.key);
    EXPECT_EQ(dialogs.texts(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(w->isVisible(), c.message != nullptr);
  }
}

}  // namespace

// Every command is enabled, and stays so after a long command gives the controls back.
TEST_F(VaulticWindowTest, CommandsStayEnabledAfterALongCommand) {
  auto w = Start({Sample()});
  const auto check = [&] {
    for (const char* name : {"SaveSingle", "ToolButton3", "ToolButton10"})
      EXPECT_TRUE(w->findChild<QToolButton*>(name)->isEnabled()) << name;
    for (const char* name : {"SaveAllFiles1", "SearchFile1", "ExtractFolder1", "QuickView1",
                             "CreateNewFolder1", "CreateNewSubFolder1", "DeleteFolder1"})
      EXPECT_TRUE(w->findChild<QAction*>(name)->isEnabled()) << name;
  };
  check();
  w->findChild<QListWidget*>("LV1")->selectAll();
  // The queued path answers the save's folder question, so the click runs to its end without a
  // real dialog, and check runs again afterwards.
  dialogs.QueuePath(dir.path() / "out");
  w->findChild<QToolButton*>("SaveSingle")->click();
  check();
}
