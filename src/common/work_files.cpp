#include "common/work_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>
#include <vector>

namespace common {

namespace {

constexpr char kWorkTag[] = ".work-";

// Reads a process id written in decimal from the front of text; the count of digits taken, 0
// when there is no id there.
std::size_t ReadPid(const std::string& text, std::size_t from, long* pid) {
  std::size_t i = from;
  long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - from < 10) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (i == from || value <= 0 || (text[from] == '0')) return 0;
  *pid = value;
  return i - from;
}

// A file or folder of ours: the sweeps never touch what another user owns, nor follow a link.
bool OwnedEntry(int dir_fd, const char* name, bool folder) {
  struct stat st {};
  if (::fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (st.st_uid != ::geteuid()) return false;
  return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

// Whether folder was swept already by this run; marks it swept. A folder is known by its path
// and its identity, so that a new folder that reuses a removed one's inode is swept too.
bool FirstVisit(const std::filesystem::path& folder, const struct stat& st) {
  static std::mutex mutex;
  static std::set<std::tuple<dev_t, ino_t, std::string>> visited;
  const std::lock_guard lock(mutex);
  return visited.emplace(st.st_dev, st.st_ino, folder.lexically_normal().string()).second;
}

// The run-folder pattern: prefix, the run's process id, "." and the six characters mkdtemp
// chose.
bool IsRunFolderName(const std::string& name, const std::string& prefix, long* pid) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::size_t digits = ReadPid(name, prefix.size(), pid);
  if (digits == 0) return false;
  const std::size_t dot = prefix.size() + digits;
  if (name.size() != dot + 7 || name[dot] != '.') return false;
  for (std::size_t i = dot + 1; i < name.size(); ++i) {
    const char c = name[i];
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// The names in folder that carry (as named tells) the id of a process that no longer runs,
// and are our own files, or folders when folders is true.
template <typename Named>
std::vector<std::string> LeftByDeadRuns(const std::filesystem::path& folder, bool folders,
                                        Named named) {
  std::vector<std::string> gone;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return gone;
  while (const dirent* e = ::readdir(dir)) {
    long pid = 0;
    if (named(e->d_name, &pid) && WriterIsGone(pid) && OwnedEntry(::dirfd(dir), e->d_name, folders))
      gone.emplace_back(e->d_name);
  }
  ::closedir(dir);
  return gone;
}

// Removes from parent the run folders of prefix whose run no longer runs.
void SweepRunFolders(const std::filesystem::path& parent, const std::string& prefix) {
  const auto named = [&](const std::string& name, long* pid) {
    return IsRunFolderName(name, prefix, pid);
  };
  for (const std::string& name : LeftByDeadRuns(parent, /*folders=*/true, named)) {
    std::error_code ec;
    std::filesystem::remove_all(parent / name, ec);
  }
}

}  // namespace

std::string WorkNameBeside(const std::filesystem::path& path) {
  static std::atomic<std::uint64_t> counter{0};
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  // The id is asked each time: a forked child writes under its own id, not its parent's.
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "%s%ld-%llx", kWorkTag, static_cast<long>(::getpid()),
                static_cast<unsigned long long>(counter.fetch_add(1, std::memory_order_relaxed)));
  return (dir / ("." + path.filename().string() + suffix)).string();
}

bool IsWorkName(const std::string& name, long* pid) {
  const std::size_t tag = name.rfind(kWorkTag);
  // A dot, at least one character of the file's name, the tag.
  if (name.size() < 2 || name[0] != '.' || tag == std::string::npos || tag < 2) return false;
  const std::size_t from = tag + sizeof kWorkTag - 1;
  const std::size_t digits = ReadPid(name, from, pid);
  if (digits == 0) return false;
  std::size_t i = from + digits;
  if (i >= name.size() || name[i] != '-') return false;
  const std::size_t counter = ++i;
  for (; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return i > counter && i - counter <= 16;
}

bool WriterIsGone(long pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

void SweepWorkNames(const std::filesystem::path& folder) {
  const std::filesystem::path dir_path = folder.empty() ? "." : folder;
  // Every writer asks, so a folder seen before costs one stat.
  struct stat st {};
  if (::stat(dir_path.c_str(), &st) != 0 || !FirstVisit(dir_path, st)) return;
  for (const std::string& name : LeftByDeadRuns(dir_path, /*folders=*/false, IsWorkName))
    ::unlink((dir_path / name).c_str());
}

std::optional<std::filesystem::path> MakePrivateFolder(const std::filesystem::path& parent,
                                                       const std::string& prefix,
                                                       std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  const std::string pattern = (parent / (prefix + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder with mode 0700 under a name no one else holds.
  if (!::mkdtemp(name.data())) {
    if (error)
      *error = "cannot create a folder in " + parent.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return std::filesystem::path(name.data());
}

std::optional<std::filesystem::path> MakeRunFolder(const std::filesystem::path& parent,
                                                   const std::string& prefix, std::string* error) {
  SweepRunFolders(parent, prefix);
  return MakePrivateFolder(parent, prefix + std::to_string(::getpid()) + ".", error);
}

void RemoveWorkFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  // Only an empty folder goes: a file someone saved beside ours stays.
  std::filesystem::remove(file.parent_path(), ec);
}

}  // namespace common
