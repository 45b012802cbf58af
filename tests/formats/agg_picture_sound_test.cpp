#include <gtest/gtest.h>

#include "agg_fixture.h"
#include "fake_view.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/agg_sound.h"
#include "formats/archive_opening.h"
#include "support/lod_fixture.h"

namespace {

using common::GetU16;
using common::GetU32;
using formats::AggGeneration;
using Bytes = std::vector<std::uint8_t>;

// The fixture palette parsed into an AggPalette; dereferencing assumes ParseAggPalette accepts it.
formats::AggPalette TestPalette() {
  return *formats::ParseAggPalette(fixtures::TestAggPalette());
}

Bytes Pattern(std::size_t n) {
  Bytes b(n);
  // Fills each byte with i*7+1 modulo 256, so neighbouring bytes differ and a shifted or reordered
  // row shows up.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return b;
}

TEST(AggPictureTest, HeadersRowsAndPaddingFollowTheWidth) {
  struct Case {
    std::uint16_t width, height;
    std::uint32_t stride;
  } cases[] = {{30, 10, 32}, {32, 3, 32}, {1, 2, 4}};
  for (const auto& c : cases) {
    const Bytes pixels = Pattern(std::size_t{c.width} * c.height);
    const auto bmp = formats::AggPictureToBmp(fixtures::AggPictureEntry(c.width, c.height, pixels),
                                              TestPalette());
    ASSERT_TRUE(bmp.ok()) << bmp.message;
    const Bytes& b = bmp.bytes;
    // 1078 is the 14-byte file header plus the 40-byte info header plus 256 four-byte palette
    // entries.
    ASSERT_EQ(b.size(), c.stride * c.height + 1078u) << c.width;
    EXPECT_EQ(b[0], 0x42);
    EXPECT_EQ(b[1], 0x4D);
    EXPECT_EQ(common::GetU32(&b[2]), c.stride * c.height + 1078u);
    EXPECT_EQ(common::GetU32(&b[6]), 0u);
    EXPECT_EQ(common::GetU32(&b[10]), 1078u);
    EXPECT_EQ(common::GetU32(&b[14]), 40u);
    EXPECT_EQ(common::GetU32(&b[18]), c.width);
    EXPECT_EQ(common::GetU32(&b[22]), c.height);
    EXPECT_EQ(common::GetU16(&b[26]), 1u);
    EXPECT_EQ(common::GetU16(&b[28]), 8u);
    EXPECT_EQ(common::GetU32(&b[30]), 0u);
    EXPECT_EQ(common::GetU32(&b[34]), 0u);  // image size
    EXPECT_EQ(common::GetU32(&b[38]), 65536u);
    EXPECT_EQ(common::GetU32(&b[42]), 65536u);
    EXPECT_EQ(common::GetU32(&b[46]), 256u);
    EXPECT_EQ(common::GetU32(&b[50]), 0u);
    // Stored row i is picture row height - 1 - i, then zero bytes up to the stride.
    for (std::uint32_t i = 0; i < c.height; ++i) {
      const std::uint8_t* row = &b[1078 + i * c.stride];
      // BMP rows run bottom-up; with height 3, stored row 0 is picture row 2.
      const std::uint8_t* want = &pixels[(c.height - 1 - i) * std::size_t{c.width}];
      EXPECT_EQ(Bytes(row, row + c.width), Bytes(want, want + c.width));
      EXPECT_EQ(Bytes(row + c.width, row + c.stride), Bytes(c.stride - c.width, 0));
    }
  }
}

TEST(AggPictureTest, PaletteLevelsAreTimesFourInBlueGreenRedOrder) {
  formats::AggPalette palette{};
  // Palette levels are 6-bit, and the BMP scales them by four: 63 becomes 252 and 1 becomes 4.
  palette[0] = 63;  // entry 0: red 63
  palette[3 * 1 + 1] = 1;
  palette[3 * 255 + 2] = 63;  // entry 255: blue 63
  const auto bmp = formats::AggPictureToBmp(fixtures::AggPictureEntry(1, 1, {0}), palette);
  ASSERT_TRUE(bmp.ok());
  // The palette starts at 54, right after both headers, with four bytes per entry in blue, green,
  // red, reserved order.
  const std::uint8_t* p = &bmp.bytes[54];
  EXPECT_EQ(Bytes(p, p + 4), (Bytes{0, 0, 252, 0}));
  EXPECT_EQ(Bytes(p + 4, p + 8), (Bytes{0, 4, 0, 0}));
  // Entry 255 starts at 54 + 255*4, which is offset 1020 from p.
  EXPECT_EQ(Bytes(p + 1020, p + 1024), (Bytes{252, 0, 0, 0}));
}

TEST(AggPictureTest, DamagedPicturesAreRefused) {
  struct Case {
    Bytes entry;
    const char* message;
  } cases[] = {
      {Bytes{0, 0, 1, 0, 1}, formats::kAggPictureShort},
      {fixtures::AggPictureEntry(3, 3, Bytes(8, 1)), formats::kAggPicturePixelsPastEnd},
      {fixtures::AggPictureEntry(65535, 65535, Bytes(100, 1)), formats::kAggPicturePixelsPastEnd},
  };
  for (const auto& c : cases) {
    const auto bmp = formats::AggPictureToBmp(c.entry, TestPalette());
    EXPECT_EQ(bmp.message, c.message);
    EXPECT_TRUE(bmp.bytes.empty());
  }
  // A picture without rows or columns is an empty BMP, not an error.
  const auto empty = formats::AggPictureToBmp(fixtures::AggPictureEntry(0, 7, {}), TestPalette());
  ASSERT_TRUE(empty.ok());
  // Width 0 makes every row empty, so only the headers and palette remain.
  EXPECT_EQ(empty.bytes.size(), 1078u);
}

TEST(AggSoundTest, HeaderFollowsTheGeneration) {
  const auto two = formats::AggSoundWavHeader(1000, AggGeneration::kHMMII);
  const Bytes want = {'R',  'I',  'F', 'F', 0x1A, 0x04, 0,    0,    'W', 'A', 'V', 'E',
                      'f',  'm',  't', ' ', 18,   0,    0,    0,    1,   0,   1,   0,
                      0x22, 0x56, 0,   0,   0x22, 0x56, 0,    0,    1,   0,   8,   0,
                      0,    0,    'f', 'a', 'c',  't',  4,    0,    0,   0,   0,   0,
                      0,    0,    'd', 'a', 't',  'a',  0xE8, 0x03, 0,   0};
  // The generation II header is compared byte for byte as a whole.
  EXPECT_EQ(Bytes(two.begin(), two.end()), want);

  const auto one = formats::AggSoundWavHeader(6, AggGeneration::kHMMI);
  // The header is 58 bytes, so the RIFF size at offset 4 is the data length plus 50: 6 gives 56.
  EXPECT_EQ(common::GetU32(&one[4]), 56u);
  EXPECT_EQ(common::GetU32(&one[24]), 16000u);
  EXPECT_EQ(common::GetU32(&one[28]), 32000u);
  EXPECT_EQ(common::GetU16(&one[32]), 2u);
  EXPECT_EQ(common::GetU16(&one[34]), 16u);
  // The data chunk length at 54 counts only the sample bytes that follow the header.
  EXPECT_EQ(common::GetU32(&one[54]), 6u);
}

class AggFileTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;
  formats::AggPalettes palettes;

