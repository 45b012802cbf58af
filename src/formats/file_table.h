// The directory of the open archive as the archive editor keeps it: one record per entry,
// with pending additions and deletions marked in place until "Make" writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formats {

// What is pending for a record. Kept apart from the sizes: a number read from an archive
// can never turn a record into a pending addition or deletion.
enum class FileState : std::int32_t {
  fsNone = 0,      // an entry as the archive lists it
  fsNew = -1,      // the file named by second_name is to be added at the next "Make"
  fsDeleted = -2,  // removed at the next "Make"; name is "Deleted", second_name the old name
  fsNewTemp = -3,  // as fsNew, but second_name is a temporary copy "Make" may delete
};

inline bool IsPendingAddition(FileState s) {
  return s == FileState::fsNew || s == FileState::fsNewTemp;
}

enum class ArchiveKind : std::int32_t {
  akNotOpened = -1,  // no archive opened since the main window was created
  akClosed = 0,      // the close command ran
  akH4R = 1,
  akLOD = 2,
  akVID = 3,
  akSND = 4,
  akAggHMMI = 5,
  akAggHMMII = 6,
};

struct FileRecord {
  std::string name;         // single-byte text as the archive lists it
  std::string second_name;  // H4R folder string, source path of an addition, or former name
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  // LOD: packed length (0 = stored); SND, VID, AGG: equal to size; H4R: unpacked length.
  std::uint32_t packed_size = 0;
  FileState state = FileState::fsNone;
};

// Capacity of the table.
inline constexpr std::uint32_t kFileTableCapacity = 20000;

using FileTable = std::vector<FileRecord>;

// Entry-list row -> FileTable index. The list grows with the rows shown; the search dialog
// hands its records to the launcher directly, so no row of it stands for them.
struct RowMap {
  std::vector<std::uint32_t> rows;

  // Removes row r and moves the following rows up by one (the delete command).
  void RemoveRow(std::size_t r) {
    if (r < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(r));
  }
};

// Entry copies go through a buffer of this size: 5,000,000 bytes at a time, with one byte
// more so the appends can tell a full read from the last one.
inline constexpr std::size_t kCopyBufferSize = 5'000'001;
inline constexpr std::size_t kCopyChunk = 5'000'000;

}  // namespace formats
