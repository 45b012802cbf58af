#include "common/work_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace common {

namespace {

constexpr char kWorkTag[] = ".modsuite-work-";
constexpr char kRunTag[] = ".modsuite-run.";
// Our runs nest their folders no deeper than this; a deeper tree is left as it is.
constexpr int kMaxRunDepth = 4;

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

// The folders swept lately, each known by its identity and a hash of its path (so that a new
// folder that reuses a removed one's inode is swept too). The table is small and fixed: a run
// that writes into ever new folders keeps no more than it holds, and a folder pushed out is
// merely swept again.
struct SweptFolder {
  dev_t dev = 0;
  ino_t ino = 0;
  std::uint64_t path_hash = 0;
  bool used = false;
};
constexpr std::size_t kSweptFolders = 64;

std::uint64_t PathHash(const std::string& path) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const char c : path) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// Whether folder was not swept lately; marks it swept.
bool FirstVisit(const std::filesystem::path& folder, const struct stat& st) {
  static std::mutex mutex;
  static SweptFolder swept[kSweptFolders];
  static std::size_t next = 0;
  const std::uint64_t hash = PathHash(folder.native());
  const std::lock_guard lock(mutex);
  for (const SweptFolder& f : swept)
    if (f.used && f.dev == st.st_dev && f.ino == st.st_ino && f.path_hash == hash) return false;
  swept[next] = {st.st_dev, st.st_ino, hash, true};
  next = (next + 1) % kSweptFolders;
  return true;
}