  std::filesystem::path Open(const std::vector<fixtures::AggFixtureEntry>& entries) {
    auto p = dir / "test.agg";
    fixtures::WriteFile(p, fixtures::BuildAgg(entries));
    EXPECT_TRUE(formats::Opens(archive, view, p, {}));
    EXPECT_EQ(archive.kind, formats::ArchiveKind::akAggHMMI);
    return p;
  }
};

TEST_F(AggFileTest, SoundsAreCopiedWholeThroughTheBufferAndOverwriteOldFiles) {
  // One byte more than kCopyChunk, so the copy needs a second pass through the buffer.
  const Bytes big = Pattern(formats::kCopyChunk + 1);
  auto p = Open({{"big.82m", big}, {"small.82m", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}});
  const auto wav = dir / "big.wav";
  // A stale file under the target name checks that saving replaces it rather than appending to it.
  fixtures::WriteFile(wav, {'o', 'l', 'd'});
  std::string error;
  ASSERT_TRUE(formats::SaveAGGSND(archive, p, wav, 0, &error)) << error;
  const Bytes written = fixtures::ReadFile(wav);
  ASSERT_EQ(written.size(), 58 + big.size());
  // big.size() + 50 follows the same RIFF size rule as the header test.
  EXPECT_EQ(common::GetU32(&written[4]), big.size() + 50);
  EXPECT_TRUE(std::equal(big.begin(), big.end(), written.begin() + 58));

  ASSERT_TRUE(formats::SaveAGGSND(archive, p, dir / "small.wav", 1));
  // Ten sample bytes after the 58-byte header give 68.
  EXPECT_EQ(fixtures::ReadFile(dir / "small.wav").size(), 68u);
}

