/*
 * Converts Objects Table entries to and from their map form: a four-byte name length, the name's
 * bytes, and then 42 fixed bytes at offsets counted from the end of the name.
 * ObjectTemplateEntrySize does the bounds work that ReadObjectTemplate relies on.
 * WriteObjectTemplate puts each field back at the same offset it was read from.
 */
#include "tilecopa/layout/object_template_io.h"

#include <algorithm>

namespace tilecopa {

std::optional<std::int64_t> ObjectTemplateEntrySize(ByteSpan map, std::int64_t offset) {
  auto n = ReadI32(map, offset);
  if (!n || *n < 0) return std::nullopt;
  // The length is widened to 64 bits before 46 is added, so even the largest int32 length cannot
  // overflow; for example, n = 12 gives 58.
  const std::int64_t size = std::int64_t{*n} + ObjectTemplate::kOverhead;
  if (!InBounds(map, offset, size)) return std::nullopt;
  return size;
}

std::optional<ObjectTemplate> ReadObjectTemplate(ByteSpan map, std::int64_t offset) {
  auto size = ObjectTemplateEntrySize(map, offset);
  if (!size) return std::nullopt;
  const std::uint8_t* p = map.data() + offset;
  // n was already read once and checked to be non-negative, with the whole entry inside map.
  const auto n = static_cast<std::size_t>(LoadI32(p));
  ObjectTemplate t;
  t.name.assign(reinterpret_cast<const char*>(p + 4), n);
  const std::uint8_t* f = p + 4 + n;
  std::copy_n(f, 6, t.passability.begin());
  std::copy_n(f + 6, 6, t.actions.begin());
  // The terrain mask is two bytes, low byte first, the same order the writer below uses.
  t.terrains = static_cast<std::uint16_t>(f[12] | f[13] << 8);
  t.enterCell = f[14];
  t.enterFlag = f[15];
  t.type = LoadI32(f + 16);
  t.subtype = LoadI32(f + 20);
  t.enterMark = f[24];
  t.partOfGround = f[25];
  std::copy_n(f + 26, 16, t.reserved.begin());
  return t;
}

std::vector<std::uint8_t> WriteObjectTemplate(const ObjectTemplate& t) {
  std::vector<std::uint8_t> out(t.name.size() + ObjectTemplate::kOverhead);
  std::uint8_t* p = out.data();
  StoreI32(p, static_cast<std::int32_t>(t.name.size()));
  std::copy(t.name.begin(), t.name.end(), p + 4);
  std::uint8_t* f = p + 4 + t.name.size();
  std::copy(t.passability.begin(), t.passability.end(), f);
  std::copy(t.actions.begin(), t.actions.end(), f + 6);
  f[12] = static_cast<std::uint8_t>(t.terrains);
  f[13] = static_cast<std::uint8_t>(t.terrains >> 8);
  f[14] = t.enterCell;
  f[15] = t.enterFlag;
  StoreI32(f + 16, t.type);
  StoreI32(f + 20, t.subtype);
  f[24] = t.enterMark;
  f[25] = t.partOfGround;
  std::copy(t.reserved.begin(), t.reserved.end(), f + 26);
  return out;
}

}  // namespace tilecopa
