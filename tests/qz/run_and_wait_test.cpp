/*
 * Checks qz::RunAndWait, which starts a program from an argument list in a given folder, waits up
 * to a time-out in milliseconds and returns a RunOutcome, or throws OsError when the program
 * cannot start. Each test writes a small shell script into a ScratchFolder with WriteScript, runs
 * it, and reads ended_in_time, exit_code, signal and stopped from the outcome. The kill tests have
 * the script write its own process id to started.txt and treat that id as the process group to
 * watch. GroupAlive scans /proc for any member of that group that has not ended, and GroupGoneSoon
 * polls it for about a second, so the tests can see that the children a script started in the
 * background were killed too.
 */
#include "qz/run_and_wait.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Writes an executable shell script and returns its path.
std::string WriteScript(const qz_test::ScratchFolder& scratch, const std::string& name,
                        const std::string& body) {
  // The ScratchFolder operator/ yields a plain string, so the path can go straight to the stream
  // and to RunAndWait.
  const std::string path = scratch / name;
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  // Replaces the file's permissions with read, write and execute for the owner only, so the script
  // can be run directly through its #! line.
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One way a script can end: the body it runs, and the exit_code and signal RunAndWait should
// report for it; a script that dies by a signal reports exit code -1.
struct EndCase {
  const char* name;
  const char* body;
  int exit_code;
  int signal;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class RunAndWaitEnds : public testing::TestWithParam<EndCase> {};

TEST_P(RunAndWaitEnds, ReportsHowTheProgramEnded) {
  const EndCase& c = GetParam();
  qz_test::ScratchFolder scratch;
  const std::string script = WriteScript(scratch, "end.sh", c.body);
  // The 20 second time-out is far longer than any of these scripts needs, so ended_in_time must
  // come back true.
  const qz::RunOutcome outcome = qz::RunAndWait({script}, scratch.path().string(), 20000);
  EXPECT_TRUE(outcome.ended_in_time);
  EXPECT_EQ(outcome.exit_code, c.exit_code);
  EXPECT_EQ(outcome.signal, c.signal);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RunAndWaitEnds,
                         testing::Values(EndCase{"Success", "exit 0", 0, 0},
                                         EndCase{"Three", "exit 3", 3, 0},
                                         EndCase{"Highest", "exit 255", 255, 0},
                                         EndCase{"Signalled", "kill -TERM $$", -1, SIGTERM}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                           // Test names come from EndCase::name, so each name must be unique and
                           // made only of letters and digits.
                           return info.param.name;
                         });

TEST(RunAndWait, HandsEachArgumentOverAsItStandsInTheGivenFolder) {
  qz_test::ScratchFolder scratch;
  fs::create_directory(scratch / "work");
  const std::string script =
      WriteScript(scratch, "args.sh", "printf '%s\\n' \"$#\" \"$@\" \"$(pwd)\" > out.txt");
  // None of these arguments may reach a shell that reads them: spaces, quotes, $HOME, ';', an
  // empty string and '*' must all arrive unchanged, and $# counts the six of them after the script
  // itself.
  const std::vector<std::string> arguments = {script, "two words", "\"quoted\"", "$HOME",
                                              "a;b",  "",          "*"};
  const qz::RunOutcome outcome = qz::RunAndWait(arguments, scratch / "work", 20000);
  ASSERT_TRUE(outcome.ended_in_time);
  EXPECT_EQ(outcome.exit_code, 0);
  // Resolves symbolic links in the scratch path so it compares equal to the folder pwd prints.
  const std::string work = fs::canonical(scratch / "work").string();
  EXPECT_EQ(ReadFile(scratch / "work/out.txt"),
            "6\ntwo words\n\"quoted\"\n$HOME\na;b\n\n*\n" + work + "\n");
}

TEST(RunAndWait, FindsAProgramOnThePath) {
  // An empty folder leaves the working folder as it is, and "sh" has no slash, so it must be
  // looked up on PATH.
  const qz::RunOutcome outcome = qz::RunAndWait({"sh", "-c", "exit 7"}, "", 20000);
  EXPECT_TRUE(outcome.ended_in_time);
  EXPECT_EQ(outcome.exit_code, 7);
}

// True while a process of group remains that has not ended (a zombie has ended).
bool GroupAlive(pid_t group) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string stat = ReadFile(entry.path().string() + "/stat");
    // The command name in parentheses may contain spaces or ')', so the fields are read from after
    // the last ')'; entries that are not processes have no stat file, read as empty, and are
    // skipped here.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0, process_group = 0;
    // After the name come the state letter, the parent id and the process group id.
    fields >> state >> parent >> process_group;
    if (process_group == group && state != 'Z' && state != 'X') return true;
  }
  return false;
}