// A sound the archive holds only in part (cut short after opening) is written with the
// samples that are there, under a header that counts them; a missing archive writes nothing.
TEST_F(AggFileTest, EntriesCutShortWriteWhatIsThere) {
  auto p =
      Open({{"pic.bmp", fixtures::AggPictureEntry(2, 2, {1, 2, 3, 4})}, {"s.82m", Pattern(50)}});
  palettes.hmmi = TestPalette();
  Bytes file = fixtures::ReadFile(p);
  // Keeps only the first 10 of the sound's 50 bytes while the table opened earlier still lists 50.
  file.resize(archive.table[1].offset + 10);
  fixtures::WriteFile(p, file);
  std::string error;
  ASSERT_TRUE(formats::SaveAGGSND(archive, p, dir / "s.wav", 1, &error)) << error;
  const Bytes wav = fixtures::ReadFile(dir / "s.wav");
  ASSERT_EQ(wav.size(), 58u + 10);
  // The header counts the 10 bytes actually written, 10 + 50 = 60, not the 50 in the table.
  EXPECT_EQ(common::GetU32(&wav[4]), 60u);
  EXPECT_EQ(common::GetU32(&wav[54]), 10u);
  const Bytes samples = Pattern(50);
  EXPECT_EQ(Bytes(wav.begin() + 58, wav.end()), Bytes(samples.begin(), samples.begin() + 10));
  // The picture is still whole and converts.
  EXPECT_TRUE(formats::AGGConvertBMP(archive, p, dir / "pic.bmp", 0, palettes).ok());

  // With the archive file gone, both calls fail with kAggEntryUnreadable.
  std::filesystem::remove(p);
  EXPECT_EQ(formats::AGGConvertBMP(archive, p, dir / "gone.bmp", 0, palettes).message,
            formats::kAggEntryUnreadable);
  EXPECT_FALSE(formats::SaveAGGSND(archive, p, dir / "gone.wav", 1, &error));
  EXPECT_EQ(error, formats::kAggEntryUnreadable);
  std::size_t files = 0;
  // test.agg was removed, so only the two earlier outputs should remain.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2u);  // s.wav and pic.bmp: nothing for the missing archive, no work files
}

TEST_F(AggFileTest, ConversionsNeedAnAggRecordAndAPalette) {
  auto p = Open({{"pic.bmp", fixtures::AggPictureEntry(1, 1, {5})}});
  // An empty AggPalettes has no palette for any generation.
  EXPECT_EQ(formats::AGGConvertBMP(archive, p, dir / "a.bmp", 0, palettes).message,
            formats::kAggNoPalette);
  palettes.hmmii = TestPalette();  // the other generation's palette does not do
  EXPECT_EQ(formats::AGGConvertBMP(archive, p, dir / "a.bmp", 0, palettes).message,
            formats::kAggNoPalette);
  palettes.hmmi = TestPalette();
  // The archive holds a single entry, so record 1 is out of range, as is record 7 below.
  EXPECT_EQ(formats::AGGConvertBMP(archive, p, dir / "a.bmp", 1, palettes).message,
            formats::kAggNoSuchRecord);
  std::string error;
  EXPECT_FALSE(formats::SaveAGGSND(archive, p, dir / "a.wav", 7, &error));
  EXPECT_EQ(error, formats::kAggNoSuchRecord);
  // None of the failed conversions left a partial a.bmp behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "a.bmp"));

  archive.kind = formats::ArchiveKind::akSND;
  EXPECT_EQ(formats::AGGConvertBMP(archive, p, dir / "a.bmp", 0, palettes).message,
            formats::kAggNotAggArchive);
  archive.kind = formats::ArchiveKind::akAggHMMI;
  const auto done = formats::AGGConvertBMP(archive, p, dir / "a.bmp", 0, palettes);
  ASSERT_TRUE(done.ok()) << done.message;
  // A 1 by 1 picture pads its single row to 4 bytes.
  EXPECT_EQ(fixtures::ReadFile(dir / "a.bmp").size(), 1078u + 4);
}

}  // namespace
