#include "vaultic/launcher/launcher.h"

#include <signal.h>
#include <sys/stat.h>

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <cstdlib>
#include <fstream>

#include "preview_fixtures.h"
#include "window_fixture.h"

namespace {

using formats::FileState;

class LauncherTest : public vaultic_test::WindowTest {
 protected:
  // A fake outside editor: a shell script that gets the file as "$1".
  std::string Editor(const std::string& name, const std::string& body) {
    const auto path = dir / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path.string();
  }
  // Waits for the go file (about a minute at most) before it goes on.
  std::string WaitForGo() {
    return "n=0; while [ ! -e '" + Go().string() +
           "' ] && [ $n -lt 3000 ]; do sleep 0.02; n=$((n+1)); done\n";
  }
  std::filesystem::path Go() const { return dir / "go"; }
  void LetGo() { fixtures::WriteFile(Go(), {1}); }
  // Editors still waiting are let go, also when a test stopped early.
  void TearDown() override { LetGo(); }

  static bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > 20000) return false;
      QApplication::processEvents();
      QThread::msleep(5);
    }
    return true;
  }
  static bool AllEnded(vaultic::TVaultic& w) {
    return WaitUntil([&] { return w.Launcher()->running() == 0; });
  }
  static void Open(vaultic::TVaultic& w, int row) {
    Select(w, {row});
    List(w)->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    w.findChild<QAction*>("Open")->trigger();
  }
  // The folders the launcher made in its work folder and left.
  std::vector<std::filesystem::path> RunFolders() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir / "work", ec))
      if (e.path().filename().string().rfind("vaultic2-open-", 0) == 0) out.push_back(e.path());
    return out;
  }
  static bool HasText(const platform::ScriptedDialogs& d, const std::string& part) {
    for (const std::string& t : d.texts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LauncherTest, AnEditSavedWithinTheSameSecondIsTakenBackAfterADoubleClick) {
  auto w = StartOn({{"MY NOTE.TXT", {'h', 'i'}}});
  // Same size, and the same whole second as before: only the finer time tells.
  w->SetIn().VersatPath = Editor("versat", "echo \"$#:$1\" > '" + (dir / "args").string() +
                                               "'\nsec=$(stat -c %Y \"$1\")\n"
                                               "printf HI > \"$1\"\ntouch -d \"@$sec\" \"$1\"");
  QListWidget* list = List(*w);
  const QRect rect = list->visualItemRect(list->item(0));
  dialogs.QueueAnswer(platform::idOk);
  // A double click reaches the list as a press and release, then the double click.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  ASSERT_TRUE(AllEnded(*w));

  const auto& record = w->archive().table[0];
  ASSERT_EQ(record.state, FileState::fsNewTemp);
  const std::filesystem::path file = record.second_name;
  EXPECT_EQ(file.filename(), "MY NOTE.TXT");
  EXPECT_EQ(record.name, "MY NOTE.TXT");
  // One argument: the exact file prepared, blanks and all.
  std::string args;
  std::getline(std::ifstream(dir / "args"), args);
  EXPECT_EQ(args, "1:" + file.string());
  EXPECT_EQ(fixtures::ReadFile(file), (std::vector<std::uint8_t>{'H', 'I'}));
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text,
            "File MY NOTE.TXT was modified, Do you wish to update it in resource file.");
  EXPECT_EQ(dialogs.shown()[0].caption, "View");
  EXPECT_TRUE(w->findChild<QToolButton*>("ToolButton2")->isEnabled());
}

TEST_F(LauncherTest, AFileLeftUnsavedIsRemovedWithoutAQuestion) {
  auto w = StartOn({{"NOTE.TXT", {'h', 'i'}}});
  w->SetIn().VersatPath = Editor("versat", "exit 0");
  Open(*w, 0);
  ASSERT_TRUE(AllEnded(*w));
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_TRUE(RunFolders().empty());
  EXPECT_EQ(w->archive().table[0].state, FileState::fsNone);
}

