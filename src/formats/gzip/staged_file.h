// An output file written beside its final name and renamed into place when complete, so an
// interrupted or failed write never leaves a half-written file under the user's name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/bytes.h"

namespace formats {

class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the hidden work file in path's folder; false when the folder cannot take it.
  bool Open(const std::filesystem::path& path);
  bool is_open() const { return fd_ >= 0; }
  // Moves the write position (before any data, to leave a gap of zero bytes).
  bool Seek(std::uint64_t offset);
  // Buffered; false once any write has failed.
  bool Write(const void* data, std::size_t n);
  // Flushes and closes the work file and renames it to target; false on any failure, the
  // work file then being removed and target left as it was.
  bool Commit(const std::filesystem::path& target);
  // Removes the work file.
  void Abandon();
  // The system's reason for the step that failed; empty while none has.
  const std::string& error() const { return error_; }

 private:
  bool Flush();
  bool WriteOut(const std::uint8_t* p, std::size_t n);
  // Marks the file failed with the reason of the call that just failed.
  bool Failed();

  int fd_ = -1;
  std::string work_path_;
  common::Bytes buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
  std::string error_;
};

}  // namespace formats
