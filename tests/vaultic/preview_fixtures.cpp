/*
 * Builds each preview archive in memory from the format fixture writers and writes it whole to the
 * given path with WriteFile. Sprites are first described as a DefFixture and turned into bytes by
 * BuildDef, then packed with any other entries into a LOD by BuildLod. The H4R, AGG and SND
 * archives are put together the same way from their own entry builders. Each writer stands alone
 * and reads nothing the others write.
 */
#include "preview_fixtures.h"

#include "formats/agg_fixture.h"
#include "formats/def_fixture.h"
#include "formats/h4r_fixture.h"
#include "formats/snd_vid_fixture.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace fixtures {
namespace {

// A 2 x 2 sprite whose frames are raw and filled with the given indices; groups lists the
// frames of each group.
PreviewBytes Sprite(const std::vector<std::uint8_t>& fills,
                    const std::vector<std::vector<std::size_t>>& groups) {
  // Every frame below has the sprite's own 2 x 2 size, so its 4 data bytes cover it entirely.
  DefFixture def{.width = 2, .height = 2};
  // A group's id is its position in groups, so {{0, 1}, {2}} gives group 0 with frames 0 and 1 and
  // group 1 with frame 2; the listed frame numbers index the frames pushed in the next loop.
  for (std::size_t g = 0; g < groups.size(); ++g)
    def.groups.push_back({.id = static_cast<std::uint32_t>(g), .frames = groups[g]});
  // Frame i is named "f<i>.pcx", kept raw (compression 0) and holds four copies of fills[i]; fills
  // {7, 8} gives f0.pcx of 7s and f1.pcx of 8s.
  for (std::size_t i = 0; i < fills.size(); ++i)
    def.frames.push_back({.name = "f" + std::to_string(i) + ".pcx",
                          .compression = 0,
                          .width = 2,
                          .height = 2,
                          .data = PreviewBytes(4, fills[i])});
  return BuildDef(def);
}

}  // namespace

void WritePreviewLod(const std::filesystem::path& path) {
  // 768 bytes are 256 colours of three bytes; each byte holds its own position, which stays below
  // 256.
  PreviewBytes palette(768);
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i);
  const PreviewBytes pcx = MakePcx(6, 3, 2, {1, 2, 3, 4, 5, 6}, palette);
  // The viewer tests select these entries by row, expecting the picture at row 0, the sprite at
  // row 1 and the text at row 2.
  WriteFile(path, BuildLod({{"PIC.PCX", pcx},
                            {"HERO.DEF", Sprite({1, 2, 3}, {{0, 1}, {2}})},
                            {"NOTE.TXT", {'h', 'i'}}}));
}

void WriteSecondLod(const std::filesystem::path& path) {
  WriteFile(path, BuildLod({{"SMALL.DEF", Sprite({7, 8}, {{0, 1}})}}));
}

void WritePreviewH4r(const std::filesystem::path& path) {
  Df2FixtureRecord frame;
  frame.palette.assign(18, 0);
  frame.width = 3;
  frame.height = 2;
  frame.rows = {{0, 3, 0}, {0, 3, 0}};
  PreviewBytes df2 = {2, 0};
  // The same record is reused for both frames; only its pixels change, so the records differ only
  // in the fill 1 or 2, and each is appended after df2's two leading bytes.
  for (std::uint8_t fill : {1, 2}) {
    frame.pixels.assign(6, fill);
    const PreviewBytes record = Df2Record(frame);
    df2.insert(df2.end(), record.begin(), record.end());
  }
  // One entry is packed and the other stored, so the viewer reads entries kept both ways.
  WriteFile(path, BuildH4r({PackedEntry("anim.h4d", df2),
                            StoredEntry("pic.h4d", RawBitmap(2, 1, {1, 2, 3, 4, 5, 6}))}));
}

void WritePreviewAgg(const std::filesystem::path& path) {
  const PreviewBytes sprites = IcnEntry({{.width = 2, .height = 2, .codes = {2, 5, 6, 0}},
                                         {.width = 2, .height = 2, .codes = {194, 9, 0}}},
                                        /*hmmii=*/true);
  // SET.TIL and TWO.TIL hold different numbers of tiles, so the viewer's bar range changes between
  // them.
  WriteFile(path, BuildAgg({{"PIC.BMP", AggPictureEntry(2, 2, {10, 11, 12, 13})},
                            {"SET.TIL", TilEntry(3, 2, 1, {1, 2, 3, 4, 5, 6})},
                            {"TWO.TIL", TilEntry(2, 2, 1, {7, 8, 9, 10})},
                            {"SPR.ICN", sprites}},
                           {.hmmii = true}));
}

void WriteShowcaseLod(const std::filesystem::path& path) {
  constexpr std::uint32_t w = 96, h = 64;
  DefFixture def{.width = w, .height = h};
  def.palette.resize(768);
  for (std::size_t i = 0; i < 256; ++i) {
    // The casts wrap each channel to 8 bits; for index 40 the colour is (1480 mod 256, (255 - 440)
    // mod 256, 200) = (200, 71, 200).
    def.palette[3 * i] = static_cast<std::uint8_t>(i * 37);
    def.palette[3 * i + 1] = static_cast<std::uint8_t>(255 - i * 11);
    def.palette[3 * i + 2] = static_cast<std::uint8_t>(i * 5);
  }
  // A single group holds all four frames, so the bar steps through every one of them.
  def.groups.push_back({.id = 0, .frames = {0, 1, 2, 3}});
  for (std::uint32_t f = 0; f < 4; ++f) {
    // Each row is one literal segment of compression 1.
    std::vector<PreviewBytes> rows;
    for (std::uint32_t y = 0; y < h; ++y) {
      // Each row starts with 0xFF and w - 1 = 95, followed by the 96 indices pushed below.
      PreviewBytes row = {0xFF, static_cast<std::uint8_t>(w - 1)};
      for (std::uint32_t x = 0; x < w; ++x) {
        // The disc centre moves 16 columns per frame (x = 24, 40, 56, 72 at y = 32); within radius
        // 10 (d2 < 100) the index is 40, within radius 15 it is 80, and elsewhere it is 10 + y /
        // 8, a stripe every 8 rows with indices 10 to 17.
        const int dx = static_cast<int>(x) - static_cast<int>(24 + 16 * f);
        const int dy = static_cast<int>(y) - 32;
        const int d2 = dx * dx + dy * dy;
        row.push_back(d2 < 100 ? 40 : d2 < 225 ? 80 : static_cast<std::uint8_t>(10 + y / 8));
      }
      rows.push_back(std::move(row));
    }
    def.frames.push_back({.name = "c" + std::to_string(f) + ".pcx",
                          .compression = 1,
                          .width = w,
                          .height = h,
                          .data = SegmentData(rows)});
  }
  WriteFile(path, BuildLod({{"CREATURE.DEF", BuildDef(def)}}));
}

void WritePreviewSnd(const std::filesystem::path& path) {
  // The length-taking constructor keeps all 8 characters, including the NUL byte, which a plain
  // literal would cut off at the NUL.
  WriteFile(path, BuildSnd({{std::string("BELL\0WAV", 8), {1, 2, 3, 4}}}));
}

PreviewBytes PreviewAggPalette() {
  return TestAggPalette();
}

}  // namespace fixtures
