// Writes the seed corpus of every fuzz target: a few small, valid inputs per target, made by
// the tests' fixture writers, each in the layout its target reads (see the targets' head
// comments). Run: write_fuzz_seeds <corpus folder>; it fills <folder>/<target>/.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "agg_fixture.h"
#include "copy_scenario.h"
#include "def_fixture.h"
#include "h4r_fixture.h"
#include "map_fixture.h"
#include "platform/registry.h"
#include "snd_vid_fixture.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"
#include "support/run_length_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path g_root;

void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  const auto dir = g_root / target;
  std::filesystem::create_directories(dir);
  fixtures::WriteFile(dir / name, bytes);
}

Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A LOD as the LOD targets read it: the header and the used directory entries, with each
// entry's data moved into the unused directory space right after them. The targets pad the
// rest of the directory with zeros, so the archive is whole without its 320 KB.
Bytes CompactLod(const std::vector<fixtures::LodFixtureEntry>& entries) {
  const Bytes full = fixtures::BuildLod(entries);
  constexpr std::size_t kHeader = 92, kEntry = 32;
  const std::uint32_t count = U32(full, 8);
  Bytes out(full.begin(), full.begin() + kHeader + count * kEntry);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t at = kHeader + i * kEntry;
    const std::uint32_t offset = U32(full, at + 16);
    const std::uint32_t packed = U32(full, at + 28);
    const std::uint32_t length = packed ? packed : U32(full, at + 20);
    PutU32(out, at + 16, static_cast<std::uint32_t>(out.size()));
    out.insert(out.end(), full.begin() + offset, full.begin() + offset + length);
  }
  return out;
}

Bytes SmallPcx() {
  return fixtures::MakePcx(12, 4, 3, fixtures::Pattern(12), fixtures::Pattern(768, 5));
}

Bytes SmallDef() {
  fixtures::DefFixture def{.width = 4, .height = 2};
  std::vector<fixtures::DefBytes> rows(2, fixtures::DefBytes{3, 3});
  def.frames.push_back({.name = "f1",
                        .compression = 1,
                        .width = 4,
                        .height = 2,
                        .data = fixtures::SegmentData(rows)});
  def.frames.push_back({.name = "f2",
                        .compression = 2,
                        .width = 4,
                        .height = 2,
                        .data = fixtures::RowCodeData({{0x03, 1, 2, 3, 4}, {0x03, 4, 3, 2, 1}})});
  def.groups.push_back({.id = 0, .frames = {0, 1}});
  return fixtures::BuildDef(def);
}

// A frame far wider and taller than its 64 x 64 canvas whose rows all point at the same
// codes, for both compressions that share them: the shape of an input once found to cost
// seconds, on a canvas small enough that the target keeps its pace.
Bytes RowsSharingCodesDef() {
  constexpr std::uint32_t kCanvas = 64;
  fixtures::DefFixture def{.width = kCanvas, .height = kCanvas};
  // Codes of class 1 and 32 pixels each, enough for a whole row of either frame.
  const fixtures::DefBytes codes(4096 / 32, 0x3F);
  def.frames.push_back({.name = "rows",
                        .compression = 2,
                        .width = 4096,
                        .height = 200,
                        .data = fixtures::SharedCodeData(200, codes)});
  def.frames.push_back({.name = "blocks",
                        .compression = 3,
                        .width = 512,
                        .height = 80,
                        .data = fixtures::SharedCodeData(80 * 512 / 32, codes)});
  def.groups.push_back({.id = 0, .frames = {0, 1}});
  return fixtures::BuildDef(def);
}

Bytes SmallBmp8() {
  fixtures::BmpSpec spec;
  spec.width = 4;
  spec.height = 2;
  return fixtures::MakeBmp(spec, fixtures::Pattern(8), fixtures::Pattern(1024, 3));
}

std::vector<fixtures::LodFixtureEntry> LodEntries() {
  return {{"PICTURE.PCX", SmallPcx(), true},
          {"SPRITE.DEF", SmallDef(), true},
          {"NOTES.TXT", Text("a stored text\r\n"), false}};
}