TEST_F(LauncherTest, AnEditSavedAfterAnotherArchiveWasOpenedIsNotTakenBack) {
  auto w = StartOn({{"NOTE.TXT", {'h', 'i'}}});
  w->SetIn().VersatPath = Editor("versat", WaitForGo() + "printf edited > \"$1\"");
  Open(*w, 0);
  fixtures::WriteFile(dir / "other.lod", fixtures::BuildLod({{"NOTE.TXT", {'o', 'k'}}}));
  dialogs.QueuePath(dir / "other.lod");
  w->findChild<QAction*>("OpenResourceFile1")->trigger();
  ASSERT_EQ(w->archive().path, dir / "other.lod");
  dialogs.QueueAnswer(platform::idOk);
  LetGo();
  ASSERT_TRUE(AllEnded(*w));
  EXPECT_TRUE(HasText(dialogs, "NOTE.TXT was not taken back"));
  EXPECT_EQ(w->archive().table[0].state, FileState::fsNone);
  ASSERT_EQ(RunFolders().size(), 1u);  // the edited file stays for the user
}

TEST_F(LauncherTest, TwoRunsAtOnceEachTakeTheirOwnEntryBack) {
  fixtures::WritePreviewLod(dir / "game.lod");
  auto w = Start({(dir / "game.lod").string()});
  const std::string editor = Editor("editor", WaitForGo() + "printf ' edited' >> \"$1\"");
  w->SetIn().VersatPath = editor;
  w->SetIn().HMMIIIDefEditPath = editor;
  Open(*w, 2);  // NOTE.TXT
  Open(*w, 1);  // HERO.DEF, while the first still runs
  EXPECT_EQ(w->Launcher()->running(), 2);
  dialogs.QueueAnswer(platform::idOk);
  dialogs.QueueAnswer(platform::idOk);
  LetGo();
  ASSERT_TRUE(AllEnded(*w));
  const auto& table = w->archive().table;
  for (int r : {1, 2}) {
    ASSERT_EQ(table[r].state, FileState::fsNewTemp) << r;
    EXPECT_EQ(std::filesystem::path(table[r].second_name).filename(), table[r].name);
  }
  EXPECT_NE(std::filesystem::path(table[1].second_name).parent_path(),
            std::filesystem::path(table[2].second_name).parent_path());
}

TEST_F(LauncherTest, AProgramThatCannotStartIsReportedAndLeavesNoFile) {
  fixtures::WritePreviewLod(dir / "game.lod");
  auto w = Start({(dir / "game.lod").string()});
  w->SetIn().GraphEditPath = (dir / "no-such-editor").string();
  Open(*w, 0);
  EXPECT_EQ(dialogs.texts(),
            std::vector<std::string>{"Cannot start " + (dir / "no-such-editor").string() +
                                     ": No such file or directory"});
  EXPECT_EQ(w->Launcher()->running(), 0);
  EXPECT_TRUE(RunFolders().empty());
}

TEST_F(LauncherTest, ASoundArchiveSaysTheChangeIsNotTakenBack) {
  fixtures::WritePreviewSnd(dir / "heroes3.snd");
  auto w = Start({(dir / "heroes3.snd").string()});
  ASSERT_EQ(List(*w)->count(), 1);
  w->SetIn().MusicPlayPath = Editor("player", "printf more >> \"$1\"");
  dialogs.QueueAnswer(platform::idOk);
  Open(*w, 0);
  ASSERT_TRUE(AllEnded(*w));
  EXPECT_TRUE(HasText(dialogs, "was modified"));
  EXPECT_TRUE(HasText(dialogs, "are not taken back"));
  EXPECT_EQ(w->archive().table[0].state, FileState::fsNone);
}

TEST_F(LauncherTest, EditorsKeepRunningWhenTheWindowGoes) {
  auto w = StartOn({{"NOTE.TXT", {'h', 'i'}}});
  const auto pid_file = dir / "pid";
  w->SetIn().VersatPath = Editor("versat", "echo $$ > '" + pid_file.string() + "'\n" + WaitForGo());
  Open(*w, 0);
  ASSERT_TRUE(WaitUntil([&] {
    std::error_code ec;
    return std::filesystem::file_size(pid_file, ec) > 0 && !ec;
  }));
  w.reset();
  QApplication::processEvents();
  int pid = 0;
  std::ifstream(pid_file) >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), 0);
  LetGo();
  ASSERT_TRUE(WaitUntil([&] { return ::kill(pid, 0) != 0; }));
}

