#include "tilecopa/copy/output_map.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/file_io.h"
#include "common/system_reason.h"
#include "common/users_file.h"
#include "tilecopa/copy/checked_io.h"

namespace tilecopa {
namespace {

constexpr std::size_t kQueueLimit = 1 << 16;

// A hidden work file beside the target, named after this run so that the next run removes it
// when this one is killed.
int CreateBeside(const std::filesystem::path& target, std::filesystem::path& temp) {
  std::string work;
  const int fd = common::CreateWorkFileBeside(target, &work);
  if (fd >= 0) temp = work;
  return fd;
}

}  // namespace

OutputMap::OutputMap(std::ostream& out, std::string name) : out_(out), name_(std::move(name)) {
  // An output named through a symbolic link (a map of the game's folder linked into a work
  // folder) replaces the linked map in its own folder, with its permission bits; a link that
  // leads to no file, and a map the user may not write, are refused rather than replaced.
  std::string why;
  const auto real =
      name_.empty() ? std::nullopt : common::UsersFileToReplace(std::filesystem::path(name_), &why);
  int error = ENOENT;
  if (real && !real->has_filename()) {
    error = EISDIR;  // a name that ends in a slash
  } else if (real) {
    target_ = *real;
    fd_ = CreateBeside(target_, temp_);
    error = errno;
    const auto bits = common::PermissionBitsOf(target_);
    if (fd_ >= 0 && bits && ::fchmod(fd_, *bits) != 0) {
      error = errno;
      Discard();
    }
  }
  if (fd_ < 0) {
    report_open_failure(out_, name_, kOpenCreateMode);
    if (why.empty()) why = name_ + ": " + common::SystemReason(error);
    out_ << "\n  " << why;
    throw CheckedFailure{};
  }
}

OutputMap::~OutputMap() {
  Discard();
}

void OutputMap::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

void OutputMap::Append(const std::uint8_t* data, std::int64_t length) {
  if (length <= 0) return;
  contents_.insert(contents_.end(), data, data + length);
  if (contents_.size() - flushed_ >= kQueueLimit) Flush();
}

void OutputMap::Flush() {
  if (flushed_ == contents_.size()) return;
  write_checked(out_, fd_, contents_.data() + flushed_,
                static_cast<std::int64_t>(contents_.size() - flushed_));
  flushed_ = contents_.size();
}

void OutputMap::Commit() {
  Flush();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    // Some file systems report a failed write only when the file is closed.
    report_write_failure(out_, fd, contents_.data() + flushed_, 0);
    throw CheckedFailure{};
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    // A folder of the output's name is found here ("Is a directory").
    const int error = errno;
    report_open_failure(out_, name_, kOpenCreateMode);
    out_ << "\n  " << name_ << ": " << common::SystemReason(error);
    throw CheckedFailure{};
  }
  temp_.clear();
}

}  // namespace tilecopa
