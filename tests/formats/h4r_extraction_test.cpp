// Every kind of H4R entry extracted end to end from an archive opened by the reader.
#include <gtest/gtest.h>

#include "fake_view.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "h4r_fixture.h"
#include "support/lod_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using formats::ExtractRow;

// Byte i is first + i wrapping modulo 256, so Counting(3, 7) is {7, 8, 9}; the distinct values let
// a test tell from any slice where it came from.
Bytes Counting(std::size_t n, std::uint8_t first = 1) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i);
  return b;
}

// Each test gets a fresh temporary directory; Opens fills archive from a file in it, with view
// passed along.
class H4rExtractionTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;
};

TEST_F(H4rExtractionTest, EachKindIsWrittenUnderItsExtension) {
  const Bytes pixels = Counting(18);
  Bytes raw_sound = {0, 1, 2, 16, 5, 6};
  const Bytes mp3 = {'I', 'D', '3'};
  const Bytes text = {'k', '\t', 'v'};
  const Bytes df2 = Counting(40, 7);
  const Bytes font = {'F', 'N', 'T'};
  const Bytes other = {'?', '!'};
  const Bytes video = {'B', 'I', 'K', 'i'};
  // 16 bytes of 0xCC come before "map", and only "map" must come out in the .h4c file, so campaign
  // extraction drops those first 16 bytes.
  Bytes campaign(16, 0xCC);
  campaign.insert(campaign.end(), {'m', 'a', 'p'});
  const auto p = dir / "data.h4r";
  fixtures::WriteFile(
      p, fixtures::BuildH4r({
             fixtures::PackedEntry("bitmap_raw.sky.h4d", fixtures::RawBitmap(3, 2, pixels)),
             fixtures::PackedEntry("sound.hit.h4d", raw_sound),
             fixtures::PackedEntry("sound.song.h4d", mp3),
             fixtures::PackedEntry("strings.names.h4d", text),
             fixtures::PackedEntry("layers.walk.h4d", df2),
             fixtures::PackedEntry("font.big.h4d", font),
             fixtures::PackedEntry("misc.thing.h4d", other),
             fixtures::StoredEntry("bink.intro.h4d", video),
             fixtures::StoredEntry("game_maps.first.h4d", campaign),
         }));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  // Each row pairs a table index, in the order BuildH4r wrote the entries, with the type code that
  // picks the output form.
  const ExtractRow rows[] = {
      {0, formats::kTypePicture}, {1, formats::kTypeSound},     {2, formats::kTypeSound},
      {3, formats::kTypeTable},   {4, formats::kTypeAnimation}, {5, formats::kTypeFont},
      {6, formats::kTypeOther},   {7, formats::kTypeVideo},     {8, formats::kTypeCampaign}};
  const auto out = dir / "out";
  const auto report = formats::ExtractRows(archive, rows, out, {});
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(report.written, 9u);

  // The picture: a 24-bit BMP, the expanded raw file removed.
  const Bytes bmp = fixtures::ReadFile(out / "bitmap_raw.sky.bmp");
  // A 54-byte header plus two rows, each 9 pixel bytes padded to 12, gives 54 + 24 = 78.
  ASSERT_EQ(bmp.size(), 78u);
  // Offset 66 is 54 + 12, the second stored row; since the BMP is bottom-up, that row is the top
  // one and holds the first 9 pixel bytes.
  EXPECT_EQ(Bytes(bmp.begin() + 66, bmp.begin() + 75), Bytes(pixels.begin(), pixels.begin() + 9));
  EXPECT_FALSE(std::filesystem::exists(out / "bitmap_raw.sky.h4U"));
  // A raw sound gets its WAV header (59 bytes), other sound data is named ".mp3".
  const Bytes wav = fixtures::ReadFile(out / "sound.hit.wav");
  // 59 + 6 = 65 bytes, with the sound bytes following the header unchanged.
  ASSERT_EQ(wav.size(), 59u + raw_sound.size());
  EXPECT_EQ(Bytes(wav.begin() + 59, wav.end()), raw_sound);
  EXPECT_EQ(fixtures::ReadFile(out / "sound.song.mp3"), mp3);
  EXPECT_EQ(fixtures::ReadFile(out / "strings.names.txt"), text);
  EXPECT_EQ(fixtures::ReadFile(out / "layers.walk.df2"), df2);
  EXPECT_EQ(fixtures::ReadFile(out / "font.big.fnt"), font);
  EXPECT_EQ(fixtures::ReadFile(out / "misc.thing.spr"), other);
  EXPECT_EQ(fixtures::ReadFile(out / "bink.intro.bik"), video);
  EXPECT_EQ(fixtures::ReadFile(out / "game_maps.first.h4c"), (Bytes{'m', 'a', 'p'}));
}