// The run-folder pattern: prefix, the run's process id, the run tag and the six characters
// mkdtemp chose.
bool IsRunFolderName(const std::string& name, const std::string& prefix, long* pid) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::size_t digits = ReadPid(name, prefix.size(), pid);
  if (digits == 0) return false;
  const std::size_t tag = prefix.size() + digits;
  constexpr std::size_t kTagSize = sizeof kRunTag - 1;
  if (name.size() != tag + kTagSize + 6 || name.compare(tag, kTagSize, kRunTag) != 0) return false;
  for (std::size_t i = tag + kTagSize; i < name.size(); ++i) {
    const char c = name[i];
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

std::string MarkerText(long pid) {
  return std::to_string(pid) + "\n";
}

// Writes the run's marker into folder, a folder the run has just made; a folder that cannot
// be marked is removed again, as no sweep would ever remove it.
bool WriteMarker(const std::filesystem::path& folder, std::string* error) {
  const std::string text = MarkerText(::getpid());
  const std::filesystem::path marker = folder / kRunMarker;
  const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  int why = fd < 0 ? errno : 0;
  if (fd >= 0) {
    errno = 0;
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      why = errno ? errno : EIO;
    if (::close(fd) != 0 && why == 0) why = errno;
  }
  if (why == 0) return true;
  if (error) *error = "cannot mark the folder " + folder.string() + ": " + std::strerror(why);
  ::unlink(marker.c_str());
  ::rmdir(folder.c_str());
  return false;
}

// Whether the folder open as dir_fd holds the marker run pid wrote, as a file of ours.
bool MarkedBy(int dir_fd, long pid) {
  const int fd = ::openat(dir_fd, kRunMarker, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  char text[24];
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
    n = ::read(fd, text, sizeof text);
  ::close(fd);
  return n > 0 && std::string(text, static_cast<std::size_t>(n)) == MarkerText(pid);
}

// Removes the folder name of dir_fd that run pid made and marked: its files of ours and the
// subfolders the run marked too, one by one, then the marker and the folder. Anything else in
// it (a link, a file of another owner, an unmarked folder) stays, and so do the folder and its
// marker, so that it goes once that is taken away. Whether the folder went.
bool RemoveRunTree(int dir_fd, const char* name, long pid, int depth) {
  if (depth > kMaxRunDepth) return false;
  const int fd = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  DIR* dir = nullptr;
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !MarkedBy(fd, pid) ||
      !(dir = ::fdopendir(fd))) {
    ::close(fd);
    return false;
  }
  std::vector<std::string> files;
  std::vector<std::string> folders;
  bool kept = false;
  while (const dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    if (entry == "." || entry == ".." || entry == kRunMarker) continue;
    struct stat es {};
    const bool ours =
        ::fstatat(fd, e->d_name, &es, AT_SYMLINK_NOFOLLOW) == 0 && es.st_uid == ::geteuid();
    if (ours && S_ISREG(es.st_mode))
      files.push_back(entry);
    else if (ours && S_ISDIR(es.st_mode))
      folders.push_back(entry);
    else
      kept = true;
  }
  for (const std::string& f : files) kept |= ::unlinkat(fd, f.c_str(), 0) != 0;
  for (const std::string& f : folders) kept |= !RemoveRunTree(fd, f.c_str(), pid, depth + 1);
  if (!kept)
    kept = ::unlinkat(fd, kRunMarker, 0) != 0 || ::unlinkat(dir_fd, name, AT_REMOVEDIR) != 0;
  ::closedir(dir);
  return !kept;
}

// The names in the folder dir reads that carry (as named tells) the id of a process that no
// longer runs, with that id, and are our own files, or folders when folders is true.
template <typename Named>
std::vector<std::pair<std::string, long>> LeftByDeadRuns(DIR* dir, bool folders, Named named) {
  std::vector<std::pair<std::string, long>> gone;
  while (const dirent* e = ::readdir(dir)) {
    long pid = 0;
    if (named(e->d_name, &pid) && WriterIsGone(pid) && OwnedEntry(::dirfd(dir), e->d_name, folders))
      gone.emplace_back(e->d_name, pid);
  }
  return gone;
}

// Removes from parent the run folders of prefix whose run no longer runs.
void SweepRunFolders(const std::filesystem::path& parent, const std::string& prefix) {
  DIR* dir = ::opendir(parent.c_str());
  if (!dir) return;
  const auto named = [&](const std::string& name, long* pid) {
    return IsRunFolderName(name, prefix, pid);
  };
  for (const auto& [name, pid] : LeftByDeadRuns(dir, /*folders=*/true, named))
    RemoveRunTree(::dirfd(dir), name.c_str(), pid, 0);
  ::closedir(dir);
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
  // Every writer asks, so a folder seen lately costs one stat.
  struct stat st {};
  if (::stat(dir_path.c_str(), &st) != 0 || !FirstVisit(dir_path, st)) return;
  DIR* dir = ::opendir(dir_path.c_str());
  if (!dir) return;
  for (const auto& [name, pid] : LeftByDeadRuns(dir, /*folders=*/false, IsWorkName))
    ::unlinkat(::dirfd(dir), name.c_str(), 0);
  ::closedir(dir);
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
  auto folder = MakePrivateFolder(parent, prefix + std::to_string(::getpid()) + kRunTag, error);
  if (folder && !WriteMarker(*folder, error)) return std::nullopt;
  return folder;
}

bool IsDeadRunFolder(const std::filesystem::path& parent, const std::string& name,
                     const std::string& prefix) {
  long pid = 0;
  if (!IsRunFolderName(name, prefix, &pid) || !WriterIsGone(pid)) return false;
  const int fd = ::open((parent / name).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && MarkedBy(fd, pid);
  ::close(fd);
  return ours;
}

std::optional<std::filesystem::path> MakeRunSubfolder(const std::filesystem::path& parent,
                                                      const std::string& prefix,
                                                      std::string* error) {
  auto folder = MakePrivateFolder(parent, prefix, error);
  if (folder && !WriteMarker(*folder, error)) return std::nullopt;
  return folder;
}

void RemoveWorkFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  // Only an empty folder goes: a file someone saved beside ours stays.
  std::filesystem::remove(file.parent_path(), ec);
}

}  // namespace common
