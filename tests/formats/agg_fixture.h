// Builds AGG archives and their picture, tile and sprite entries byte by byte for the tests,
// apart from the readers so the two check each other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

using AggBytes = std::vector<std::uint8_t>;

struct AggFixtureEntry {
  std::string name;  // raw name bytes, written into the 15-byte record (cut at 15)
  AggBytes data;
  std::optional<std::uint32_t> offset;  // instead of the place the data is written at
  std::optional<std::uint32_t> size;    // instead of the data's length
};

struct AggFixtureOptions {
  bool hmmii = false;                  // 12-byte generation II entries, else 14-byte ones
  std::optional<std::uint16_t> count;  // instead of the number of entries
  std::uint32_t data_start = 0;        // where the first entry's data goes (0: after the table)
  bool reverse_data = false;           // the entries' data from the last entry to the first
  std::uint32_t key = 0x00C0FFEE;      // the unused leading field of each entry
};

// Count, table, the entries' data in table order (or reversed), then the 15-byte names.
AggBytes BuildAgg(const std::vector<AggFixtureEntry>& entries,
                  const AggFixtureOptions& options = {});

// A picture entry: {0, width, height} and the pixels.
AggBytes AggPictureEntry(std::uint16_t width, std::uint16_t height, const AggBytes& pixels);

// A tile set: {count, width, height} and the pixels of all tiles.
AggBytes TilEntry(std::uint16_t count, std::uint16_t width, std::uint16_t height,
                  const AggBytes& pixels);

struct IcnFixtureSprite {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  AggBytes codes;
  std::optional<std::uint32_t> data_offset;  // instead of where the codes are written
  std::uint8_t type = 0;                     // generation II header type (0x20: monochrome)
};

// A sprite set: {count, total size}, the sprite headers (12 or 13 bytes), then each
// sprite's codes in order. The total size counts the bytes after the 6-byte header.
AggBytes IcnEntry(const std::vector<IcnFixtureSprite>& sprites, bool hmmii,
                  std::optional<std::uint16_t> count = {});

// A generation II archive with one entry of each kind the editor tells apart: its standard
// palette "KB.PAL" (when kb_pal is given), the picture "VIEW.BMP" (8 x 6), the sound
// "BUGLE.82M" (1000 bytes), the tile set "GROUND.TIL" (three tiles of 4 x 4), the sprite set
// "HERO.ICN" (a 6 x 5 sprite with every code, a monochrome 5 x 3 one) and the font
// "SMALL.FNT".
std::vector<AggFixtureEntry> SampleAggIIEntries(const std::optional<AggBytes>& kb_pal);
AggBytes SampleAggII(const std::optional<AggBytes>& kb_pal);

// A palette of 6-bit levels that differs in every entry: (i % 64, 63 - i % 64, i / 4).
std::vector<std::uint8_t> TestAggPalette();

}  // namespace fixtures
