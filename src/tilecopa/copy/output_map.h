// The output map while it is written: a temporary file beside the output's name, renamed over
// it only when every byte is written, so a failed run never leaves a partial map behind and an
// output that names one of the inputs is replaced only by a complete map. Every byte stays
// in memory as well, so the whole map can be checked before it replaces the output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tilecopa {

class OutputMap {
 public:
  // Creates the temporary file; on failure prints the open message naming the output (as it
  // would be opened: read-write, created, truncated) and the output's name with the reason,
  // and throws CheckedFailure.
  OutputMap(std::ostream& out, std::string name);
  ~OutputMap();  // removes the temporary file unless Commit succeeded
  OutputMap(const OutputMap&) = delete;
  OutputMap& operator=(const OutputMap&) = delete;

  // Keeps bytes; they reach the file once enough are queued, or at Flush.
  void Append(const std::uint8_t* data, std::int64_t length);
  // Writes what is queued through write_checked.
  void Flush();
  // Every byte appended so far.
  std::span<const std::uint8_t> bytes() const { return contents_; }
  // Flushes, closes and renames the file into place; failures print and throw CheckedFailure
  // (a rename that fails, over a folder say, prints the open message and the reason).
  void Commit();

 private:
  void Discard();

  std::ostream& out_;
  std::string name_;
  std::filesystem::path target_;  // the file name_ leads to through its links
  std::filesystem::path temp_;
  int fd_ = -1;
  std::vector<std::uint8_t> contents_;
  std::size_t flushed_ = 0;  // contents_ up to here is in the file
};

}  // namespace tilecopa
