/*
 * Writes AGG archives and their entries byte by byte, little-endian, so tests can hand the readers
 * known bytes. BuildAgg lays out a count, the entry table, the entries' data and then the 15-byte
 * names. AggPictureEntry, TilEntry and IcnEntry make the data of picture, tile-set and sprite-set
 * entries, which SampleAggIIEntries gathers into one archive that SampleAggII builds in generation
 * II layout. Optional fields override computed offsets, sizes and counts so tests can build
 * inconsistent files.
 */
#include "agg_fixture.h"

#include <algorithm>

namespace fixtures {

namespace {

// Stores v little-endian at byte at; out must already hold both bytes.
void Put16(AggBytes& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(AggBytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

AggBytes BuildAgg(const std::vector<AggFixtureEntry>& entries, const AggFixtureOptions& options) {
  const std::size_t entry_size = options.hmmii ? 12 : 14;
  AggBytes out(2 + entries.size() * entry_size, 0);
  Put16(out, 0, options.count.value_or(static_cast<std::uint16_t>(entries.size())));
  // A data_start beyond the table pads with zeros; a smaller one, including 0, leaves the data
  // right after the table.
  if (options.data_start > out.size()) out.resize(options.data_start, 0);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // With reverse_data the last entry's data is written first, while each table slot at 2 + i x
    // entry_size stays in table order.
    const std::size_t i = options.reverse_data ? entries.size() - 1 - k : k;
    const auto& e = entries[i];
    const std::size_t at = 2 + i * entry_size;
    // By default an entry's offset is where its data is about to be appended, so offsets follow
    // the write order.
    const std::uint32_t offset = e.offset.value_or(static_cast<std::uint32_t>(out.size()));
    const std::uint32_t size = e.size.value_or(static_cast<std::uint32_t>(e.data.size()));
    if (options.hmmii) {
      Put32(out, at, options.key);
      Put32(out, at + 4, offset);
      Put32(out, at + 8, size);
    } else {
      Put16(out, at, static_cast<std::uint16_t>(options.key));
      Put32(out, at + 2, offset);
      Put32(out, at + 6, size);
      Put32(out, at + 10, options.key);
    }
    out.insert(out.end(), e.data.begin(), e.data.end());
  }
  // Names follow all the data, in table order.
  for (const auto& e : entries) {
    std::uint8_t name[15] = {};
    std::copy_n(e.name.begin(), std::min<std::size_t>(e.name.size(), 15), name);
    out.insert(out.end(), name, name + 15);
  }
  return out;
}

AggBytes AggPictureEntry(std::uint16_t width, std::uint16_t height, const AggBytes& pixels) {
  AggBytes out(6, 0);
  Put16(out, 2, width);
  Put16(out, 4, height);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

AggBytes TilEntry(std::uint16_t count, std::uint16_t width, std::uint16_t height,
                  const AggBytes& pixels) {
  AggBytes out(6, 0);
  Put16(out, 0, count);
  Put16(out, 2, width);
  Put16(out, 4, height);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

AggBytes IcnEntry(const std::vector<IcnFixtureSprite>& sprites, bool hmmii,
                  std::optional<std::uint16_t> count) {
  const std::size_t header_size = hmmii ? 13 : 12;
  AggBytes out(6 + sprites.size() * header_size, 0);
  Put16(out, 0, count.value_or(static_cast<std::uint16_t>(sprites.size())));
  // Code offsets count from the end of the 6-byte set header, so the first sprite's codes start
  // right after the sprite headers: 26 for two generation II sprites.
  std::uint32_t data = static_cast<std::uint32_t>(sprites.size() * header_size);
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const auto& s = sprites[i];
    const std::size_t at = 6 + i * header_size;
    Put16(out, at, static_cast<std::uint16_t>(-3));  // x and y offsets: not used
    Put16(out, at + 2, 7);
    Put16(out, at + 4, s.width);
    Put16(out, at + 6, s.height);
    if (hmmii) out[at + 8] = s.type;
    Put32(out, at + (hmmii ? 9 : 8), s.data_offset.value_or(data));
    // The running offset advances by each sprite's codes even when data_offset overrides where
    // that sprite points.
    data += static_cast<std::uint32_t>(s.codes.size());
  }
  for (const auto& s : sprites) out.insert(out.end(), s.codes.begin(), s.codes.end());
  Put32(out, 2, static_cast<std::uint32_t>(out.size() - 6));
  return out;
}

std::vector<AggFixtureEntry> SampleAggIIEntries(const std::optional<AggBytes>& kb_pal) {
  std::vector<AggFixtureEntry> entries;
  if (kb_pal) entries.push_back({"KB.PAL", *kb_pal, {}, {}});
  AggBytes picture(8 * 6);
  for (std::size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<std::uint8_t>(40 + (i % 8) * 16 + i / 8);
  entries.push_back({"VIEW.BMP", AggPictureEntry(8, 6, picture), {}, {}});
  AggBytes sound(1000);
  for (std::size_t i = 0; i < sound.size(); ++i)
    sound[i] = static_cast<std::uint8_t>(128 + (i % 40 < 20 ? 60 : -60));
  entries.push_back({"BUGLE.82M", sound, {}, {}});
  AggBytes tiles(3 * 16);
  for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i] = static_cast<std::uint8_t>(60 + i);
  entries.push_back({"GROUND.TIL", TilEntry(3, 4, 4, tiles), {}, {}});
  const IcnFixtureSprite knight{6,
                                5,
                                {
                                    194, 70,   2,    71,  0,   0,       // a run, indices with 0
                                    129, 192,  0x41, 193, 3,   90,  0,  // skip, shadow, count
                                    192, 0x00, 2,    196, 100, 0,       // transparent, run
                                    6,   110,  111,  112, 113, 114, 115, 0,  // indices
                                    193, 6,    120,  0,   128,               // the last row, end
                                },
                                {},
                                0};
  const IcnFixtureSprite shadow{5, 3, {5, 0, 129, 3, 0, 2, 130, 1, 0, 128}, {}, 0x20};
  entries.push_back({"HERO.ICN", IcnEntry({knight, shadow}, true), {}, {}});
  entries.push_back({"SMALL.FNT", {1, 2, 3, 4, 5}, {}, {}});
  return entries;
}

AggBytes SampleAggII(const std::optional<AggBytes>& kb_pal) {
  AggFixtureOptions options;
  options.hmmii = true;
  return BuildAgg(SampleAggIIEntries(kb_pal), options);
}

std::vector<std::uint8_t> TestAggPalette() {
  std::vector<std::uint8_t> p(768);
  for (std::size_t i = 0; i < 256; ++i) {
    // All three levels stay within 0 to 63, so the palette passes the level check; entry 65 is (1,
    // 62, 16).
    p[3 * i] = static_cast<std::uint8_t>(i % 64);
    p[3 * i + 1] = static_cast<std::uint8_t>(63 - i % 64);
    p[3 * i + 2] = static_cast<std::uint8_t>(i / 4);
  }
  return p;
}

}  // namespace fixtures
