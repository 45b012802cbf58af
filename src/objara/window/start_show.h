// How the program was asked to show its window at start, with the show-command numbers of
// the platform the programs were written for. Linux launchers pass none, so the service says
// "normal" unless a test or a start-up option sets another.
#pragma once

#include <string_view>

namespace objara {

enum ShowCommand : int {
  kShowHide = 0,
  kShowNormal = 1,
  kShowMinimized = 2,
  kShowMaximized = 3,
  kShowShow = 5,
  kShowMinimize = 6,
  kShowMinNoActive = 7,
  kShowNa = 8,
  kShowRestore = 9,
  kShowDefault = 10,
  kShowForceMinimize = 11,
};

class StartShowService {
 public:
  virtual ~StartShowService() = default;
  virtual int ShowCommandAtStart() const = 0;
};

class FixedStartShow : public StartShowService {
 public:
  explicit FixedStartShow(int command = kShowNormal) : command_(command) {}
  int ShowCommandAtStart() const override { return command_; }

 private:
  int command_;
};

// The show command the environment variable OBJARA_START_SHOW names, so that a launcher or a
// desktop file can start the program in the tray: "hide", "minimized", "normal", "maximized"
// or the command's number (0 .. 11). Unset, empty or unknown: normal.
class EnvironmentStartShow : public StartShowService {
 public:
  int ShowCommandAtStart() const override;
};

inline constexpr const char* kStartShowVariable = "OBJARA_START_SHOW";
// The show command a value of that variable names; normal for anything it does not name.
int ShowCommandFromText(std::string_view text);

// A command that starts the program in the tray: hidden or any kind of minimised.
bool StartsInTray(int showCommand);

}  // namespace objara
