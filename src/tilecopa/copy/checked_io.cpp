/*
 * Each wrapper makes one POSIX call and, on failure, writes a message naming its arguments to out
 * and throws CheckedFailure, so callers never test a result for errors. read_whole_checked chains
 * the seek, alloc and read wrappers, and the two report functions give the output file's own steps
 * the same messages without the throw.
 */
#include "tilecopa/copy/checked_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>

#include "common/file_io.h"

namespace tilecopa {
namespace {

// Prints a wrapper's message and ends the run.
[[noreturn]] void Fail(std::ostream& out, const char* message) {
  out << message;
  throw CheckedFailure{};
}

}  // namespace

void report_open_failure(std::ostream& out, const std::string& name, int mode) {
  out << "\nError:_open failed.\n  Filename:\"" << name << "\"\n  Mode=" << mode;
}

int open_checked(std::ostream& out, const std::string& name, int mode) {
  // Only the read mode goes through OpenRegularFile, and its error text is added just when the
  // name was found not to be a regular file.
  if (mode == kOpenReadMode) {
    // A map to read is a regular file: a named pipe given as one would hold the run forever.
    const common::OpenedFile file = common::OpenRegularFile(name);
    if (file.fd < 0) {
      report_open_failure(out, name, mode);
      if (file.not_regular) out << "\n  " << file.error;
      throw CheckedFailure{};
    }
    return file.fd;
  }
  // The create mode opens read-write, created and truncated; any other mode number falls back to
  // plain read-only.
  int flags = O_CLOEXEC;
  flags |= mode == kOpenCreateMode ? O_RDWR | O_CREAT | O_TRUNC : O_RDONLY;
  const int fd = ::open(name.c_str(), flags, 0666);
  if (fd < 0) {
    report_open_failure(out, name, mode);
    throw CheckedFailure{};
  }
  return fd;
}

std::int64_t seek_checked(std::ostream& out, int handle, std::int64_t offset, int origin) {
  const off_t pos = ::lseek(handle, static_cast<off_t>(offset), origin);
  if (pos < 0) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "\nError:_lseek failed.\n  File handle=%i\n  Offset=%lli\n  From=%i", handle,
                  static_cast<long long>(offset), origin);
    Fail(out, line);
  }
  return pos;
}

void read_checked(std::ostream& out, int handle, void* buffer, std::int64_t length) {
  auto* p = static_cast<std::uint8_t*>(buffer);
  std::int64_t done = 0;
  // read() may hand back less than asked for a large file; only an end before length fails.
  while (done < length) {
    const ssize_t n = ::read(handle, p + done, static_cast<std::size_t>(length - done));
    // An interrupted read is retried; 0 (end of file) or another error ends the loop. For example,
    // length 10 read as 6 then 0 leaves done at 6 and fails below.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  if (done != length) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "\nError: _read failed.\n  File handle=%i\n  Where to=%p\n  Length=%lli", handle,
                  buffer, static_cast<long long>(length));
    Fail(out, line);
  }
}

void report_write_failure(std::ostream& out, int handle, const void* buffer, std::int64_t length) {
  char line[160];
  std::snprintf(line, sizeof line,
                "\nError: _write failed.\n  File handle=%i\n  Where from=%p\n  Length=%lli", handle,
                buffer, static_cast<long long>(length));
  out << line;
}

void write_checked(std::ostream& out, int handle, const void* buffer, std::int64_t length) {
  const auto* p = static_cast<const std::uint8_t*>(buffer);
  std::int64_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(handle, p + done, static_cast<std::size_t>(length - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  if (done != length) {
    report_write_failure(out, handle, buffer, length);
    throw CheckedFailure{};
  }
}

FileBuffer alloc_checked(std::ostream& out, std::int64_t length) {
  FileBuffer buffer;
  // A negative or too large length skips the allocation and fails below; one byte more than length
  // is allocated, so length 0 still gets a non-null buffer.
  if (length >= 0 && static_cast<std::uint64_t>(length) <
                         static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()))
    buffer.data.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(length) + 1]);
  if (!buffer.data) {
    out << "\nError: _malloc failed.\n Requested Length=" << length;
    throw CheckedFailure{};
  }
  buffer.length = length;
  return buffer;
}

FileBuffer read_whole_checked(std::ostream& out, int handle) {
  const std::int64_t length = seek_checked(out, handle, 0, SEEK_END);
  FileBuffer buffer = alloc_checked(out, length);
  // Rewinds first: left at the end, the read would get 0 bytes and fail for any non-empty file.
  seek_checked(out, handle, 0, SEEK_SET);
  read_checked(out, handle, buffer.data.get(), length);
  return buffer;
}

}  // namespace tilecopa
