#include "platform/folders.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "common/bytes.h"
#include "common/work_files.h"

namespace platform {
namespace {

std::string& RunFolder() {
  static std::string folder;
  return folder;
}

void RemoveRunFolder() {
  std::error_code ec;
  if (!RunFolder().empty()) std::filesystem::remove_all(RunFolder(), ec);
}

// Removing the run's folder when the program is stopped by a signal.
//
// The folder holds files of any name and depth, and walking a folder (opendir, readdir, or
// std::filesystem) is not async-signal-safe, so the work cannot happen in the handler. The
// handler only write()s the signal's number into a pipe (write is async-signal-safe and the
// pipe never blocks it); a watcher thread, started with the folder, waits on the other end in
// ordinary context, removes the folder, then restores the signal's default action and raises
// it again, so the program still ends by that signal and its parent sees so. The watcher
// stays blocked in read() for the rest of a run that is never signalled; a normal exit
// removes the folder through atexit as before.
//
// Only signals whose action is still the default are taken over: a program (or a shell's
// "nohup" or background job) that ignores or handles one itself keeps that.
constexpr int kCleanupSignals[] = {SIGTERM, SIGINT, SIGHUP};
int signal_pipe_write = -1;
pid_t signal_owner = 0;  // the process that installed the handler

extern "C" void OnStopSignal(int sig) {
  if (::getpid() != signal_owner) {
    // A child between fork and exec still has this handler: the folder is not its own, and
    // the pipe would wake the parent's watcher. It ends as it would have without us.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t n = ::write(signal_pipe_write, &byte, 1);
  errno = saved;
}

[[noreturn]] void WatchStopSignals(int read_fd) {
  unsigned char byte = 0;
  while (::read(read_fd, &byte, 1) != 1) {
    if (errno != EINTR) {
      // The pipe cannot fail while both ends are open; should it, keep the old behaviour
      // (signals end the program, exit still cleans up) by idling without a busy loop.
      for (;;) ::pause();
    }
  }
  const int sig = byte;
  RemoveRunFolder();
  std::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(sig);
  std::_Exit(128 + sig);  // only if the default action did not end the program
}

void RemoveRunFolderOnStopSignals() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // exit still removes the folder
  // Only the write end must never block; the watcher waits on the read end.
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) & ~O_NONBLOCK);
  signal_pipe_write = fds[1];
  signal_owner = ::getpid();
  try {
    std::thread(WatchStopSignals, fds[0]).detach();
  } catch (const std::system_error&) {
    ::close(fds[0]);
    ::close(fds[1]);
    signal_pipe_write = -1;
    return;
  }
  for (int sig : kCleanupSignals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0) continue;
    if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
    struct sigaction act {};
    act.sa_handler = OnStopSignal;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    ::sigaction(sig, &act, nullptr);
  }
}

std::filesystem::path Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}

}  // namespace

std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  if (folder.empty()) return {};
  std::error_code ec;
  const std::filesystem::path exact = std::filesystem::path(folder) / name;
  if (std::filesystem::is_regular_file(exact, ec)) return exact.string();
  const std::string wanted = common::AsciiLower(name);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (common::AsciiLower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
      return it->path().string();
  }
  return {};
}

std::string ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return WithTrailingSlash(std::filesystem::current_path(ec).string());
  return WithTrailingSlash(exe.parent_path().string());
}

std::string UserFolder(std::string_view program) {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    base = Home() / ".cache";
  }
  return WithTrailingSlash((base / "modsuite" / std::string(program)).string());
}

std::string SystemTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return WithTrailingSlash(tmp && tmp[0] == '/' ? tmp : "/tmp");
}

std::string TempFolder() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The folder carries the run's process id, so the next run removes what a killed one left.
    std::string error;
    const auto folder = common::MakeRunFolder(SystemTempFolder(), "modsuite-", &error);
    if (!folder) throw std::runtime_error("cannot create a temporary folder: " + error);
    RunFolder() = folder->string();
    std::atexit(RemoveRunFolder);
    RemoveRunFolderOnStopSignals();
  });
  if (RunFolder().empty()) throw std::runtime_error("no temporary folder");
  return WithTrailingSlash(RunFolder());
}

}  // namespace platform