void LodSeeds() {
  const Bytes lod = CompactLod(LodEntries());
  Seed("lod_fuzz", "three_entries", lod);
  Seed("lod_fuzz", "empty", CompactLod({}));
  // Switches: none; first entry deleted; the pending picture taken from the input.
  for (std::uint8_t s : {0, 1, 2}) {
    Seed("lod_rows_fuzz", "switches_" + std::to_string(s), Join({{s}, lod}));
  }
  // The picture's packed size runs far past the end of the file; its stream ends inside it,
  // so "Make" keeps the entry with the stream's length.
  Bytes overstated = lod;
  PutU32(overstated, 92 + 28, 0x7FFFFFFF);
  Seed("lod_rows_fuzz", "packed_size_past_the_end", Join({{0}, overstated}));
}

Bytes AggWith(bool hmmii) {
  fixtures::AggFixtureOptions options;
  options.hmmii = hmmii;
  return fixtures::BuildAgg(
      {{"view.bmp", fixtures::AggPictureEntry(3, 2, fixtures::Pattern(6))},
       {"ground.til", fixtures::TilEntry(2, 2, 2, fixtures::Pattern(8))},
       {"hero.icn",
        fixtures::IcnEntry({{.width = 2, .height = 1, .codes = {0x02, 5, 6, 0x80}}}, hmmii)},
       {"boom.82m", fixtures::Pattern(16)}},
      options);
}

void AggSeeds() {
  for (bool hmmii : {false, true}) {
    const std::string gen = hmmii ? "generation2" : "generation1";
    Seed("agg_fuzz", gen, AggWith(hmmii));
    // Switches: palettes for both generations; the rows shifted by one kind.
    Seed("agg_rows_fuzz", gen, Join({{0}, fixtures::TestAggPalette(), AggWith(hmmii)}));
    Seed("agg_rows_fuzz", gen + "_shifted",
         Join({{4}, fixtures::TestAggPalette(), AggWith(hmmii)}));
  }
}

void H4rSeeds() {
  const Bytes raw = fixtures::RawBitmap(3, 2, fixtures::Pattern(18));
  Seed("h4r_fuzz", "entries",
       fixtures::BuildH4r({fixtures::PackedEntry("bitmap_raw.sky.h4d", raw),
                           fixtures::PackedEntry("strings.names.h4d", Text("one\r\ntwo\r\n")),
                           fixtures::StoredEntry("video.intro.h4d", fixtures::Pattern(24))}));
  Seed("h4r_fuzz", "empty", fixtures::BuildH4r({}));
  Seed("raw_bitmap_fuzz", "bmp24", fixtures::Bmp(3, 2, 24, fixtures::Pattern(18)));
  Seed("raw_bitmap_fuzz", "bmp8", fixtures::Bmp(3, 2, 8, fixtures::Pattern(6)));
  Seed("raw_bitmap_fuzz", "raw", raw);
  Seed("raw_bitmap_fuzz", "campaign", Text("campaign text"));
}

void SndVidSeeds() {
  Seed("snd_vid_fuzz", "sounds",
       fixtures::BuildSnd({{"hit", fixtures::Pattern(10)}, {"song", fixtures::Pattern(7, 9)}}));
  Seed("snd_vid_fuzz", "videos",
       fixtures::BuildVid(
           {{"intro.bik", fixtures::Pattern(12)}, {"end.smk", fixtures::Pattern(5)}}));
}

void PictureSeeds() {
  Seed("pcx_fuzz", "pcx", SmallPcx());
  Seed("pcx_fuzz", "bmp", SmallBmp8());
  Seed("def_fuzz", "two_frames", SmallDef());
  Seed("def_fuzz", "rows_sharing_codes", RowsSharingCodesDef());
}

// Settings byte, fixed width and height, then an 8-bit frame BMP (see frame_encode_fuzz).
void FrameEncodeSeeds() {
  Bytes figure(64 * 8, 0);
  for (std::size_t i = 0; i < figure.size(); ++i)
    if (i % 64 > 3 && i % 64 < 50) figure[i] = static_cast<std::uint8_t>(i % 64 < 20 ? 2 : i);
  const Bytes bmp = fixtures::MakeBmp({.width = 64, .height = 8}, figure, fixtures::Pattern(1024));
  Seed("frame_encode_fuzz", "creature", Join({{0x0C, 0, 0}, bmp}));
  Seed("frame_encode_fuzz", "object", Join({{0x05, 0, 0}, bmp}));
  Seed("frame_encode_fuzz", "cropped", Join({{0x10, 40, 12}, bmp}));
  Seed("frame_encode_fuzz", "raw",
       Join({{0x02, 0, 0},
             fixtures::MakeBmp({.width = 32, .height = -32}, fixtures::Pattern(1024, 3),
                               fixtures::Pattern(1024))}));
}

