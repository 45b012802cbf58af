// An entry whose bytes run past the end of its archive file. Such an archive opens, and the
// entry is extracted with the bytes that are there, but no archive is rebuilt from it: its
// directory entry would promise bytes that cannot be written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/file_table.h"

namespace formats {

// How many of the record's stored bytes a file of file_size holds, when that is fewer than
// it lists; nothing when the file holds them all (an empty entry lacks nothing, wherever it
// starts).
inline std::optional<std::uint64_t> ShortEntryHeld(const FileRecord& r, std::uint64_t file_size) {
  if (r.size == 0 || std::uint64_t{r.offset} + r.size <= file_size) return std::nullopt;
  return file_size > r.offset ? file_size - r.offset : 0;
}

// What an extraction report says of such an entry.
inline std::string ShortEntryText(std::uint64_t held, std::uint32_t listed) {
  return "the entry runs past the end of the archive: only " + std::to_string(held) + " of its " +
         std::to_string(listed) + " bytes are there";
}

// Why "Make" refuses to rebuild the archive at archive_path (file_size bytes long) from r.
inline std::string ShortEntryRefusal(const FileRecord& r, const std::filesystem::path& archive_path,
                                     std::uint64_t file_size) {
  const std::uint64_t held = ShortEntryHeld(r, file_size).value_or(r.size);
  return "The entry " + r.name + " runs past the end of " + archive_path.filename().string() +
         ": only " + std::to_string(held) + " of its " + std::to_string(r.size) +
         " bytes are there. Delete or replace it before \"Make\".";
}

}  // namespace formats
