// What tells whether an outside program changed a file: its full modification time and its
// size. Coarser dates (two-second file dates) miss an edit saved within the same second.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vaultic {

struct FileStamp {
  bool exists = false;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::uint64_t size = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const std::filesystem::path& file);

}  // namespace vaultic