void GzipSeeds() {
  // Offset 0, a limit of 4096 bytes, destination ".bin"; then one gzip member.
  const auto entry = fixtures::PackedEntry("strings.x.h4d", Text("packed text\r\n"));
  Seed("gzip_fuzz", "member", Join({{0, 0, 0, 0, 0, 0x20, 0, 0}, entry.stored}));
}

void NewArchiveSeeds() {
  // Kind in the low two bits (H4R, LOD, VID, SND), files in the next two.
  for (std::uint8_t kind = 0; kind < 4; ++kind) {
    Seed("new_archive_fuzz", "kind" + std::to_string(kind),
         Join({{static_cast<std::uint8_t>(kind | 4)}, Text("first file|second file")}));
  }
}

void SettingsSeeds() {
  // The store writes the key's file; the seed is that file as it was written.
  const fixtures::TempDir dir;
  platform::Registry registry(dir.path());
  auto key = registry.OpenKey(platform::RootKey::HKEY_CURRENT_USER, "Software\\Seed", true);
  if (!key || !key->WriteInteger("FontSize", 12) ||
      !key->WriteString("ExtractPath", "/home/user/Data/\"quoted\"\\\n") ||
      !key->WriteInteger("Negative", -5))
    throw std::runtime_error("cannot write the settings seed");
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (e.is_regular_file()) Seed("settings_store_fuzz", "written", fixtures::ReadFile(e.path()));
  }
  Seed("settings_store_fuzz", "hand_written",
       Text("\"fontsize\"=dword:7fffffff\n\"Name\"=\"a\\\"b\"\n\"Bad\"=dword:zz\n"));
}

void WineSeeds() {
  Seed("wine_registry_fuzz", "game_keys",
       Text("WINE REGISTRY Version 2\n"
            ";; All keys relative to \\\\Machine\n\n"
            "[Software\\\\New World Computing\\\\Heroes of Might and Magic\\xae III\\\\1.0] 1\n"
            "\"AppPath\"=\"C:\\\\Games\\\\Heroes3\"\n\n"
            "[Software\\\\Wow6432Node\\\\New World Computing\\\\Heroes of Might and Magic IV"
            "\\\\1.0]\n"
            "\"AppPath\"=str(2):\"c:\\\\h4\\\\\"\n\n"
            "[Software\\\\Fuzz]\n\"A\"=\"C:\\\\x\\x00e9\\101\\d83d\"\n"));
}

void MapSeeds() {
  namespace tf = tilecopa_fixtures;
  const Bytes source = tf::BuildMap(tf::ScenarioSource());
  const Bytes target = tf::BuildMap(tf::ScenarioTarget());
  const Bytes small = tf::BuildMap(tf::FixtureMap{});
  auto head = [](std::initializer_list<std::uint8_t> six, std::uint8_t switches,
                 std::size_t source_length) {
    Bytes h(six);
    h.push_back(switches);
    h.push_back(static_cast<std::uint8_t>(source_length));
    h.push_back(static_cast<std::uint8_t>(source_length >> 8));
    return h;
  };
  Seed("map_copy_fuzz", "two_maps",
       Join({head({1, 2, 3, 4, 5, 4}, 0, source.size()), source, target}));
  Seed("map_copy_fuzz", "underground",
       Join({head({0, 0, 0, 0, 0, 0}, 3, source.size()), source, target}));
  Seed("map_copy_fuzz", "same_file", Join({head({0, 0, 2, 2, 3, 3}, 4, small.size()), small}));
  Seed("tilecopa_layout_fuzz", "small_map", Join({{1}, small}));
  Seed("tilecopa_layout_fuzz", "scenario", Join({{1}, source}));
}

