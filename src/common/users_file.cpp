#include "common/users_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace common {

namespace {

// The kernel's own limit on links followed while resolving one name.
constexpr int kMaxLinks = 40;

std::optional<std::filesystem::path> ReadLink(const std::filesystem::path& link) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < buffer.size())
      return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(n)));
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::optional<std::filesystem::path> UsersFileTarget(const std::filesystem::path& path,
                                                     std::string* error) {
  std::filesystem::path current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      // A name that is not there yet is a new file; the writer reports a missing folder.
      if (links == 0) return current;
      if (error) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        *error = path.string() + " is a symbolic link to " + current.string() +
                 (missing ? ", which does not exist" : std::string(": ") + std::strerror(errno));
      }
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) return current;
    const auto target = ReadLink(current);
    if (!target) {
      if (error)
        *error = "cannot read the symbolic link " + current.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
    current = target->is_absolute() ? *target : current.parent_path() / *target;
  }
  if (error) *error = path.string() + ": " + std::strerror(ELOOP);
  return std::nullopt;
}

std::optional<std::filesystem::path> UsersFileToReplace(const std::filesystem::path& path,
                                                        std::string* error) {
  auto real = UsersFileTarget(path, error);
  if (!real) return std::nullopt;
  // A name not there yet is a new file; a missing folder is the writer's to report.
  struct stat st {};
  if (::lstat(real->c_str(), &st) != 0) return real;
  std::string reason;
  if (S_ISDIR(st.st_mode))
    reason = std::strerror(EISDIR);
  else if (!S_ISREG(st.st_mode))  // a rename would put a file in place of a pipe or a device
    reason = "not a regular file";
  else if (::faccessat(AT_FDCWD, real->c_str(), W_OK, AT_EACCESS) != 0)
    reason = std::strerror(errno);
  else
    return real;
  if (error) {
    const bool plain = reason == "not a regular file";
    if (*real == path)
      *error = path.string() + (plain ? " is " : ": ") + reason;
    else
      *error = path.string() + " is a symbolic link to " + real->string() +
               (plain ? ", which is " : ": ") + reason;
  }
  return std::nullopt;
}

std::optional<mode_t> PermissionBitsOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return st.st_mode & 07777;
}

}  // namespace common
