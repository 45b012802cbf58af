// Running an outside program (the gzip that packs and unpacks maps) and waiting for it.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qz {

// An operating-system call that failed, with the system's error code and text.
class OsError : public std::runtime_error {
 public:
  explicit OsError(int code);
  int code() const { return code_; }

 private:
  int code_;
};

struct RunOutcome {
  // False when the program outlived the time-out; it was killed then, with every process
  // it started, and the other fields say nothing.
  bool ended_in_time = false;
  // The program's exit status when it ended by itself; -1 when a signal ended it.
  int exit_code = -1;
  // The signal that ended the program; 0 when it exited.
  int signal = 0;
  // True when the watcher asked for the program to be stopped; it was killed then, with every
  // process it started, and the other fields say nothing.
  bool stopped = false;
};

// Asked again and again while the program runs (at least every few milliseconds); false
// stops the program at once.
using RunWatcher = std::function<bool()>;

// Starts arguments[0] with the remaining arguments (each handed over as it stands, never
// through a shell) in folder as its current folder, and waits up to timeout_ms
// milliseconds for it to end (an empty folder keeps the caller's). A program name without "/" is
// looked up on PATH; a relative path with "/" is taken from folder. The program gets the caller's
// environment, standard input from /dev/null and the caller's standard output and error; no other
// open file of the caller. A program that cannot be started, and a wait that fails, throw OsError.
RunOutcome RunAndWait(const std::vector<std::string>& arguments, const std::string& folder,
                      std::uint32_t timeout_ms);

// The same, with keep_going asked while the program runs: a program that writes more than the
// caller will take is stopped before the time-out instead of at it.
RunOutcome RunAndWait(const std::vector<std::string>& arguments, const std::string& folder,
                      std::uint32_t timeout_ms, const RunWatcher& keep_going);

}  // namespace qz
