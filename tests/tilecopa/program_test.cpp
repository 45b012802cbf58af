// The built program itself: without a terminal on standard input it never waits for a key.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "copy_scenario.h"

namespace {

using namespace tilecopa_fixtures;

// Runs the program with standard input from /dev/null; a hang ends in the time-out's status.
// prefix runs in the shell first (limits, traps).
int RunProgram(const std::string& args, const std::string& log, const std::string& prefix = "") {
  const std::string command = prefix + "timeout 60 '" + std::string(TILECOPA_PROGRAM) + "' " +
                              args + " </dev/null >'" + log + "' 2>&1";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(Program, EndsWithoutATerminalAndReportsItsStatus) {
  CopyFolder folder;
  const auto sf = folder.Write("s.h3m", ScenarioSource());
  const auto tf = folder.Write("t.h3m", ScenarioTarget());
  const auto log = folder.Path("log.txt");

  EXPECT_EQ(RunProgram("", log), 0);
  EXPECT_NE(fixtures::ReadFile(log).size(), 0u);

  const std::string files = "'" + sf + "' '" + tf + "' '" + folder.Path("o.h3m") + "' ";
  EXPECT_EQ(RunProgram(files + "2 3 5 1 4 5 1 0", log), 0);
  const auto text = fixtures::ReadFile(log);
  const std::string tail =
      "\nWriting down Other Info ... Ok\nChecking Output H3M file ... Ok\n *** Press any key ***";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(std::string(text.end() - static_cast<long>(tail.size()), text.end()), tail);

  EXPECT_EQ(RunProgram("'" + folder.Path("none") + "' " + files.substr(files.find(' ') + 1) +
                           "2 3 5 1 4 5 1 0",
                       log),
            255);
}

// A write that fails part-way (here: the file size limit) ends the run with the write
// message and status 255, and leaves neither an output nor a temporary file behind.
TEST(Program, FailedWriteLeavesNoPartialMap) {
  CopyFolder folder;
  const auto sf = folder.Write("s.h3m", ScenarioSource());
  const auto tf = folder.Write("t.h3m", ScenarioTarget());
  const auto log = folder.Path("log.txt");
  const std::string files = "'" + sf + "' '" + tf + "' '" + folder.Path("o.h3m") + "' ";
  // 1024 bytes hold the transcript but not the output's Levels.
  EXPECT_EQ(RunProgram(files + "2 3 5 1 4 5 1 0", log, "trap '' XFSZ; ulimit -f 2; "), 255);
  const auto bytes = fixtures::ReadFile(log);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\nWriting down header ... Ok\nWriting down level(s) ...\nError: _write "
                      "failed.\n  File handle="),
            std::string::npos)
      << text;
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"log.txt", "s.h3m", "t.h3m"}));
}

}  // namespace
