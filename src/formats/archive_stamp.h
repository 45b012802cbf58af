// What "Make" knows of the archive file it is about to write: its size and a digest of its
// header and directory bytes as they were when it was read. A table read from a file that
// another window or program has changed since no longer describes it: a "Make" from it would
// copy entries from offsets that now hold other bytes, or write a directory over entries it
// never saw. The date is not part of it: the same bytes under a new date (a touch, a copy back)
// are the same archive, and a refusal for the date alone would stand until the work is
// dropped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace formats {

// A run of bytes of the archive file; one that reaches past the end is read up to the end.
struct ByteRange {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;

  bool operator==(const ByteRange&) const = default;
};

struct ArchiveStamp {
  std::uint64_t size = 0;
  std::vector<ByteRange> ranges;  // the header and directory, as the reader located them
  // What the ranges held, one after the other: their CRC-32 and a 64-bit hash.
  std::uint32_t crc = 0;
  std::uint64_t hash = 0;

  bool operator==(const ArchiveStamp&) const = default;
};

// The stamp of the file at path with the bytes of ranges; nothing when it cannot be read.
std::optional<ArchiveStamp> TakeArchiveStamp(const std::filesystem::path& path,
                                             std::initializer_list<ByteRange> ranges);
// The file at path now, read at the ranges of an earlier stamp.
std::optional<ArchiveStamp> RetakeArchiveStamp(const std::filesystem::path& path,
                                               const ArchiveStamp& earlier);

// Why "Make" must not write into the archive at path: it is not the file stamp describes (or
// there is no stamp to tell). Empty when it is.
std::string ArchiveChangedRefusal(const std::filesystem::path& path,
                                  const std::optional<ArchiveStamp>& stamp);

// Takes the stamp anew when destroyed, unless Release was called. A "Make" that fails after
// it opened the archive for writing leaves the old directory in force, and the table still
// describes the file, but its length may have changed until cut back.
class RestampOnFailure {
 public:
  RestampOnFailure(const std::filesystem::path& path, std::optional<ArchiveStamp>& stamp)
      : path_(path), stamp_(stamp) {}
  ~RestampOnFailure() {
    if (armed_ && stamp_) stamp_ = RetakeArchiveStamp(path_, *stamp_);
  }
  RestampOnFailure(const RestampOnFailure&) = delete;
  RestampOnFailure& operator=(const RestampOnFailure&) = delete;

  // The archive is reopened, which stamps it.
  void Release() { armed_ = false; }

 private:
  const std::filesystem::path& path_;
  std::optional<ArchiveStamp>& stamp_;
  bool armed_ = true;
};

}  // namespace formats
