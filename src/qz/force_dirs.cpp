#include "qz/force_dirs.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace qz {

bool ForceDirs(const std::string& dir) {
  if (dir.empty()) return true;
  std::filesystem::path path(dir);
  // "a/b/" names the folder "a/b"; its empty last part would make the walk stop early.
  while (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return true;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    errno = ec.value();
    return false;
  }
  if (std::filesystem::is_directory(path, ec)) return true;
  errno = ENOTDIR;
  return false;
}

}  // namespace qz
