// Changes not yet written with "Make" are never thrown away without a question: closing the
// window or the archive, opening another archive and creating a new one ask first.
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "vaultic/pending_changes.h"
#include "window_fixture.h"

namespace {

using formats::FileState;
using Bytes = std::vector<std::uint8_t>;

// Each test builds a window with a pending drop, runs one Command through Run with a queued
// answer, then checks the outcome with WentOn and the bytes of game.lod.
class PendingChangesTest : public vaultic_test::WindowTest {
 protected:
  // Each way of leaving the open archive has one case in Name, Run and WentOn, so adding a command
  // means adding it to all three switches.
  enum class Command { kCloseWindow, kCloseMenu, kOpenDialog, kRecentItem, kNewMenu, kNewToolbar };
  // The label goes into SCOPED_TRACE, so a failure names the command and the answer that produced
  // it.
  static const char* Name(Command c) {
    switch (c) {
      case Command::kCloseWindow:
        return "close window";
      case Command::kCloseMenu:
        return "menu Close";
      case Command::kOpenDialog:
        return "open dialog";
      case Command::kRecentItem:
        return "recent item";
      case Command::kNewMenu:
        return "new from the menu";
      case Command::kNewToolbar:
        return "new from the toolbar";
    }
    // Reached only with a value outside the enum.
    return "";
  }

  std::filesystem::path Game() { return dir.path() / "game.lod"; }
  std::filesystem::path Other() { return dir.path() / "other.lod"; }
  std::filesystem::path Fresh() { return dir.path() / "fresh.lod"; }

  // The window on game.lod with one file dropped in and not yet made.
  std::unique_ptr<vaultic::TVaultic> StartWithPendingDrop() {
    // Other() exists before the window starts, so the open dialog and the recent item have a real
    // archive to switch to.
    fixtures::WriteFile(Other(), fixtures::BuildLod({{"OTHER.TXT", {'o'}}}));
    auto w = StartOn({{"OLD.TXT", {'a'}}});
    std::filesystem::create_directories(dir.path() / "work");
    w->SetIn().HMMIIIPath = (dir.path() / "work").string() + "/";
    const auto file = dir.path() / "drop" / "new.txt";
    std::filesystem::create_directories(file.parent_path());
    fixtures::WriteFile(file, {'n'});
    // The drop adds a second record in state fsNew, so the count goes from 1 to 2 and the archive
    // now has a pending change.
    DropFile(*w, file);
    EXPECT_EQ(w->archive().FileCount(), 2u);
    // Stores Other() as a recent entry; kRecentItem then looks for an action with that path as its
    // text in PM2.
    Settings()->WriteString("Open2", Other().string());
    // Clears the record so that every dialog checked afterwards comes from the command under test.
    dialogs.Clear();
    return w;
  }

  // Runs the command as the user would, the question answered with answer.
  void Run(vaultic::TVaultic& w, Command c, int answer) {
    // Answers are queued before the trigger because the question is asked inside the triggered
    // call, which does not return until it is answered.
    switch (c) {
      case Command::kCloseWindow:
        dialogs.QueueAnswer(answer);
        w.close();  // sends the window its close event
        break;
      case Command::kCloseMenu:
        dialogs.QueueAnswer(answer);
        w.findChild<QAction*>("Close1")->trigger();
        break;
      case Command::kOpenDialog:
        dialogs.QueuePath(Other());
        dialogs.QueueAnswer(answer);
        w.findChild<QToolButton*>("ToolButton1")->click();
        break;
      case Command::kRecentItem: {
        // Emitting aboutToShow lets the menu fill its recent items as it would when opened,
        // without showing it.
        emit w.PM2()->aboutToShow();
        const auto items = w.PM2()->actions();
        const auto it = std::find_if(items.begin(), items.end(), [&](QAction* a) {
          return a->text().toStdString() == Other().string();
        });
        // A failed ASSERT here leaves only Run, so the caller's checks still run and report too.
        ASSERT_NE(it, items.end());
        dialogs.QueueAnswer(answer);
        (*it)->trigger();
        break;
      }
      case Command::kNewMenu:
      case Command::kNewToolbar:
        // Filter 2 picks the LOD kind, so fresh.lod is kept as typed.
        dialogs.QueuePath(Fresh(), 2);
        dialogs.QueueAnswer(answer);
        if (c == Command::kNewMenu)
          w.findChild<QAction*>("Createnewresource1")->trigger();
        else
          w.findChild<QToolButton*>("ToolButton14")->click();
        break;
    }
  }

  // Whether the command did what it is for.
  bool WentOn(vaultic::TVaultic& w, Command c) {
    // Menu Close leaves an empty path. The new commands also need the file on disk, since the menu
    // variant sets the path without reading it.
    switch (c) {
      case Command::kCloseWindow:
        return !w.isVisible();
      case Command::kCloseMenu:
        return w.archive().path.empty();
      case Command::kOpenDialog:
      case Command::kRecentItem:
        return w.archive().path == Other();
      case Command::kNewMenu:
      case Command::kNewToolbar:
        return w.archive().path == Fresh() && std::filesystem::exists(Fresh());
    }
    return false;
  }

