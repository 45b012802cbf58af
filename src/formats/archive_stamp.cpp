#include "formats/archive_stamp.h"

#include <algorithm>

#include "common/file_io.h"

namespace formats {

namespace {

std::optional<ArchiveStamp> Take(const std::filesystem::path& path, std::vector<ByteRange> ranges) {
  const common::InputFile in(path);
  if (!in.is_open()) return std::nullopt;
  ArchiveStamp stamp;
  stamp.size = in.size();
  for (const ByteRange& r : ranges) {
    const std::uint64_t held = in.size() > r.offset ? in.size() - r.offset : 0;
    common::Bytes bytes(static_cast<std::size_t>(std::min(r.length, held)));
    if (!in.ReadAt(r.offset, bytes.data(), bytes.size())) return std::nullopt;
    stamp.bytes.push_back(std::move(bytes));
  }
  stamp.ranges = std::move(ranges);
  return stamp;
}

}  // namespace

std::optional<ArchiveStamp> TakeArchiveStamp(const std::filesystem::path& path,
                                             std::initializer_list<ByteRange> ranges) {
  return Take(path, ranges);
}

std::optional<ArchiveStamp> RetakeArchiveStamp(const std::filesystem::path& path,
                                               const ArchiveStamp& earlier) {
  return Take(path, earlier.ranges);
}

std::string ArchiveChangedRefusal(const std::filesystem::path& path,
                                  const std::optional<ArchiveStamp>& stamp) {
  if (stamp && RetakeArchiveStamp(path, *stamp) == stamp) return {};
  return "The archive " + path.string() +
         " has changed on disk since it was opened. Reopen it before \"Make\".";
}

}  // namespace formats