// What the program's end leaves: an edited file whose change was not taken back (the user is
// told where it stays), and the file of an editor still open, which saves after the program
// has gone. The program runs and ends in a process of its own, with the real folders.
TEST_F(LauncherTest, KeptEditsAndOpenEditorsOutliveTheProgram) {
  // The child process runs this test again up to its end: it works in the parent's folder.
  constexpr const char* kBase = "VAULTIC2_EXIT_TEST_FOLDER";
  if (!std::getenv(kBase)) ::setenv(kBase, dir.path().c_str(), 1);
  const std::filesystem::path base = std::getenv(kBase);
  const auto go = base / "go";
  const std::string wait = "n=0; while [ ! -e '" + go.string() +
                           "' ] && [ $n -lt 3000 ]; do sleep 0.02; n=$((n+1)); done\n";
  fixtures::WritePreviewLod(base / "game.lod");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The program: the two editors started, the one answered, and the window gone before exit.
  const auto run_and_exit = [&] {
    std::filesystem::remove_all(dir.path());  // the child's own, not needed
    const vaultic::StartOptions options = vaultic_test::ChildRunOptions(base);
    platform::ScriptedDialogs answers;
    platform::Registry store(base / "registry");
    auto w = std::make_unique<vaultic::TVaultic>(answers, store, options);
    w->show();
    QApplication::processEvents();
    const auto script = [&](const char* name, const std::string& body) {
      const auto path = base / name;
      std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
      ::chmod(path.c_str(), 0755);
      return path.string();
    };
    w->SetIn().VersatPath = script(
        "versat", "printf edited > \"$1\"\necho \"$1\" > '" + (base / "edited").string() + "'");
    w->SetIn().HMMIIIDefEditPath =
        script("defedit",
               wait + "printf saved > \"$1\"\necho \"$1\" > '" + (base / "saved").string() + "'");
    answers.QueueAnswer(platform::idCancel);
    Open(*w, 1);  // HERO.DEF, still open when the program ends
    Open(*w, 2);  // NOTE.TXT, changed but not taken back
    if (!WaitUntil([&] { return w->Launcher()->running() == 1; })) std::_Exit(2);
    std::ofstream(base / "told") << answers.texts().back();
    w.reset();
    std::exit(0);
  };
  EXPECT_EXIT(run_and_exit(), testing::ExitedWithCode(0), "");
  ::unsetenv(kBase);

  std::string run_folder, told;
  std::getline(std::ifstream(base / "run-folder"), run_folder);
  std::getline(std::ifstream(base / "told"), told);
  ASSERT_FALSE(run_folder.empty());
  EXPECT_FALSE(std::filesystem::exists(run_folder));  // the run's own folder went at exit
  // Cancel was the last word: the question, and no box after it.
  EXPECT_EQ(told.rfind("File NOTE.TXT was modified", 0), 0u) << told;
  std::string edited;
  std::getline(std::ifstream(base / "edited"), edited);
  const std::filesystem::path kept = edited;
  EXPECT_EQ(kept.filename(), "NOTE.TXT");
  EXPECT_TRUE(std::filesystem::exists(kept));
  if (std::filesystem::exists(kept))
    EXPECT_EQ(fixtures::ReadFile(kept), (std::vector<std::uint8_t>{'e', 'd', 'i', 't', 'e', 'd'}));

  LetGo();
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(base / "saved"); }));
  std::string saved;
  std::getline(std::ifstream(base / "saved"), saved);
  EXPECT_EQ(std::filesystem::path(saved).filename(), "HERO.DEF");
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(fixtures::ReadFile(saved), (std::vector<std::uint8_t>{'s', 'a', 'v', 'e', 'd'}));
}

}  // namespace
