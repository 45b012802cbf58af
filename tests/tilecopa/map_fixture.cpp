/*
 * Serialises fixture maps into raw byte images for the layout tests, independent of the layout
 * readers. BuildMap writes the header fields, one or two Levels of 7-byte Tiles, the counted
 * template table, the counted Locations and the trailing other info, in that order. Integers go
 * out as 4-byte little-endian values and strings as a 4-byte length followed by their bytes.
 * Generated Levels come from PatternLevel, which folds seed, level and coordinates into every
 * Tile. Count overrides let a test write a count that disagrees with the entries actually written.
 */
#include "map_fixture.h"

namespace tilecopa_fixtures {

void PutI32(Bytes& out, std::int32_t v) {
  // Converting to unsigned keeps the shifts well defined for negative values, which come out as
  // two's complement: -1 gives FF FF FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void PutString(Bytes& out, const std::string& text) {
  // The prefix counts the string's bytes with no terminator: "abc" gives 03 00 00 00 'a' 'b' 'c'.
  PutI32(out, static_cast<std::int32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

Bytes Filler(std::size_t n, std::uint8_t value) {
  return Bytes(n, value);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes MessageAndGuards(std::optional<std::string> message, bool guards) {
  // An absent message is a single flag byte 0 with nothing after it.
  if (!message) return {0};
  // Flag 1, the length-prefixed message, the guards flag, 28 guard bytes only when guards is set,
  // then 4 trailing bytes in every case; an empty message without guards gives 1 + 4 + 0 + 1 + 4 =
  // 10 bytes.
  Bytes out{1};
  PutString(out, *message);
  out.push_back(guards ? 1 : 0);
  if (guards) out.insert(out.end(), 28, 0x44);
  out.insert(out.end(), 4, 0x55);
  return out;
}

FixtureTemplate MakeTemplate(const std::string& name, std::int32_t type, std::int32_t subtype,
                             std::uint8_t salt) {
  FixtureTemplate t;
  t.name = name;
  for (int i = 0; i < 6; ++i) t.fixed[i] = 0xFF;  // passability: all free
  // Bytes 12 and 13 read back little-endian as the 16-bit terrains value 0x01FF.
  t.fixed[12] = 0xFF;                             // terrains
  t.fixed[13] = 0x01;
  // Writes v as a 4-byte little-endian integer at offset at of the fixed part: type goes to 16 to
  // 19 and subtype to 20 to 23.
  const auto put = [&](int at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) t.fixed[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put(16, type);
  put(20, subtype);
  // Bytes 26 to 41 get salt + i, wrapping at 256: salt 0 gives 26 .. 41, salt 9 gives 35 .. 50.
  for (int i = 26; i < 42; ++i) t.fixed[i] = static_cast<std::uint8_t>(salt + i);
  return t;
}

FixtureTemplate SignatureTemplate() {
  FixtureTemplate t = MakeTemplate("AVWmrnd0.def", 76);
  // Clears everything MakeTemplate set, so only the name survives and the bytes below are the
  // whole fixed part.
  t.fixed = {};
  const std::uint8_t pass[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  for (int i = 0; i < 6; ++i) t.fixed[i] = pass[i];
  t.fixed[11] = 0x80;
  t.fixed[12] = 0xFF;
  t.fixed[13] = 0x00;
  // Only the low byte is set; the zeroed bytes 17 to 19 make the little-endian type 76.
  t.fixed[16] = 76;  // Random Resource
  return t;
}

std::array<std::uint8_t, 7> PatternTile(std::uint8_t seed, int level, int x, int y) {
  // Byte 0 cycles through 0 to 9, bytes 1 to 3 carry the low bytes of x and y and the level, and
  // byte 5 packs the high bits as (x >> 8) | ((y >> 8) << 4): x = 300, y = 5 gives 1.
  return {static_cast<std::uint8_t>((x + y + level) % 10),
          static_cast<std::uint8_t>(x),
          static_cast<std::uint8_t>(y),
          static_cast<std::uint8_t>(level),
          seed,
          static_cast<std::uint8_t>(x >> 8 | y >> 8 << 4),
          static_cast<std::uint8_t>(0xA0 + seed)};
}

Bytes PatternLevel(std::uint8_t seed, int level, int n) {
  Bytes out;
  out.reserve(static_cast<std::size_t>(7) * n * n);
  // Rows are the outer loop, so Tile (x, y) starts 7 x (y x n + x) bytes into the Level.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const auto tile = PatternTile(seed, level, x, y);
      out.insert(out.end(), tile.begin(), tile.end());
    }
  return out;
}

Bytes BuildMap(const FixtureMap& map) {
  Bytes out;
  // Fixed header offsets: version at 0 to 3, the opaque byte at 4, size at 5 to 8, the underground
  // flag at 9, and headerRest from 10.
  PutI32(out, map.version);
  out.push_back(map.byte4);
  PutI32(out, map.size);
  out.push_back(map.hasUnderground);
  out.insert(out.end(), map.headerRest.begin(), map.headerRest.end());
  // A supplied Level is written as given, whatever its length, which is how tests plant signatures
  // or short Levels.
  const Bytes ground = map.ground ? *map.ground : PatternLevel(map.tileSeed, 0, map.size);
  out.insert(out.end(), ground.begin(), ground.end());
  // The second Level is written only when the flag byte is nonzero.
  if (map.hasUnderground) {
    const Bytes under =
        map.underground ? *map.underground : PatternLevel(map.tileSeed, 1, map.size);
    out.insert(out.end(), under.begin(), under.end());
  }
  // An override changes only the count written, not the entries that follow, so hostile maps can
  // claim more or fewer templates than they hold.
  PutI32(out, map.templateCount.value_or(static_cast<std::int32_t>(map.templates.size())));
  for (const auto& t : map.templates) {
    PutString(out, t.name);
    out.insert(out.end(), t.fixed.begin(), t.fixed.end());
  }
  PutI32(out, map.locationCount.value_or(static_cast<std::int32_t>(map.locations.size())));
  // Each Location is a 12-byte head (x, y, level, 4-byte template index, 5 opaque bytes) followed
  // by its body.
  for (const auto& l : map.locations) {
    out.push_back(l.x);
    out.push_back(l.y);
    out.push_back(l.level);
    PutI32(out, l.templateIndex);
    out.insert(out.end(), l.opaque.begin(), l.opaque.end());
    out.insert(out.end(), l.body.begin(), l.body.end());
  }
  out.insert(out.end(), map.otherInfo.begin(), map.otherInfo.end());
  return out;
}

}  // namespace tilecopa_fixtures
