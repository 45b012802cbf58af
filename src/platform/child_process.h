// Outside programs the user chose (editors, players) started from a window: an argument list
// handed over as it stands, never through a shell, in a session of their own so that they
// outlive the program that started them and a signal meant for it does not reach them.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

struct StartedChild {
  pid_t pid = -1;     // -1 when the program could not be started
  std::string error;  // then why, as the system words it
  bool started() const { return pid > 0; }
};

// Starts arguments[0] (a name without "/" is looked up on PATH) with the remaining arguments,
// standard input from /dev/null and no open file of the caller besides standard output and
// error. Nothing waits for it here and nothing ends it when the caller exits.
StartedChild StartChild(const std::vector<std::string>& arguments);

// Waits, without a time limit, until the started child ends; its exit status, or -1 when a
// signal ended it or the wait failed.
int WaitChild(pid_t pid);

}  // namespace platform
