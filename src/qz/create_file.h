// Opening a file the way the window programs asked for it, with its missing folders made
// first when the file is to be created.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace qz {

// What the caller wants to do with the file (bits, combined with |).
inline constexpr std::uint32_t GENERIC_READ = 0x80000000u;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;

// What other openers may do while the file is open (bits). Linux knows no share modes; they
// become advisory locks (flock) that every opener through CreateFileForcingDirs honours: a
// share mode without FILE_SHARE_READ ("not shared", as the programs open their work and
// object files) locks the file exclusively, any other a shared lock. So a file held
// unshared cannot be opened again, and a file held by anyone cannot be opened unshared;
// the open fails with EWOULDBLOCK then. FILE_SHARE_WRITE and FILE_SHARE_DELETE ask for no
// more than that: a name can always be removed from under an open file here.
inline constexpr std::uint32_t FILE_SHARE_READ = 0x1;
inline constexpr std::uint32_t FILE_SHARE_WRITE = 0x2;
inline constexpr std::uint32_t FILE_SHARE_DELETE = 0x4;

// How to treat a file that exists or does not.
inline constexpr std::uint32_t CREATE_NEW = 1;         // only a new file; an existing one fails
inline constexpr std::uint32_t CREATE_ALWAYS = 2;      // a new file, or the old one emptied
inline constexpr std::uint32_t OPEN_EXISTING = 3;      // only an existing file
inline constexpr std::uint32_t OPEN_ALWAYS = 4;        // the existing file, or a new one
inline constexpr std::uint32_t TRUNCATE_EXISTING = 5;  // an existing file, emptied

// An open file descriptor that closes itself (and drops its lock) when it goes.
class FileHandle {
 public:
  FileHandle() = default;
  FileHandle(int fd, std::error_code error) : fd_(fd), error_(error) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool valid() const { return fd_ >= 0; }
  explicit operator bool() const { return valid(); }
  int fd() const { return fd_; }
  // Why the open failed (empty for an open file).
  std::error_code error() const { return error_; }
  // Hands the descriptor (and its lock) over to the caller, who closes it.
  int release();

 private:
  int fd_ = -1;
  std::error_code error_;
};

// Opens file_name with the access, share mode and disposition given by the constants
// above. For CREATE_ALWAYS and OPEN_ALWAYS the missing folders of file_name are made first;
// when they cannot be made, nothing is opened. The other dispositions never make a folder.
// The file is opened close-on-exec, so programs started meanwhile do not inherit it; a new
// file gets the ordinary permissions of a user's file. Failures come back as an invalid
// handle with the reason (EINVAL for an unknown disposition or for TRUNCATE_EXISTING
// without GENERIC_WRITE).
FileHandle CreateFileForcingDirs(const std::string& file_name, std::uint32_t desired_access,
                                 std::uint32_t share_mode, std::uint32_t creation_disposition);

}  // namespace qz
