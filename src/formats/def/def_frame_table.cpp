#include "formats/def/def_frame_table.h"

#include <limits>

#include "common/bytes.h"
#include "formats/def/def_group.h"

namespace formats {

namespace {

// The last position the offset search tries, counted from the end of a group's names.
constexpr std::uint64_t kOffsetSearchReach = 255;
constexpr std::uint64_t kMaxGroups = 255;
constexpr std::uint64_t kMaxFrames = std::numeric_limits<std::uint16_t>::max();

bool Fits(std::span<const std::uint8_t> def, std::uint64_t at, std::uint64_t n) {
  return at <= def.size() && n <= def.size() - at;
}

// Whether d can be the offset of a frame record: its compression field lies in the data and
// reads, as a signed value, at most 3. The field is all the check asks of it, as files
// whose offsets sit a few bytes late are read this way.
bool PointsAtFrame(std::span<const std::uint8_t> def, std::uint32_t d) {
  return d < def.size() && Fits(def, std::uint64_t{d} + 4, 4) &&
         common::GetI32(def.data() + d + 4) <= 3;
}

// The position of the group's first offset, at most kOffsetSearchReach bytes after p.
std::optional<std::uint64_t> FindOffsets(std::span<const std::uint8_t> def, std::uint64_t p) {
  for (std::uint64_t k = 0; k <= kOffsetSearchReach && Fits(def, p + k, 4); ++k)
    if (PointsAtFrame(def, common::GetU32(def.data() + p + k))) return p + k;
  return std::nullopt;
}

}  // namespace

DefFrameTableResult ReadDefFrameTable(std::span<const std::uint8_t> def) {
  if (def.size() < kDefHeaderSize)
    return {{}, "Damaged sprite: the file is shorter than its header"};
  DefFrameTable t;
  t.header = DefHeader::Parse(def.data());
  // A count beyond 255 has never been written; taking a part of it would show other frames.
  if (t.header.group_count > kMaxGroups)
    return {{}, "Damaged sprite: " + std::to_string(t.header.group_count) + " groups"};

  t.frames.emplace_back();
  std::uint64_t pos = kDefHeaderSize;
  std::uint64_t total = 0;
  for (std::uint32_t g = 0; g < t.header.group_count; ++g) {
    if (!Fits(def, pos, kDefGroupSize))
      return {{}, "Damaged sprite: group " + std::to_string(g + 1) + " lies past the end"};
    const DefGroup group = DefGroup::Parse(def.data() + pos);
    pos += kDefGroupSize;
    const std::uint64_t n = group.frame_count;
    if (n == 0) continue;
    total += n;
    // Names and offsets take 17 bytes a frame, so the file bounds the count before any
    // memory is set aside for it.
    if (total > kMaxFrames || !Fits(def, pos, n * (kDefFrameNameSize + kDefFrameOffsetSize)))
      return {{},
              "Damaged sprite: group " + std::to_string(g + 1) + " claims " + std::to_string(n) +
                  " frames"};
    const std::size_t first = t.frames.size();
    t.frames.resize(first + n);
    for (std::uint64_t i = 0; i < n; ++i, pos += kDefFrameNameSize)
      t.frames[first + i].name = ParseDefFrameName(def.data() + pos);

    const auto offsets = FindOffsets(def, pos);
    if (!offsets || !Fits(def, *offsets, n * kDefFrameOffsetSize))
      return {
          {},
          "Damaged sprite: the frames of group " + std::to_string(g + 1) + " cannot be located"};
    pos = *offsets;
    t.frames[0].offset = common::GetU32(def.data() + pos);
    for (std::uint64_t i = 0; i < n; ++i, pos += kDefFrameOffsetSize)
      t.frames[first + i].offset = common::GetU32(def.data() + pos);
  }
  t.frame_count = static_cast<std::uint16_t>(total);
  return {std::move(t), {}};
}

}  // namespace formats
