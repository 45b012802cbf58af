// Small POSIX file helpers for the format code: bounded reads at an offset and writes that
// never leave a half-written file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "common/bytes.h"

namespace common {

// A file the user named, opened for reading by OpenRegularFile.
struct OpenedFile {
  int fd = -1;  // the caller closes it
  std::uint64_t size = 0;
  bool not_regular = false;  // a folder, a pipe or a device was refused
  // Why fd is -1: "<path>: <the system's reason>" or "<path> is not a regular file".
  std::string error;
};

// Opens path for reading without blocking (a named pipe would wait for a writer), and only
// when it is a regular file.
OpenedFile OpenRegularFile(const std::filesystem::path& path);

// A file opened for reading (see OpenRegularFile); reads are positional, so one handle serves any
// order of reads.
class InputFile {
 public:
  InputFile() = default;
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  std::uint64_t size() const { return size_; }
  // Why the file is not open, as OpenRegularFile says it.
  const std::string& error() const { return error_; }
  // Reads exactly n bytes at offset; false on a short read or an error.
  bool ReadAt(std::uint64_t offset, void* dst, std::size_t n) const;
  // Reads up to n bytes at offset; returns the count read, or -1 on an error.
  std::int64_t ReadSomeAt(std::uint64_t offset, void* dst, std::size_t n) const;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string error_;
};

// The whole file, or nothing when it cannot be read (limit guards against huge files).
std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path,
                                   std::uint64_t limit = UINT64_MAX);

// The errors of the writers below begin with the file they speak of ("<file>: <reason>");
// a message that names that file itself takes the reason alone from here, so that the file is
// named once. An error that begins otherwise (a link that leads elsewhere) is kept whole.
std::string ReasonAfterName(const std::filesystem::path& path, const std::string& error);

// Writes data to a temporary file beside path and renames it into place, so path holds
// either its old contents or all of the new ones. With sync the data reaches the disk
// before the rename (for archives and tables; extraction of many entries skips it).
// On failure *error (when given) says which step failed and why.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                     bool sync = true, std::string* error = nullptr);

// Saves a file the user opened or named: as WriteFileAtomic (synced), but through symbolic
// links to the real file, which is replaced in its own folder and keeps its permission bits,
// and only when the user may write that file (see UsersFileToReplace). Extraction outputs and
// work files use WriteFileAtomic, which replaces a link planted at path instead of following
// it.
bool WriteUsersFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                          std::string* error);

// Creates a hidden work file beside path (in its folder, named by WorkNameBeside) with the
// ordinary permissions of a user's file; returns its descriptor (-1 on failure) and sets
// *work_path. Work files that dead runs left in the folder go first (SweepWorkNames).
int CreateWorkFileBeside(const std::filesystem::path& path, std::string* work_path);

// Writes a new file beside its final path and gives it that name on Commit; a writer that is
// destroyed uncommitted removes what it wrote, leaving any old file untouched. Where the file
// system allows, the new file has no name at all until Commit (nothing is left behind even
// when the program dies), and a new name costs one link; else it is a hidden file beside
// path, renamed into place.
struct UsersFile {};
inline constexpr UsersFile kUsersFile{};

class AtomicFileWriter {
 public:
  // Writes the file path names; a symbolic link at path is replaced, never followed.
  explicit AtomicFileWriter(const std::filesystem::path& path);
  // Writes the user's file path leads to through its links, keeping its permission bits; a
  // link that leads to no file, or a file the user may not write, is refused before anything
  // is written (is_open() false, error() says why).
  AtomicFileWriter(const std::filesystem::path& path, UsersFile);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool is_open() const { return fd_ >= 0; }
  bool Write(const void* src, std::size_t n);
  // With sync the data reaches the disk before the rename, and the rename with its folder.
  bool Commit(bool sync = true);
  // Why the last step failed, once Write or Commit returned false: "<file>: <reason>", the
  // file being the one the user's name leads to, never the hidden work name.
  const std::string& error() const { return error_; }

 private:
  void Open(const std::filesystem::path& path);

  std::filesystem::path path_;
  std::string temp_;  // empty while the file has no name
  int fd_ = -1;
  bool failed_ = false;
  std::string error_;
};

// An open descriptor that writes a user's file in place (appending to an archive).
class OutputFile {
 public:
  OutputFile() = default;
  // Opens an existing file for writing without truncating it; the work files that dead runs
  // left in its folder go first (SweepWorkNames).
  static OutputFile OpenExisting(const std::filesystem::path& path);
  // Takes over an open descriptor, which it closes.
  static OutputFile Adopt(int fd);
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  bool WriteAt(std::uint64_t offset, const void* src, std::size_t n);
  bool Sync();
  bool Close();

 private:
  int fd_ = -1;
};

// Called, when set, while a writer that replaces a file holds the new one under its hidden
// work name alone: a test ends the process there, as a kill at that moment would.
extern void (*g_between_link_and_rename)();

}  // namespace common
