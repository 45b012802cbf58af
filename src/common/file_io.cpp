#include "common/file_io.h"

#include "common/users_file.h"
#include "common/work_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace common {

void (*g_between_link_and_rename)() = nullptr;

OpenedFile OpenRegularFile(const std::filesystem::path& path) {
  OpenedFile file;
  // Without O_NONBLOCK the open of a named pipe waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    file.error = path.string() + ": " + std::strerror(errno);
    return file;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int code = errno;
    ::close(fd);
    file.error = path.string() + ": " + std::strerror(code);
    errno = code;
    return file;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    file.not_regular = true;
    file.error = path.string() + " is not a regular file";
    // For the callers that say why from errno: a folder is one, anything else no file to read.
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return file;
  }
  // The reads expect blocking semantics; a file system that honours the flag on a regular
  // file (some network ones) would otherwise answer a slow read with EAGAIN.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file.fd = fd;
  file.size = static_cast<std::uint64_t>(st.st_size);
  return file;
}

InputFile::InputFile(const std::filesystem::path& path) {
  OpenedFile file = OpenRegularFile(path);
  fd_ = file.fd;
  size_ = file.size;
  error_ = std::move(file.error);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), error_(std::move(other.error_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    error_ = std::move(other.error_);
  }
  return *this;
}

std::int64_t InputFile::ReadSomeAt(std::uint64_t offset, void* dst, std::size_t n) const {
  if (fd_ < 0) return -1;
  auto* out = static_cast<char*>(dst);
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return static_cast<std::int64_t>(done);
}

bool InputFile::ReadAt(std::uint64_t offset, void* dst, std::size_t n) const {
  return ReadSomeAt(offset, dst, n) == static_cast<std::int64_t>(n);
}

std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit) {
  InputFile in(path);
  if (!in.is_open() || in.size() > limit) return std::nullopt;
  Bytes data(static_cast<std::size_t>(in.size()));
  if (!in.ReadAt(0, data.data(), data.size())) return std::nullopt;
  return data;
}

namespace {

bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

int CreateWorkFileBeside(const std::filesystem::path& path, std::string* work_path) {
  SweepWorkNames(path.parent_path());
  // Created with its final permissions (the ordinary ones of a user's file, as the umask
  // leaves them), so that nothing but the writes and the rename follows. O_EXCL never
  // follows a link and never takes over a file left by another writer: a taken name is
  // skipped.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = WorkNameBeside(path);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      *work_path = std::move(name);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

namespace {

// Whether a file without a name can be given one later: the folder's file system keeps such
// files and /proc names their descriptors.
bool CanLinkUnnamed() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

// A file without a name in path's folder, created with its final permissions. Until it is
// linked no one sees it, and however the writer ends it leaves nothing behind.
int OpenUnnamedBeside(const std::filesystem::path& path) {
  if (!CanLinkUnnamed()) return -1;
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  return ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// Gives the unnamed file fd the name path. A new name takes one link; an existing file is
// replaced in one step by a rename from a hidden name beside it.
bool LinkUnnamed(int fd, const std::filesystem::path& path) {
  char self[48];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != EEXIST) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = WorkNameBeside(path);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (g_between_link_and_rename) g_between_link_and_rename();
    if (::rename(name.c_str(), path.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(name.c_str());
    errno = error;
    return false;
  }
  return false;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path) {
  Open(path);
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path, UsersFile) {
  const auto real = UsersFileToReplace(path, &error_);
  if (!real) return;
  const auto bits = PermissionBitsOf(*real);
  Open(*real);
  // The new file takes the old one's bits, which the umask did not make (a private 0600 file
  // stays private, an executable stays executable).
  if (fd_ >= 0 && bits && ::fchmod(fd_, *bits) != 0) {
    error_ = real->string() + ": cannot keep its permission bits: " + std::strerror(errno);
    failed_ = true;
  }
}

void AtomicFileWriter::Open(const std::filesystem::path& path) {
  path_ = path;
  // A run that died while it replaced a file here left a hidden work name behind.
  SweepWorkNames(path.parent_path());
  fd_ = OpenUnnamedBeside(path);
  if (fd_ < 0) fd_ = CreateWorkFileBeside(path, &temp_);
  if (fd_ < 0)
    error_ = path.string() + ": cannot create a file in its folder: " + std::strerror(errno);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
}

bool AtomicFileWriter::Write(const void* src, std::size_t n) {
  if (fd_ < 0 || failed_) return false;
  if (!WriteAll(fd_, static_cast<const std::uint8_t*>(src), n)) {
    failed_ = true;
    error_ = path_.string() + ": " + std::strerror(errno);
  }
  return !failed_;
}

bool AtomicFileWriter::Commit(bool sync) {
  if (fd_ < 0) return false;
  bool ok = !failed_;
  if (ok && sync && ::fsync(fd_) != 0) {
    error_ = path_.string() + ": " + std::strerror(errno);
    ok = false;
  }
  if (temp_.empty()) {
    // The unnamed file is named while it is still open; closing it unnamed frees it.
    if (ok && !LinkUnnamed(fd_, path_)) {
      error_ = path_.string() + ": cannot be replaced: " + std::strerror(errno);
      ok = false;
    }
    if (::close(fd_) != 0 && ok) {
      error_ = path_.string() + ": " + std::strerror(errno);
      ::unlink(path_.c_str());
      ok = false;
    }
    fd_ = -1;
  } else {
    if (::close(fd_) != 0 && ok) {
      error_ = path_.string() + ": " + std::strerror(errno);
      ok = false;
    }
    fd_ = -1;
    if (ok && ::rename(temp_.c_str(), path_.c_str()) != 0) {
      error_ = path_.string() + ": cannot be replaced: " + std::strerror(errno);
      ok = false;
    }
    if (!ok) ::unlink(temp_.c_str());
  }
  if (!ok) return false;
  if (sync) {
    // The new name itself reaches the disk with the folder.
    const std::filesystem::path dir = path_.parent_path().empty() ? "." : path_.parent_path();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return true;
}

std::string ReasonAfterName(const std::filesystem::path& path, const std::string& error) {
  const std::string name = path.string() + ": ";
  if (error.size() > name.size() && error.compare(0, name.size(), name) == 0)
    return error.substr(name.size());
  return error;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                     bool sync, std::string* error) {
  AtomicFileWriter out(path);
  const bool ok = out.Write(data.data(), data.size()) && out.Commit(sync);
  if (!ok && error) *error = out.error();
  return ok;
}

bool WriteUsersFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                          std::string* error) {
  AtomicFileWriter out(path, kUsersFile);
  const bool ok = out.Write(data.data(), data.size()) && out.Commit(true);
  if (!ok && error) *error = out.error();
  return ok;
}

OutputFile OutputFile::OpenExisting(const std::filesystem::path& path) {
  OutputFile f;
  f.fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  // A write in place is a write into the folder too: what killed writers left there goes.
  if (f.fd_ >= 0) SweepWorkNames(path.parent_path());
  return f;
}

OutputFile OutputFile::Adopt(int fd) {
  OutputFile f;
  f.fd_ = fd;
  return f;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

OutputFile::OutputFile(OutputFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool OutputFile::WriteAt(std::uint64_t offset, const void* src, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(src);
  std::size_t done = 0;
  while (done < n) {
    ssize_t w = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(w);
  }
  return true;
}

bool OutputFile::Sync() {
  return fd_ >= 0 && ::fsync(fd_) == 0;
}

bool OutputFile::Close() {
  if (fd_ < 0) return false;
  int r = ::close(fd_);
  fd_ = -1;
  return r == 0;
}

}  // namespace common
