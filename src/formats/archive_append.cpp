/*
 * Implements the helpers used to grow an archive in place. WorkFolder owns a temporary folder for
 * its whole lifetime. AppendFile and AppendRange write at *end and move *end forward only after
 * every write has succeeded. CutBackOnFailure truncates the file back to its old length unless
 * Release is called first.
 */
#include "formats/archive_append.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "common/work_files.h"
#include "formats/file_table.h"

namespace formats {

WorkFolder::WorkFolder() {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  // Without a temporary directory, path_ stays empty, so ok() reports false and the destructor
  // removes nothing.
  if (ec) return;
  // Named after this run, so that the next "Make" removes the folder of one that was killed.
  if (auto folder = common::MakeRunFolder(temp, "make.", nullptr)) path_ = std::move(*folder);
}

WorkFolder::~WorkFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool AppendFile(const std::filesystem::path& from, common::OutputFile& out, std::uint64_t* end,
                std::uint8_t* buffer) {
  const common::InputFile in(from);
  if (!in.is_open()) return false;
  std::uint64_t done = 0;
  for (;;) {
    // Reads continue at the offset copied so far; a negative count is a read error.
    const std::int64_t got = in.ReadSomeAt(done, buffer, kCopyBufferSize);
    if (got < 0) return false;
    if (got == 0) break;
    // Each chunk lands at *end + done, and *end itself is advanced only after the loop, so on
    // failure it still marks the old end.
    if (!out.WriteAt(*end + done, buffer, static_cast<std::size_t>(got))) return false;
    done += static_cast<std::uint64_t>(got);
    if (static_cast<std::size_t>(got) < kCopyBufferSize) break;
  }
  *end += done;
  return true;
}

bool AppendRange(const common::InputFile& in, std::uint64_t offset, std::uint64_t n,
                 common::OutputFile& out, std::uint64_t* end, std::uint8_t* buffer) {
  // Writing the test as n > size - offset rather than offset + n > size keeps the comparison from
  // overflowing.
  if (!in.is_open() || offset > in.size() || n > in.size() - offset) return false;
  for (std::uint64_t done = 0; done < n;) {
    const std::size_t chunk =
        static_cast<std::size_t>(std::min<std::uint64_t>(n - done, kCopyChunk));
    if (!in.ReadAt(offset + done, buffer, chunk) || !out.WriteAt(*end + done, buffer, chunk))
      return false;
    done += chunk;
  }
  *end += n;
  return true;
}

CutBackOnFailure::CutBackOnFailure(std::filesystem::path path, std::uint64_t length)
    : path_(std::move(path)), length_(length) {}

CutBackOnFailure::~CutBackOnFailure() {
  // The truncate result is ignored, because a destructor has no way to report it.
  if (armed_) (void)::truncate(path_.c_str(), static_cast<off_t>(length_));
}

}  // namespace formats
