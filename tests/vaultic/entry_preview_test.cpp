/*
 * Checks that RenderPreview turns an entry of a LOD, H4R or AGG test archive into BMP bytes with
 * the expected pixels, frame bar, frame count and position. Each parameterised case writes and
 * opens one test archive in a temporary folder and asks for one record with a type code, position
 * and first flag. It then decodes the BMP back into rows and compares them. Two further tests
 * cover a type with no picture and a LOD record whose packed size overstates its data.
 */
#include "vaultic/viewer/entry_preview.h"

#include <gtest/gtest.h>

#include "formats/agg/agg_palette.h"
#include "formats/archive_opening.h"
#include "formats/bmp/bmp_reader.h"
#include "preview_fixtures.h"
#include "support/lod_fixture.h"
#include "support/null_view.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// The picture's size and its pixels, top row first (palette indices, or blue, green, red).
struct Shown {
  // bits is 8 for palette indices and 24 for blue, green, red triples.
  std::uint32_t width = 0, height = 0;
  unsigned bits = 0;
  Pixels pixels;
  friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
  os << s.width << "x" << s.height << "x" << s.bits << " {";
  for (auto p : s.pixels) os << int(p) << " ";
  return os << "}";
}

// An unreadable BMP yields an all-zero Shown, which matches no case. Rows are copied top first,
// row_bytes bytes each.
Shown Decode(const formats::PictureBytes& bmp) {
  const auto read = formats::ReadBmp(bmp.bytes);
  if (!read.picture) return {};
  const auto& p = *read.picture;
  Shown s{p.width, p.height, p.bits, {}};
  for (std::uint32_t m = 0; m < p.height; ++m)
    s.pixels.insert(s.pixels.end(), p.TopRow(m), p.TopRow(m) + p.row_bytes());
  return s;
}

// Selects which test archive Open writes and opens.
enum class Kind { kLod, kH4r, kAgg };

// record, type_code, position and first form the request. want, frame_bar, frame_count and
// position_after are the expected results.
struct Case {
  const char* what;
  Kind kind;
  std::uint32_t record;
  int type_code;
  std::uint32_t position;
  bool first;
  Shown want;
  bool frame_bar;
  std::uint32_t frame_count;
  std::uint32_t position_after;
};

// Prints only the case name, so a failure is labelled by it.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class EntryPreviewTest : public ::testing::TestWithParam<Case> {
 protected:
  formats::OpenArchive Open(Kind kind) {
    formats::OpenArchive archive;
    fixtures::NullView view;
    std::filesystem::path path;
    switch (kind) {
      case Kind::kLod:
        path = dir / "game.lod";
        fixtures::WritePreviewLod(path);
        break;
      case Kind::kH4r:
        path = dir / "data.h4r";
        fixtures::WritePreviewH4r(path);
        break;
      case Kind::kAgg:
        path = dir / "heroes2.agg";
        fixtures::WritePreviewAgg(path);
        break;
    }
    // EXPECT rather than ASSERT: a failed open still returns the archive, and the checks that
    // follow fail on it.
    EXPECT_TRUE(formats::Opens(archive, view, path, {}));
    return archive;
  }

  fixtures::TempDir dir;
};

TEST_P(EntryPreviewTest, ShowsTheEntrysPixels) {
  const Case& c = GetParam();
  formats::OpenArchive archive = Open(c.kind);
  // The AGG archive must open as HMMII, because only the hmmii palette is filled below.
  if (c.kind == Kind::kAgg) {
    ASSERT_EQ(archive.kind, formats::ArchiveKind::akAggHMMII);
  }
  formats::AggPalettes palettes;
  palettes.hmmii = *formats::ParseAggPalette(fixtures::PreviewAggPalette());
  // The work folder starts empty so the final check can see any file left behind.
  std::filesystem::create_directories(dir / "work");
  const vaultic::Preview p = vaultic::RenderPreview(
      archive, {c.record, c.type_code, c.position, c.first}, palettes, dir / "work");
  ASSERT_TRUE(p.picture.ok()) << p.picture.message;
  EXPECT_EQ(Decode(p.picture), c.want);
  EXPECT_EQ(p.frame_bar, c.frame_bar);
  EXPECT_EQ(p.frame_count, c.frame_count);
  EXPECT_EQ(p.position, c.position_after);
  // The converters' work files do not outlive the call.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "work"));
}