  // Looks for the name as a byte run in the archive; the dropped new.txt is expected under the
  // name NEW.TXT.
  static bool Holds(const Bytes& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
  }
};

// Six commands times three answers make 18 runs, each on a new window so no run sees another's
// state.
TEST_F(PendingChangesTest, EachCommandAsksAndFollowsTheAnswer) {
  const Command commands[] = {Command::kCloseWindow, Command::kCloseMenu, Command::kOpenDialog,
                              Command::kRecentItem,  Command::kNewMenu,   Command::kNewToolbar};
  const int answers[] = {platform::idYes, platform::idNo, platform::idCancel};
  for (Command c : commands) {
    for (int answer : answers) {
      SCOPED_TRACE(std::string(Name(c)) + ", answer " + std::to_string(answer));
      // Without this, a fresh.lod left by an earlier run would exist already, and a cancelled run
      // could pass the existence check in WentOn.
      std::filesystem::remove(Fresh());
      auto w = StartWithPendingDrop();
      const Bytes before = fixtures::ReadFile(Game());
      Run(*w, c, answer);

      ASSERT_FALSE(dialogs.shown().empty());
      // The question is found by its caption, because file dialogs and error boxes are recorded in
      // the same list.
      const auto asked =
          std::find_if(dialogs.shown().begin(), dialogs.shown().end(),
                       [](const auto& s) { return s.caption == vaultic::kPendingChangesCaption; });
      ASSERT_NE(asked, dialogs.shown().end());
      EXPECT_NE(asked->text.find("game.lod"), std::string::npos);
      // Zero unanswered means the script's answer was consumed by the question and not left for a
      // later dialog.
      EXPECT_EQ(dialogs.unanswered(), 0u);

      const Bytes after = fixtures::ReadFile(Game());
      // Yes makes the drop and then goes on, No goes on with game.lod unchanged, and Cancel leaves
      // everything as it was.
      if (answer == platform::idYes) {
        EXPECT_TRUE(Holds(after, "NEW.TXT"));  // "Make" wrote the drop
        EXPECT_TRUE(WentOn(*w, c));
      } else if (answer == platform::idNo) {
        EXPECT_EQ(after, before);
        EXPECT_TRUE(WentOn(*w, c));
      } else {
        EXPECT_EQ(after, before);
        EXPECT_FALSE(WentOn(*w, c));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->archive().path, Game());
        ASSERT_EQ(w->archive().FileCount(), 2u);
        // Record 1 still being fsNew shows the drop is still pending after Cancel.
        EXPECT_EQ(w->archive().table[1].state, FileState::fsNew);
        EXPECT_EQ(List(*w)->count(), 2);
        EXPECT_TRUE(w->findChild<QToolButton*>("ToolButton2")->isEnabled());
        EXPECT_FALSE(std::filesystem::exists(Fresh()));
      }
    }
  }
}

// A "Make" that fails keeps the changes and the archive: the command does not go on. Without
// pending changes nothing is asked, and a deleted entry counts as a change.
TEST_F(PendingChangesTest, AFailedMakeStopsTheCommandAndNothingPendingAsksNothing) {
  auto w = StartWithPendingDrop();
  // Removing the dropped file's source makes "Make" fail, which must stop the close and end with
  // an Error box.
  std::filesystem::remove(dir.path() / "drop" / "new.txt");
  Run(*w, Command::kCloseWindow, platform::idYes);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->archive().table[1].state, FileState::fsNew);
  EXPECT_EQ(dialogs.shown().back().caption, "Error");

  // An archive with nothing pending closes without any dialog.
  auto clean = StartOn({{"OLD.TXT", {'a'}}}, "clean.lod");
  dialogs.Clear();
  clean->close();
  EXPECT_FALSE(clean->isVisible());
  EXPECT_TRUE(dialogs.shown().empty());

  formats::OpenArchive archive;
  archive.path = Game();
  archive.table.push_back({"A.TXT", "", 0, 0, 0, FileState::fsNone});
  EXPECT_FALSE(vaultic::HasPendingChanges(archive));
  // Each of these three states alone makes the archive count as changed.
  for (FileState s : {FileState::fsNew, FileState::fsNewTemp, FileState::fsDeleted}) {
    archive.table[0].state = s;
    EXPECT_TRUE(vaultic::HasPendingChanges(archive));
  }
  archive.path.clear();  // closed: "Make" has nowhere to write
  EXPECT_FALSE(vaultic::HasPendingChanges(archive));
  w->close();  // the fixture's folder goes; the question is answered "Cancel" by the script
}

}  // namespace
