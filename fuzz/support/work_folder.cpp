#include "work_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace fuzzing {
namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

void RemoveFolder() {
  std::error_code ec;
  if (!Folder().empty()) std::filesystem::remove_all(Folder(), ec);
}

std::filesystem::path Base() {
  struct stat st {};
  if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

constexpr const char* kPrefix = "modsuite-fuzz-";

// A run that crashes never reaches its exit handlers, and libFuzzer's fork and minimising
// modes crash on purpose, so folders of ended processes are swept when a new one is made.
// The folder's name carries its process: a folder of a process still running is kept.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& base) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + std::strlen(kPrefix), nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
      std::error_code ignored;
      std::filesystem::remove_all(e.path(), ignored);
    }
  }
}

}  // namespace

const std::filesystem::path& WorkFolder() {
  static const bool made = [] {
    const auto base = Base();
    RemoveFoldersOfEndedRuns(base);
    std::string pattern = (base / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make the fuzzing folder");
    Folder() = name.data();
    std::atexit(RemoveFolder);
    return true;
  }();
  (void)made;
  return Folder();
}

bool WriteInput(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                std::uint64_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  if (ok && length > data.size()) ok = ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace fuzzing
