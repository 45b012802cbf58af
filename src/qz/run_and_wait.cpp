#include "qz/run_and_wait.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/spawn_setup.h"

extern char** environ;

namespace qz {
namespace {

std::string OsErrorText(int code) {
  if (code == 0) return "A call to an OS function failed";
  return "System Error.  Code: " + std::to_string(code) + ".\n" + std::strerror(code);
}

void Check(int error) {
  if (error != 0) throw OsError(error);
}

// How often a watcher is asked while the child runs.
constexpr long long kWatchMs = 10;

enum class Wait { Ended, TimedOut, Stopped };

// Waits for the child to end within the time (status set when it did), asking keep_going, when
// there is one, between the looks.
Wait WaitFor(pid_t pid, std::uint32_t timeout_ms, int& status, const RunWatcher& keep_going) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // A process descriptor lets poll() wake at the child's end; where the kernel refuses one,
  // the child is asked after short naps instead.
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      const int error = errno;
      if (pidfd >= 0) ::close(pidfd);
      throw OsError(error);
    }
    if (keep_going && !keep_going()) {
      if (pidfd >= 0) ::close(pidfd);
      return Wait::Stopped;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      if (pidfd >= 0) ::close(pidfd);
      return Wait::TimedOut;
    }
    const long long nap = std::min<long long>(left, keep_going ? kWatchMs : 1000);
    if (pidfd >= 0) {
      pollfd entry{pidfd, POLLIN, 0};
      ::poll(&entry, 1, static_cast<int>(nap));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(nap, 5)));
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return Wait::Ended;
}

}  // namespace

OsError::OsError(int code) : std::runtime_error(OsErrorText(code)), code_(code) {}

RunOutcome RunAndWait(const std::vector<std::string>& arguments, const std::string& folder,
                      std::uint32_t timeout_ms) {
  return RunAndWait(arguments, folder, timeout_ms, RunWatcher());
}

RunOutcome RunAndWait(const std::vector<std::string>& arguments, const std::string& folder,
                      std::uint32_t timeout_ms, const RunWatcher& keep_going) {
  if (arguments.empty() || arguments[0].empty()) throw OsError(ENOENT);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  platform::SpawnSetup setup;
  // A group of its own, so that a time-out ends whatever the program started as well; the
  // signals the caller blocks or ignores are put back to normal for it.
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  Check(posix_spawnattr_setflags(
      &setup.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
  Check(posix_spawnattr_setpgroup(&setup.attr, 0));
  Check(posix_spawnattr_setsigmask(&setup.attr, &none));
  Check(posix_spawnattr_setsigdefault(&setup.attr, &all));
  Check(posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0));
  Check(posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1));
  if (!folder.empty()) Check(posix_spawn_file_actions_addchdir_np(&setup.actions, folder.c_str()));

  pid_t pid = 0;
  Check(posix_spawnp(&pid, argv[0], &setup.actions, &setup.attr, argv.data(), environ));

  int status = 0;
  Wait wait = Wait::TimedOut;
  try {
    wait = WaitFor(pid, timeout_ms, status, keep_going);
  } catch (...) {
    ::kill(-pid, SIGKILL);
    throw;
  }
  RunOutcome outcome;
  if (wait != Wait::Ended) {
    outcome.stopped = wait == Wait::Stopped;
    ::kill(-pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return outcome;
  }
  outcome.ended_in_time = true;
  if (WIFEXITED(status)) {
    outcome.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

}  // namespace qz
