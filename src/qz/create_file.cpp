/*
 * Opens a file from the window-style access, share and disposition constants by turning them into
 * POSIX open flags and an flock lock, making missing folders first when the file may be created.
 * OpenFlags builds the flags, and the file is opened without O_TRUNC. It is then locked without
 * waiting, and only after that emptied, so a file held by another opener keeps its contents.
 * FileHandle owns the descriptor, so each failure after the open closes it again when the local
 * handle goes.
 */
#include "qz/create_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>

#include "qz/force_dirs.h"

namespace qz {

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left at -1, so only one handle ever closes the descriptor.
FileHandle::FileHandle(FileHandle&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed (dropping its lock) before the other one is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
  }
  return *this;
}

int FileHandle::release() {
  return std::exchange(fd_, -1);
}

namespace {

FileHandle Failed(int error) {
  return FileHandle(-1, std::error_code(error, std::generic_category()));
}

std::optional<int> OpenFlags(std::uint32_t access, std::uint32_t disposition) {
  const bool read = access & GENERIC_READ;
  const bool write = access & GENERIC_WRITE;
  // With neither access bit set, the file still opens read-only.
  int flags = O_CLOEXEC | (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY);
  switch (disposition) {
    case CREATE_NEW:
      return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
      return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
      return flags;
    case OPEN_ALWAYS:
      return flags | O_CREAT;
    case TRUNCATE_EXISTING:
      // Emptying needs write access; O_TRUNC on a read-only open is refused here with EINVAL.
      if (!write) return std::nullopt;
      return flags | O_TRUNC;
    default:
      return std::nullopt;
  }
}

// The advisory lock that stands for a share mode.
int LockFor(std::uint32_t share_mode) {
  // Any mode containing FILE_SHARE_READ gets a shared lock; 0 or FILE_SHARE_WRITE alone gets an
  // exclusive one.
  return (share_mode & FILE_SHARE_READ) ? LOCK_SH : LOCK_EX;
}

}  // namespace

FileHandle CreateFileForcingDirs(const std::string& file_name, std::uint32_t desired_access,
                                 std::uint32_t share_mode, std::uint32_t creation_disposition) {
  const std::optional<int> flags = OpenFlags(desired_access, creation_disposition);
  if (!flags) return Failed(EINVAL);
  if (creation_disposition == CREATE_ALWAYS || creation_disposition == OPEN_ALWAYS) {
    const std::string folder = std::filesystem::path(file_name).parent_path().string();
    if (!ForceDirs(folder)) return Failed(errno);
  }
  // A file that someone holds unshared must not be emptied, so emptying waits for the lock.
  const bool truncate = *flags & O_TRUNC;
  const int fd = ::open(file_name.c_str(), *flags & ~O_TRUNC, 0666);
  if (fd < 0) return Failed(errno);
  FileHandle handle(fd, {});
  // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK instead of blocking.
  // Failed(errno) reads errno before handle's destructor closes the descriptor.
  if (::flock(fd, LockFor(share_mode) | LOCK_NB) != 0) return Failed(errno);
  struct stat info {};
  // An empty file is not truncated again; fstat or ftruncate failing returns its errno.
  if (truncate && (::fstat(fd, &info) != 0 || (info.st_size > 0 && ::ftruncate(fd, 0) != 0))) {
    return Failed(errno);
  }
  return handle;
}

}  // namespace qz