// An entry kept unpacked gives the same file as its packed twin: the stored bytes are the
// data, written under the extension of the type, a raw sound with its WAV header, a raw
// bitmap converted. Videos and campaigns give only their copies.
TEST_F(H4rExtractionTest, EntriesKeptUnpackedAreWrittenAsPackedOnesAre) {
  Bytes raw_sound = {0, 1, 2, 8, 5, 6};
  struct Kind {
    const char* word;
    int type_code;
    Bytes data;
    std::vector<std::string> files;  // the extensions written
  } kinds[] = {
      {"strings", formats::kTypeTable, {'k', '\t', 'v'}, {"txt"}},
      {"layers", formats::kTypeAnimation, Counting(40, 7), {"df2"}},
      {"font", formats::kTypeFont, {'F', 'N', 'T'}, {"fnt"}},
      {"misc", formats::kTypeOther, {'?', '!'}, {"spr"}},
      {"sound", formats::kTypeSound, raw_sound, {"wav"}},
      {"sound", formats::kTypeSound, {'I', 'D', '3'}, {"mp3"}},
      {"bitmap_raw", formats::kTypePicture, fixtures::RawBitmap(3, 2, Counting(18)), {"bmp"}},
  };
  // Every pass rewrites the same archive and reopens it into the same archive object, so each kind
  // starts from its own two entries.
  for (const Kind& k : kinds) {
    SCOPED_TRACE(std::string(k.word) + "." + k.files[0]);
    const auto p = dir / "data.h4r";
    fixtures::WriteFile(p, fixtures::BuildH4r({fixtures::PackedEntry("packed.e.h4d", k.data),
                                               fixtures::StoredEntry("stored.e.h4d", k.data)}));
    ASSERT_TRUE(formats::Opens(archive, view, p, {}));
    // A gzip member differs in length from its data, while a stored entry's two lengths are equal;
    // this confirms which entry is packed and which is stored.
    ASSERT_NE(archive.table[0].size, archive.table[0].packed_size);
    ASSERT_EQ(archive.table[1].size, archive.table[1].packed_size);
    const ExtractRow rows[] = {{0, k.type_code}, {1, k.type_code}};
    const auto out = dir / "out";
    // Clearing the output first means the file count below sees only this kind's files.
    std::filesystem::remove_all(out);
    const auto report = formats::ExtractRows(archive, rows, out, {});
    EXPECT_TRUE(report.failures.empty()) << report.failures[0].reason;
    EXPECT_EQ(report.written, 2u);
    for (const std::string& ext : k.files) {
      const auto packed = fixtures::ReadFile(out / ("packed.e." + ext));
      ASSERT_FALSE(packed.empty());
      EXPECT_EQ(fixtures::ReadFile(out / ("stored.e." + ext)), packed);
    }
    // Two files per extension and nothing else, so no intermediate file such as a .h4U is left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}),
              static_cast<std::ptrdiff_t>(2 * k.files.size()));
  }
}

TEST_F(H4rExtractionTest, PicturesThatCannotBeConvertedAreReportedAndLeaveNothing) {
  const auto p = dir / "data.h4r";
  fixtures::WriteFile(
      p, fixtures::BuildH4r({
             // expands to a raw bitmap that lacks a pixel
             fixtures::PackedEntry("bitmap_raw.cut.h4d", fixtures::RawBitmap(3, 2, Counting(17))),
             // stored as it is, and one pixel short too
             fixtures::StoredEntry("bitmap_raw.flat.h4d", fixtures::RawBitmap(2, 1, {1, 2, 3})),
             fixtures::PackedEntry("strings.ok.h4d", {'o', 'k'}),
         }));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  const ExtractRow rows[] = {
      {0, formats::kTypePicture}, {1, formats::kTypePicture}, {2, formats::kTypeTable}};
  const auto out = dir / "out";
  const auto report = formats::ExtractRows(archive, rows, out, {});
  // The two short bitmaps both fail, yet the table row after them is still written, so one failed
  // row does not stop the rows that follow.
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_EQ(report.written, 1u);
  // Neither the BMP nor the expanded raw file may remain for a failed picture, whether it was
  // packed or stored.
  EXPECT_FALSE(std::filesystem::exists(out / "bitmap_raw.cut.bmp"));
  EXPECT_FALSE(std::filesystem::exists(out / "bitmap_raw.cut.h4U"));
  EXPECT_FALSE(std::filesystem::exists(out / "bitmap_raw.flat.bmp"));
  EXPECT_FALSE(std::filesystem::exists(out / "bitmap_raw.flat.h4U"));
  EXPECT_TRUE(std::filesystem::exists(out / "strings.ok.txt"));
}

}  // namespace
