/*
 * Stages output in a work file created beside the destination, buffered in memory: Write collects
 * bytes, Flush and WriteOut push them to the descriptor, and Commit renames the finished file over
 * the target. The first failure latches failed_ and its system reason, after which writes refuse.
 * Abandon closes and unlinks any unfinished work file, and both Open and the destructor run it.
 */
#include "formats/gzip/staged_file.h"

#include "common/file_io.h"
#include "common/system_reason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace formats {

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

}  // namespace

StagedFile::~StagedFile() {
  Abandon();
}

bool StagedFile::Failed() {
  // The first failure is the one to report: what follows it only cleans up.
  if (!failed_) error_ = common::SystemReason();
  failed_ = true;
  return false;
}

bool StagedFile::Open(const std::filesystem::path& path) {
  Abandon();
  failed_ = false;
  error_.clear();
  fd_ = common::CreateWorkFileBeside(path, &work_path_);
  if (fd_ < 0) return Failed();
  // The buffer grows with what is written: a small member costs no full buffer.
  used_ = 0;
  return true;
}

bool StagedFile::Seek(std::uint64_t offset) {
  if (fd_ < 0 || failed_ || !Flush()) return false;
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return Failed();
  return true;
}

bool StagedFile::WriteOut(const std::uint8_t* p, std::size_t n) {
  while (n > 0 && !failed_) {
    ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      // An interrupted write is retried; a short write advances p and loops for the rest.
      if (errno == EINTR) continue;
      return Failed();
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return !failed_;
}

bool StagedFile::Flush() {
  const bool ok = WriteOut(buffer_.data(), used_);
  // used_ is reset even when the write fails, so a failed flush's bytes are dropped rather than
  // kept for another try.
  used_ = 0;
  return ok;
}

bool StagedFile::Write(const void* data, std::size_t n) {
  if (fd_ < 0 || failed_) return false;
  const auto* p = static_cast<const std::uint8_t*>(data);
  // Large pieces go straight to the file rather than through the buffer.
  if (n >= kBufferSize) return Flush() && WriteOut(p, n);
  // The buffer at least doubles, up to 256 KiB: empty with a 100-byte write it becomes 100 bytes,
  // and another 100 bytes grow it to 200.
  if (used_ + n > buffer_.size() && buffer_.size() < kBufferSize)
    buffer_.resize(std::min(kBufferSize, std::max(used_ + n, 2 * buffer_.size())));
  while (n > 0) {
    if (used_ == buffer_.size() && !Flush()) return false;
    const std::size_t take = std::min(n, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, p, take);
    used_ += take;
    p += take;
    n -= take;
  }
  return true;
}

bool StagedFile::Commit(const std::filesystem::path& target) {
  if (fd_ < 0) return false;
  bool ok = Flush();
  if (::close(fd_) != 0) ok = Failed();
  fd_ = -1;
  if (ok && ::rename(work_path_.c_str(), target.c_str()) != 0) ok = Failed();
  if (!ok) ::unlink(work_path_.c_str());
  work_path_.clear();
  return ok;
}

void StagedFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  if (!work_path_.empty()) ::unlink(work_path_.c_str());
  fd_ = -1;
  work_path_.clear();
  used_ = 0;
}

}  // namespace formats
