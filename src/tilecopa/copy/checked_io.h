// The checked wrappers every file and memory operation of a copy run goes through. A wrapper
// either succeeds or prints its message with the values it was given and throws
// CheckedFailure, which ends the run with exit status -1 (255) after the key wait.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>

namespace tilecopa {

struct CheckedFailure {};

// Open modes as numbers, as the failure message prints them.
inline constexpr int kOpenReadMode = 32768;    // read-only, binary
inline constexpr int kOpenCreateMode = 33538;  // read-write, created, truncated, binary

// A whole file read into memory.
struct FileBuffer {
  std::unique_ptr<std::uint8_t[]> data;
  std::int64_t length = 0;

  std::span<const std::uint8_t> bytes() const {
    return {data.get(), static_cast<std::size_t>(length)};
  }
};

// The messages of the open and write wrappers, for the output file's own steps.
void report_open_failure(std::ostream& out, const std::string& name, int mode);
void report_write_failure(std::ostream& out, int handle, const void* buffer, std::int64_t length);

int open_checked(std::ostream& out, const std::string& name, int mode);
std::int64_t seek_checked(std::ostream& out, int handle, std::int64_t offset, int origin);
void read_checked(std::ostream& out, int handle, void* buffer, std::int64_t length);
void write_checked(std::ostream& out, int handle, const void* buffer, std::int64_t length);
FileBuffer alloc_checked(std::ostream& out, std::int64_t length);

// Length by seeking to the end, a buffer of that length, the whole file read into it.
FileBuffer read_whole_checked(std::ostream& out, int handle);

}  // namespace tilecopa
