// What "Make" needs to grow an archive in place safely: a private folder for the files it
// prepares, the append of one prepared file, and the cut back to the archive's old length
// when anything fails before the new directory is in force.
#pragma once

#include <cstdint>
#include <filesystem>

#include "common/file_io.h"

namespace formats {

// A private folder for converted and packed work files, removed with everything in it. It is
// named after the run ("make.<process id>.modsuite-run.XXXXXX" in the temporary folder, with
// the run's marker in it); making one removes the folders of runs that died.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Appends the file at from to out at *end, 5,000,001 bytes at a time through buffer (of the
// copy buffer's size), and advances *end by what was written.
bool AppendFile(const std::filesystem::path& from, common::OutputFile& out, std::uint64_t* end,
                std::uint8_t* buffer);

// Appends n bytes from offset of in to out at *end, at most 5,000,000 bytes at a time through
// buffer, and advances *end by n; false when in does not hold them all or a write fails.
bool AppendRange(const common::InputFile& in, std::uint64_t offset, std::uint64_t n,
                 common::OutputFile& out, std::uint64_t* end, std::uint8_t* buffer);

// Cuts the archive at path back to length when destroyed, unless Release was called: until
// its new directory is in force, bytes appended after the old end belong to nothing, and a
// failed "Make" must not leave them behind (nor let every retry grow the file).
class CutBackOnFailure {
 public:
  CutBackOnFailure(std::filesystem::path path, std::uint64_t length);
  ~CutBackOnFailure();
  CutBackOnFailure(const CutBackOnFailure&) = delete;
  CutBackOnFailure& operator=(const CutBackOnFailure&) = delete;

  // The appended bytes are about to be referred to by the new directory: keep them.
  void Release() { armed_ = false; }

 private:
  std::filesystem::path path_;
  std::uint64_t length_;
  bool armed_ = true;
};

}  // namespace formats