// Traced cases: SpriteFirst asks with first set at position 1 and shows pixel value 3, the same as
// SpriteLastFrame at position 3, while frame two shows 2. TileBeyondCount asks for position 3 of
// two items, shows the first and reports position 1; Df2BeyondCount does the same from position 5.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, EntryPreviewTest,
    ::testing::Values(
        Case{"LodPicture", Kind::kLod, 0, 4, 1, true, {3, 2, 8, {1, 2, 3, 4, 5, 6}}, false, 0, 1},
        // The first picture of a sprite is the first frame of its last group with frames.
        Case{"SpriteFirst", Kind::kLod, 1, 7, 1, true, {2, 2, 8, Pixels(4, 3)}, true, 3, 1},
        Case{"SpriteFrameTwo", Kind::kLod, 1, 7, 2, false, {2, 2, 8, Pixels(4, 2)}, true, 3, 2},
        Case{"SpriteLastFrame", Kind::kLod, 1, 7, 3, false, {2, 2, 8, Pixels(4, 3)}, true, 3, 3},
        Case{"Df2FrameTwo", Kind::kH4r, 0, 7, 2, true, {3, 2, 8, Pixels(6, 2)}, true, 2, 2},
        // A member stored as it is (equal lengths) is shown, not skipped.
        Case{"StoredRawBitmap",
             Kind::kH4r,
             1,
             4,
             1,
             true,
             {2, 1, 24, {1, 2, 3, 4, 5, 6}},
             false,
             0,
             1},
        Case{"AggPicture", Kind::kAgg, 0, 4, 1, true, {2, 2, 8, {10, 11, 12, 13}}, false, 0, 1},
        Case{"Tile", Kind::kAgg, 1, 7, 2, true, {2, 1, 8, {3, 4}}, true, 3, 2},
        Case{"Sprite", Kind::kAgg, 3, 22, 1, true, {2, 2, 8, {5, 6, 0, 0}}, true, 2, 1},
        Case{"SecondSprite", Kind::kAgg, 3, 22, 2, true, {2, 2, 8, {9, 9, 0, 0}}, true, 2, 2},
        // A bar left beyond this entry's items shows the first one and goes back to it.
        Case{"TileBeyondCount", Kind::kAgg, 2, 7, 3, true, {2, 1, 8, {7, 8}}, true, 2, 1},
        Case{"Df2BeyondCount", Kind::kH4r, 0, 7, 5, false, {3, 2, 8, Pixels(6, 1)}, true, 2, 1}),
    [](const auto& info) { return std::string(info.param.what); });

// Record 2 with type code 10 gives no picture bytes and no frame bar, even with empty palettes and
// the temp folder as work folder.
TEST(EntryPreviewKinds, EntriesWithoutAPictureFormShowNothing) {
  fixtures::TempDir dir;
  fixtures::WritePreviewLod(dir / "game.lod");
  formats::OpenArchive archive;
  fixtures::NullView view;
  ASSERT_TRUE(formats::Opens(archive, view, dir / "game.lod", {}));
  const auto p = vaultic::RenderPreview(archive, {2, 10, 1, true}, {}, dir.path());
  EXPECT_TRUE(p.picture.bytes.empty());
  EXPECT_FALSE(p.frame_bar);
}

// The viewer reads a LOD entry as extraction does: a packed size that runs past the end of
// the file does not hide an entry whose stream is there whole.
TEST(EntryPreviewKinds, LodPictureWithItsPackedSizeOverstatedIsShown) {
  fixtures::TempDir dir;
  const auto path = dir / "game.lod";
  fixtures::WritePreviewLod(path);
  auto file = fixtures::ReadFile(path);
  // Writes 0x7FFFFFFF at offset 28 of the first record after the LOD header.
  common::PutU32(file.data() + formats::kLodHeaderSize + 28, 0x7FFFFFFFu);
  fixtures::WriteFile(path, file);
  formats::OpenArchive archive;
  fixtures::NullView view;
  ASSERT_TRUE(formats::Opens(archive, view, path, {}));
  std::filesystem::create_directories(dir / "work");
  const auto p = vaultic::RenderPreview(archive, {0, 4, 1, true}, {}, dir / "work");
  ASSERT_TRUE(p.picture.ok()) << p.picture.message;
  // The same 3x2 pixels as in the LodPicture case come out.
  EXPECT_EQ(Decode(p.picture), (Shown{3, 2, 8, {1, 2, 3, 4, 5, 6}}));
}

}  // namespace
