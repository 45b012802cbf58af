/*
 * Tests the command runner: a command that throws has its message shown through the dialogs and
 * leaves the runner free; no command starts while another runs or while a busy guard is held. The
 * guard's hold ends however its scope is left, including by an exception.
 */
#include "platform/command_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scripted_dialogs.h"

namespace {

using platform::CommandRunner;

struct FailureCase {
  const char* name;
  std::function<void()> command;
  std::string shown;
};

TEST(CommandRunnerTest, AFailingCommandIsShownAndFreesTheRunner) {
  // A standard exception shows its own what() text, while any other thrown value, here an int,
  // shows one fixed message.
  const FailureCase cases[] = {
      {"standard exception", [] { throw std::runtime_error("Cannot read the file"); },
       "Cannot read the file"},
      {"anything else", [] { throw 7; }, "The command failed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedDialogs dialogs;
    CommandRunner runner(dialogs);
    // Run reports the failure by returning false instead of letting the exception out.
    EXPECT_FALSE(runner.Run(c.command));
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.shown});
    EXPECT_FALSE(runner.busy());
    bool ran = false;
    // A second command running proves that the failure cleared the busy state.
    EXPECT_TRUE(runner.Run([&] { ran = true; }));
    EXPECT_TRUE(ran);
  }
}

TEST(CommandRunnerTest, NoCommandStartsWhileAnotherIsAtWork) {
  platform::ScriptedDialogs dialogs;
  CommandRunner runner(dialogs);
  bool busy_inside = false, inner_ran = false, inner_started = true;
  EXPECT_TRUE(runner.Run([&] {
    busy_inside = runner.busy();
    // The inner Run is refused and returns false without calling its command.
    inner_started = runner.Run([&] { inner_ran = true; });
  }));
  EXPECT_TRUE(busy_inside);
  EXPECT_FALSE(inner_started);
  EXPECT_FALSE(inner_ran);
  EXPECT_FALSE(runner.busy());
  // A refused command is silent: no dialog is shown for it.
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST(CommandRunnerTest, ABusyGuardRefusesCommandsUntilItEndsHoweverItEnds) {
  platform::ScriptedDialogs dialogs;
  CommandRunner runner(dialogs);
  bool ran = false;
  try {
    // The guard marks the runner busy for as long as it lives.
    const CommandRunner::BusyGuard guard(runner);
    EXPECT_TRUE(runner.busy());
    EXPECT_FALSE(runner.Run([&] { ran = true; }));
    // Leaving the block by an exception must still end the guard's hold, which is checked below.
    throw std::runtime_error("stopped");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(ran);
  EXPECT_FALSE(runner.busy());
  EXPECT_TRUE(runner.Run([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

}  // namespace
