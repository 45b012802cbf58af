#include "platform/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/spawn_setup.h"

extern char** environ;

namespace platform {
namespace {

StartedChild Failed(int code) {
  StartedChild child;
  child.error = std::strerror(code);
  return child;
}

}  // namespace

StartedChild StartChild(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) return Failed(ENOENT);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  // The signals the caller blocks or handles are put back to normal for the child.
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  int error = posix_spawnattr_setflags(
      &setup.attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  if (!error) error = posix_spawnattr_setsigmask(&setup.attr, &none);
  if (!error) error = posix_spawnattr_setsigdefault(&setup.attr, &all);
  if (!error)
    error =
        posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (!error) error = posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
  if (error) return Failed(error);

  StartedChild child;
  // glibc reports a program that cannot be run (missing, not executable) here, not as an
  // exit status of 127.
  error = posix_spawnp(&child.pid, argv[0], &setup.actions, &setup.attr, argv.data(), environ);
  if (error) return Failed(error);
  return child;
}

int WaitChild(pid_t pid) {
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, 0);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform
