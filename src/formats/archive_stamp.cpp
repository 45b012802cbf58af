#include "formats/archive_stamp.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <string_view>

#include "common/file_io.h"

namespace formats {

namespace {

// Folds the hash of the next piece into that of the pieces before it, as xxHash64 takes in
// eight bytes: for a given start, different pieces give different results.
std::uint64_t Fold(std::uint64_t h, std::uint64_t piece) {
  constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87u, kP2 = 0xC2B2AE3D27D4EB4Fu,
                          kP4 = 0x85EBCA77C2B2AE63u;
  return std::rotl(h ^ std::rotl(piece * kP2, 31) * kP1, 27) * kP1 + kP4;
}

std::optional<ArchiveStamp> Take(const std::filesystem::path& path, std::vector<ByteRange> ranges) {
  const common::InputFile in(path);
  if (!in.is_open()) return std::nullopt;
  // The ranges pass through a small buffer (a LOD directory alone is 320 KB, and a stamp is
  // taken at every open) and leave two independent digests: CRC-32 and the standard library's
  // 64-bit hash of each piece (MurmurHash2 in libstdc++, CityHash in libc++), folded together.
  std::array<char, 16384> buffer;
  std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0, nullptr, 0));
  std::uint64_t hash = 0;
  for (const ByteRange& r : ranges) {
    const std::uint64_t held = r.offset < in.size() ? std::min(r.length, in.size() - r.offset) : 0;
    for (std::uint64_t done = 0; done < held;) {
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(held - done, buffer.size()));
      if (!in.ReadAt(r.offset + done, buffer.data(), n)) return std::nullopt;
      crc = static_cast<std::uint32_t>(
          ::crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n)));
      hash = Fold(hash, std::hash<std::string_view>{}(std::string_view(buffer.data(), n)));
      done += n;
    }
  }
  ArchiveStamp stamp;
  stamp.size = in.size();
  stamp.ranges = std::move(ranges);
  stamp.crc = crc;
  stamp.hash = hash;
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