// The map reshaper's target reads an options byte (bit 0 underground, bit 1 roads, bit 2
// entrances, bits 3..5 the new size in steps of 18), then an unpacked map it can load.
void CartivoSeeds() {
  namespace tf = tilecopa_fixtures;
  tf::FixtureMap two_levels;
  two_levels.size = 18;
  two_levels.hasUnderground = 1;
  tf::FixtureTemplate entrance = tf::MakeTemplate("avxentr0.def", 17, 2, 5);
  entrance.fixed[14] = 13;   // enterCell
  entrance.fixed[15] = 1;    // enterFlag
  entrance.fixed[24] = 255;  // enterMark
  two_levels.templates = {tf::SignatureTemplate(), entrance, tf::MakeTemplate("avtest0.def", 5)};
  tf::FixtureLocation road;
  road.x = 3;
  road.y = 4;
  road.templateIndex = 2;
  road.body = tf::MessageAndGuards(std::nullopt, false);
  two_levels.locations = {road};
  const Bytes map = tf::BuildMap(two_levels);
  tf::FixtureMap one_level = two_levels;
  one_level.hasUnderground = 0;
  one_level.size = 36;
  one_level.version = 51;
  Seed("cartivo_map_fuzz", "same_size", Join({{0x01 | 1 << 3}, map}));
  Seed("cartivo_map_fuzz", "grow_roads_entrances", Join({{0x07 | 3 << 3}, map}));
  Seed("cartivo_map_fuzz", "drop_underground", Join({{0x00 | 1 << 3}, map}));
  Seed("cartivo_map_fuzz", "one_level_shrink", Join({{0x02 | 1 << 3}, tf::BuildMap(one_level)}));
}

// The run-length target reads a flags byte (bit 0 four bits, bit 1 top-down, bit 2 a huge
// claimed size, bits 3..5 the read size), the width, height and corner size less one, then the
// data: pictures of 12 x 10, whole and with a hole, rows' ends and the top rows left out.
void RunLengthSeeds() {
  constexpr int kWidth = 12;
  constexpr int kHeight = 10;
  const auto seed = [](const std::string& name, std::uint8_t flags, const Bytes& data) {
    Seed("cartivo_bmp_rle_fuzz", name,
         Join({{flags, kWidth - 1, kHeight - 1, kWidth - 4, kHeight - 3}, data}));
  };
  for (const int bits : {8, 4}) {
    Bytes indices;
    for (int i = 0; i < kWidth * kHeight; ++i)
      indices.push_back(static_cast<std::uint8_t>(1 + (i % 5 == 0 ? i / 5 : i) % 15));
    const auto data = [&](bool (*skip)(int, int)) {
      return fixtures::RunLengthData(bits, kWidth, kHeight, indices, skip);
    };
    const std::uint8_t four = bits == 4 ? 1 : 0;
    const std::string name = bits == 8 ? "rle8_" : "rle4_";
    const Bytes whole = data([](int, int) { return false; });
    seed(name + "whole", four | 2 << 3, whole);
    seed(name + "huge_claim", four | 4 | 2 << 3, whole);
    seed(name + "delta", four | 1 << 3,
         data([](int x, int y) { return x >= 3 && x < 8 && y >= 4 && y < 7; }));
    seed(name + "end_of_line", four | 2 | 3 << 3,
         data([](int x, int y) { return x >= 9 && y % 3 == 0; }));
    seed(name + "early_end", four | 7 << 3, data([](int, int y) { return y < 4; }));
  }
}

void TableSeeds() {
  Seed("table_fuzz", "text_table", Text("Name\tValue\r\nPikeman\t10\r\nArcher\t\"a, b\"\r\n"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_fuzz_seeds <corpus folder>\n");
    return 2;
  }
  g_root = argv[1];
  try {
    LodSeeds();
    AggSeeds();
    H4rSeeds();
    SndVidSeeds();
    PictureSeeds();
    FrameEncodeSeeds();
    GzipSeeds();
    NewArchiveSeeds();
    SettingsSeeds();
    WineSeeds();
    MapSeeds();
    CartivoSeeds();
    RunLengthSeeds();
    TableSeeds();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "write_fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
