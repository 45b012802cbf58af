/*
 * Finds the regions of an unpacked map in four steps, each filling part of MapLayout from fields
 * that the earlier steps set. The Signature fixes the Objects Table, and the Levels are placed to
 * end just before its count. The walk over the templates leads to the Locations count. Each
 * Location's measured body then leads to the next Location and, after the last one, to Other Info.
 */
#include "tilecopa/layout/map_layout.h"

#include "tilecopa/layout/checked_math.h"
#include "tilecopa/layout/location_end.h"
#include "tilecopa/layout/location_io.h"
#include "tilecopa/layout/map_header_io.h"
#include "tilecopa/layout/object_template.h"
#include "tilecopa/layout/object_template_io.h"
#include "tilecopa/layout/signature.h"

namespace tilecopa {

// For example, a 12-byte name gives a 58-byte entry, so type is read at offset + 32. The entries
// come from WalkTemplates, which keeps each one wholly inside map, so no bounds check is made
// here.
std::uint8_t TemplateTypeValue(ByteSpan map, const TemplateEntry& entry) {
  // type sits 20 + n bytes into an entry of n + 46 bytes.
  return map[static_cast<std::size_t>(entry.offset + entry.size - 26)];
}

// Only the first match counts; the Objects Table's count is then the four bytes before it.
LayoutStatus FindSignature(ByteSpan map, MapLayout& layout) {
  auto match = FindSequence(map, kSignature);
  if (!match) return LayoutStatus::NotFound;
  layout.signature = *match;
  return LayoutStatus::Ok;
}

// The Levels are placed backwards from the Objects Table's count, which lies four bytes before the
// Signature.
LayoutStatus PlaceLevels(ByteSpan map, MapLayout& layout) {
  auto header = ReadMapHeader(map);
  if (!header) return LayoutStatus::Broken;
  layout.header = *header;
  auto level = LevelByteSize(header->size);
  if (!level) return LayoutStatus::Broken;
  auto total = CheckedMul(*level, header->LevelCount());
  if (!total) return LayoutStatus::Broken;
  // For example, N = 36 gives Levels of 7 × 36 × 36 = 9072 bytes, 18144 for two. With table =
  // 20000, the ground Level starts at 1856 and the underground Level at 10928.
  const std::int64_t table = layout.signature - 4;
  // table >= 10 + total, written so that neither side can overflow.
  if (table < MapHeader::kFieldsEnd || table - MapHeader::kFieldsEnd < *total)
    return LayoutStatus::Broken;
  // header is already stored above, but the Level fields change only after every check has passed.
  layout.levelSize = *level;
  layout.ground = Level{table - *total, header->size};
  // Clears an underground Level left behind by an earlier walk with the same layout.
  layout.underground.reset();
  if (header->hasUnderground) layout.underground = Level{table - *level, header->size};
  return LayoutStatus::Ok;
}

LayoutStatus WalkTemplates(ByteSpan map, MapLayout& layout) {
  // The count C sits in the four bytes before the Signature.
  auto count = ReadI32(map, layout.ObjectsTable());
  if (!count || *count < 0) return LayoutStatus::Broken;
  std::int64_t pos = layout.signature;
  const auto end = static_cast<std::int64_t>(map.size());
  // Every entry takes at least 46 bytes, so a count larger than the remaining bytes divided by 46
  // cannot fit. This also keeps the reserve below small.
  if (*count > (end - pos) / ObjectTemplate::kOverhead) return LayoutStatus::Broken;
  layout.templateCount = *count;
  layout.templates.clear();
  layout.templates.reserve(static_cast<std::size_t>(*count));
  for (std::int32_t k = 0; k < *count; ++k) {
    // Each size is checked to lie wholly inside map, so the next entry begins right after it.
    auto size = ObjectTemplateEntrySize(map, pos);
    if (!size) return LayoutStatus::Broken;
    layout.templates.push_back({pos, *size});
    pos += *size;
  }
  // L is stored without a range check; WalkLocations checks it before it reserves space.
  auto locations = ReadI32(map, pos);
  if (!locations) return LayoutStatus::Broken;
  layout.locationsTable = pos;
  layout.locationCount = *locations;
  return LayoutStatus::Ok;
}

LayoutStatus WalkLocations(ByteSpan map, MapLayout& layout, std::ostream* warnings,
                           LocationFault* fault) {
  const auto end = static_cast<std::int64_t>(map.size());
  const std::int32_t count = layout.locationCount;
  std::int64_t pos = layout.FirstLocation();
  // Every Location takes at least its head, which caps count before the reserve; a negative L is
  // Broken.
  if (count < 0 || count > (end - pos) / LocationHead::kSize) return LayoutStatus::Broken;
  layout.locations.clear();
  layout.locations.reserve(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int64_t p = pos;
    if (!InBounds(map, p, LocationHead::kKnownSize)) return LayoutStatus::Broken;
    const std::int32_t t = LoadI32(map.data() + p + LocationHead::kTemplateIndexOffset);
    // An index outside 0 .. C-1 names no template, so the map is Broken.
    if (t < 0 || t >= layout.templateCount) return LayoutStatus::Broken;
    const std::uint8_t type = TemplateTypeValue(map, layout.templates[static_cast<std::size_t>(t)]);
    // The template's type selects how the body is measured, and the result is the following
    // Location's offset.
    auto q = location_end(type, p, map, warnings);
    if (!q) return LayoutStatus::Broken;
    // For every Location but the last, the bytes at the computed successor must look like a head.
    // A level above 1 or a template index of 0 stops the walk, and fault records the type, this
    // offset and the successor.
    if (k + 1 < count) {
      if (!InBounds(map, *q, LocationHead::kKnownSize)) return LayoutStatus::Broken;
      const std::uint8_t next_level =
          map[static_cast<std::size_t>(*q + LocationHead::kLevelOffset)];
      const std::int32_t next_template =
          LoadI32(map.data() + *q + LocationHead::kTemplateIndexOffset);
      if (next_level > 1 || next_template == 0) {
        if (fault) *fault = {type, p, *q};
        return LayoutStatus::DescriptionNotCorrect;
      }
    }
    // location_end vouches for the whole head.
    layout.locations.push_back({p, *q - p, *ReadLocationHead(map, p)});
    // The walk advances to the measured end, so the last end reached becomes Other Info.
    pos = *q;
  }
  // Other Info holds at least one byte.
  if (pos >= end) return LayoutStatus::Broken;
  layout.otherInfo = pos;
  return LayoutStatus::Ok;
}

// Stops at the first step that is not Ok, and layout keeps whatever the earlier steps wrote.
// WalkLocations gets no fault here, so DescriptionNotCorrect comes back without details.
LayoutStatus WalkMap(ByteSpan map, MapLayout& layout, std::ostream* warnings) {
  for (auto step : {FindSignature, PlaceLevels, WalkTemplates}) {
    const auto status = step(map, layout);
    if (status != LayoutStatus::Ok) return status;
  }
  return WalkLocations(map, layout, warnings);
}

}  // namespace tilecopa
