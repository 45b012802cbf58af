// The frame every command of a window runs in: one command at a time, and whatever it throws
// is shown to the user instead of crossing the event loop.
#pragma once

#include <functional>

namespace platform {

class Dialogs;

class CommandRunner {
 public:
  explicit CommandRunner(Dialogs& dialogs) : dialogs_(dialogs) {}
  CommandRunner(const CommandRunner&) = delete;
  CommandRunner& operator=(const CommandRunner&) = delete;

  // Runs command unless another one is at work (a question it asks, a gauge it paints lets
  // other events through meanwhile). What it throws is shown as a message. True when the
  // command ran to its end; false when it was refused or failed.
  bool Run(const std::function<void()>& command);

  // True while a command runs or a BusyGuard holds the runner.
  bool busy() const { return depth_ > 0; }

  // Keeps the runner busy for as long as it lives, also when the work throws: for long work
  // that may be reached outside Run.
  class BusyGuard {
   public:
    explicit BusyGuard(CommandRunner& runner) : runner_(runner) { ++runner_.depth_; }
    ~BusyGuard() { --runner_.depth_; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

   private:
    CommandRunner& runner_;
  };

 private:
  Dialogs& dialogs_;
  int depth_ = 0;
};

// Shown when a command throws something that is no standard exception.
inline constexpr const char* kCommandFailed = "The command failed.";

}  // namespace platform