// Killed processes take a moment to be gone: whether the group is gone within a second.
bool GroupGoneSoon(pid_t group) {
  // Up to 100 checks 10 ms apart, which is about one second.
  for (int i = 0; i < 100 && GroupAlive(group); ++i) usleep(10000);
  return !GroupAlive(group);
}

TEST(RunAndWait, KillsAProgramThatOutlivesItsTimeOutWithWhatItStarted) {
  qz_test::ScratchFolder scratch;
  const std::string script =
      WriteScript(scratch, "sleeper.sh", "echo $$ > started.txt\nsleep 60 &\nwait");
  const qz::RunOutcome outcome = qz::RunAndWait({script}, scratch.path().string(), 200);
  EXPECT_FALSE(outcome.ended_in_time);
  const std::string started = ReadFile(scratch / "started.txt");
  // The short time-out leaves a very busy machine no time to start the shell at all; the
  // kill is then all that can be seen.
  if (started.empty()) GTEST_SKIP() << "the script did not start within its time-out";
  EXPECT_TRUE(GroupGoneSoon(std::stoi(started)));
}

// A watcher that says stop ends the program (with what it started) long before its time-out;
// one that never does lets it end by itself.
TEST(RunAndWait, AWatcherStopsTheProgramWhenItSaysSo) {
  qz_test::ScratchFolder scratch;
  const std::string script = WriteScript(
      scratch, "writer.sh", "echo $$ > started.txt\nsleep 60 &\nprintf 12345 > grown.txt\nwait");
  int looks = 0;
  // The watcher is asked repeatedly while the program runs; it keeps saying true until grown.txt
  // holds the 5 bytes "12345", and its false return stops the program.
  const qz::RunOutcome outcome = qz::RunAndWait({script}, scratch.path().string(), 60000, [&] {
    ++looks;
    return !fs::exists(scratch / "grown.txt") || fs::file_size(scratch / "grown.txt") < 5;
  });
  EXPECT_TRUE(outcome.stopped);
  EXPECT_FALSE(outcome.ended_in_time);
  EXPECT_GE(looks, 1);
  // started.txt is written before grown.txt, so it always exists by the time the watcher says
  // stop.
  EXPECT_TRUE(GroupGoneSoon(std::stoi(ReadFile(scratch / "started.txt"))));

  const qz::RunOutcome done =
      qz::RunAndWait({"sh", "-c", "exit 4"}, "", 20000, [] { return true; });
  EXPECT_FALSE(done.stopped);
  EXPECT_TRUE(done.ended_in_time);
  EXPECT_EQ(done.exit_code, 4);
}

TEST(RunAndWait, AProgramThatCannotStartThrowsTheSystemError) {
  qz_test::ScratchFolder scratch;
  std::ofstream(scratch / "plain.txt") << "not a program";
  const std::string script = WriteScript(scratch, "fine.sh", "exit 0");
  // Each case pairs an argument list and folder with the errno the thrown OsError must carry: a
  // missing program, a file without execute permission, a missing working folder, and an empty
  // argument list.
  const struct {
    std::vector<std::string> arguments;
    std::string folder;
    int error;
  } cases[] = {
      {{scratch / "missing"}, scratch.path().string(), ENOENT},
      {{scratch / "plain.txt"}, scratch.path().string(), EACCES},
      {{script}, scratch / "no-such-folder", ENOENT},
      {{}, scratch.path().string(), ENOENT},
  };
  for (const auto& c : cases) {
    try {
      qz::RunAndWait(c.arguments, c.folder, 20000);
      ADD_FAILURE() << "started " << (c.arguments.empty() ? "" : c.arguments[0]);
    } catch (const qz::OsError& e) {
      EXPECT_EQ(e.code(), c.error);
      // rfind with position 0 can only match at the start, so this checks that the message begins
      // with the fixed prefix.
      EXPECT_EQ(std::string(e.what()).rfind("System Error.  Code: ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
