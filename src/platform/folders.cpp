#include "platform/folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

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

std::filesystem::path Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}

}  // namespace

std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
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

std::string TempFolder() {
  static std::once_flag once;
  std::call_once(once, [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/modsuite-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (!::mkdtemp(name.data())) {
      throw std::runtime_error("cannot create a temporary folder: " +
                               std::string(std::strerror(errno)));
    }
    RunFolder() = name.data();
    std::atexit(RemoveRunFolder);
  });
  if (RunFolder().empty()) throw std::runtime_error("no temporary folder");
  return WithTrailingSlash(RunFolder());
}

}  // namespace platform
