#include "formats/agg/agg_opening.h"

#include <gtest/gtest.h>

#include "agg_fixture.h"
#include "archive_test_base.h"
#include "fake_view.h"
#include "formats/agg/agg_picture.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "support/lod_fixture.h"

namespace {

using formats::ArchiveKind;
using Bytes = std::vector<std::uint8_t>;

class AggOpeningTest : public fixtures::ArchiveTest<> {};

TEST_F(AggOpeningTest, GenerationOneListsNamesAndCallsTheWindowInOrder) {
  auto p = Write(
      "Heroes.Agg",
      fixtures::BuildAgg({{"view.bmp", {1, 2, 3}}, {"abcdefghijk.icn", {4}}, {"boom.82m", {}}}));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  EXPECT_EQ(archive.kind, ArchiveKind::akAggHMMI);
  EXPECT_EQ(archive.path, p);
  EXPECT_EQ(Names(), (std::vector<std::string>{"VIEW.BMP", "ABCDEFGHIJK.ICN", "BOOM.82M"}));
  EXPECT_EQ(archive.table[0].offset, 2u + 3 * 14);
  EXPECT_EQ(archive.table[0].size, 3u);
  EXPECT_EQ(archive.table[1].offset, 2u + 3 * 14 + 3);
  EXPECT_EQ(archive.table[1].packed_size, 1u);
  EXPECT_EQ(archive.table[2].size, 0u);
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "ClearTree", "SetTreeVisible:0", "SetFilterVisible:1", "Cbchanger",
                            "AGGRefresh", "SetFileMask:5", "SetStatusText:0:Count of Files: 3",
                            "SetStatusText:3:Resource File Name: Heroes.Agg"}));
}

TEST_F(AggOpeningTest, GenerationTwoUsesTwelveByteEntries) {
  fixtures::AggFixtureOptions options;
  options.hmmii = true;
  options.data_start = 0x0400;  // bytes 4 to 7 then read 0x0400xxxx: generation II
  auto p = Write("heroes2.agg", fixtures::BuildAgg({{"a.til", {1, 2}}, {"b.82m", {3}}}, options));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  EXPECT_EQ(archive.kind, ArchiveKind::akAggHMMII);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.TIL", "B.82M"}));
  EXPECT_EQ(archive.table[0].offset, 0x400u);
  EXPECT_EQ(archive.table[1].offset, 0x402u);
  EXPECT_EQ(archive.table[1].size, 1u);
  EXPECT_EQ(view.calls[5], "SetFileMask:6");
}

TEST_F(AggOpeningTest, GenerationEdgeCasesOpen) {
  // A generation I file whose first entry starts at 4 + count x 14.
  auto first = fixtures::BuildAgg({{"a.bmp", {7}, 4 + 2 * 14}, {"b.bmp", {8}, 4 + 2 * 14}},
                                  {.data_start = 4 + 2 * 14});
  ASSERT_TRUE(formats::Opens(archive, view, Write("one.agg", first), {}));
  EXPECT_EQ(archive.kind, ArchiveKind::akAggHMMI);
  EXPECT_EQ(archive.table[1].offset, 4u + 2 * 14);

  // Bytes 4 to 7 reading 0x80000000 (negative): generation I, here with nothing listed.
  Bytes negative = {0, 0, 0, 0, 0, 0, 0, 0x80};
  ASSERT_TRUE(formats::Opens(archive, view, Write("neg.agg", negative), {}));
  EXPECT_EQ(archive.kind, ArchiveKind::akAggHMMI);
  EXPECT_EQ(archive.FileCount(), 0u);

  // Count 0 lists nothing and reads no names.
  for (std::size_t size : {8, 40}) {
    ASSERT_TRUE(formats::Opens(archive, view, Write("empty.agg", Bytes(size, 0)), {})) << size;
    EXPECT_EQ(archive.FileCount(), 0u);
    EXPECT_EQ(view.calls.back(), "SetStatusText:3:Resource File Name: empty.agg");
  }
}

// Valid archives of either generation open as their own generation whatever the count:
// among them every generation II archive of up to 21 entries, and those from 2731 to 5461,
// whose value at offset 4 alone reads as generation I. The data need not follow the table
// at once nor be in table order.
TEST_F(AggOpeningTest, EveryCountOpensAsItsOwnGeneration) {
  enum class Layout { kInOrder, kReversed, kGapAfterTable };
  struct Case {
    std::uint32_t count;
    Layout layout;
  };
  std::vector<Case> cases;
  for (const Layout layout : {Layout::kInOrder, Layout::kReversed, Layout::kGapAfterTable})
    for (std::uint32_t n = 1; n <= 30; ++n) cases.push_back({n, layout});
  for (std::uint32_t n : {2730u, 2731u, 4000u, 5461u, 5462u, 8000u, formats::kFileTableCapacity})
    cases.push_back({n, Layout::kInOrder});
  for (const bool hmmii : {false, true}) {
    for (const Case& c : cases) {
      const std::uint32_t n = c.count;
      SCOPED_TRACE(std::string(hmmii ? "II, " : "I, ") + std::to_string(n) + " entries, layout " +
                   std::to_string(static_cast<int>(c.layout)));
      std::vector<fixtures::AggFixtureEntry> entries;
      for (std::uint32_t i = 0; i < n; ++i)
        entries.push_back(
            {"e" + std::to_string(i) + ".bin", Bytes(i % 3, static_cast<std::uint8_t>(i))});
      const std::uint32_t table_end = 2 + n * (hmmii ? 12 : 14);
      const std::uint32_t data_start = c.layout == Layout::kGapAfterTable ? table_end + 4 : 0;
      ASSERT_TRUE(formats::Opens(
          archive, view,
          Write("all.agg",
                fixtures::BuildAgg(entries, {.hmmii = hmmii,
                                             .data_start = data_start,
                                             .reverse_data = c.layout == Layout::kReversed})),
          {}));
      EXPECT_EQ(archive.kind, hmmii ? ArchiveKind::akAggHMMII : ArchiveKind::akAggHMMI);
      ASSERT_EQ(archive.FileCount(), n);
      // Where each entry's data went: one after the other, in table order or reversed.
      std::vector<std::uint32_t> offsets(n);
      std::uint32_t offset = std::max(table_end, data_start);
      for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t i = c.layout == Layout::kReversed ? n - 1 - k : k;
        offsets[i] = offset;
        offset += i % 3;
      }
      for (std::uint32_t i = 0; i < n; ++i) {
        const formats::FileRecord& r = archive.table[i];
        ASSERT_EQ(r.name, "E" + std::to_string(i) + ".BIN");
        ASSERT_EQ(r.offset, offsets[i]) << i;
        ASSERT_EQ(r.size, i % 3) << i;
      }
    }
  }
}

TEST_F(AggOpeningTest, ExtensionIsMatchedWithoutRegardToCase) {
  const Bytes bytes = fixtures::BuildAgg({{"x.bmp", {1}}});
  for (const char* file : {"a.agg", "b.Agg", "c.AGG"}) {
    EXPECT_TRUE(formats::Opens(archive, view, Write(file, bytes), {})) << file;
    EXPECT_EQ(archive.kind, ArchiveKind::akAggHMMI);
  }
  view.calls.clear();
  EXPECT_FALSE(formats::Opens(archive, view, Write("d.ag", bytes), {}));
  EXPECT_TRUE(view.calls.empty());
  EXPECT_EQ(archive.path, dir / "c.AGG");
}

// A hostile directory is refused with a message, and the archive open before stays open.
TEST_F(AggOpeningTest, DamagedArchivesAreRefusedAndThePreviousArchiveStays) {
  auto good = Write("good.agg", fixtures::BuildAgg({{"keep.bmp", {1}}}));
  ASSERT_TRUE(formats::Opens(archive, view, good, {}));

  Bytes too_many = fixtures::BuildAgg({}, {.count = 20001});
  too_many.resize(2 + 20001 * 29, 0);  // the file could hold them: the table cannot
  // Three entries: the 44 bytes hold the table but not the 45 bytes of names.
  Bytes short_names(44, 0);
  short_names[0] = 3;
  struct Case {
    std::string file;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"one_byte.agg", Bytes{1}, formats::kAggReadError},
      // Too short for the value at offset 4 that tells the generation, even with count 0.
      {"no_probe.agg", Bytes(7, 0), formats::kAggReadError},
      {"many.agg", too_many, formats::kAggTooManyFiles},
      {"short_table.agg", fixtures::BuildAgg({}, {.count = 3, .data_start = 20}),
       formats::kAggShortDirectory},
      // The table fits but the names the count announces do not.
      {"short_names.agg", short_names, formats::kAggShortDirectory},
  };
  for (const auto& c : cases)
    ExpectRefusedKeeping(Write(c.file, c.bytes), c.message, good, ArchiveKind::akAggHMMI,
                         "KEEP.BMP");
}

TEST_F(AggOpeningTest, TableLimitItselfOpens) {
  std::vector<fixtures::AggFixtureEntry> entries(formats::kFileTableCapacity, {"s.82m", {}});
  ASSERT_TRUE(formats::Opens(archive, view, Write("full.agg", fixtures::BuildAgg(entries)), {}));
  EXPECT_EQ(archive.FileCount(), formats::kFileTableCapacity);
}

// Every row kind of an AGG archive, end to end: pictures through the palette of the
// archive's generation, sounds as WAV, anything else unchanged; rows that cannot be written
// are reported while the others go on.
TEST_F(AggOpeningTest, ExtractionRowsWriteBmpWavAndUnchangedBytes) {
  const Bytes pixels = {1, 2, 3, 4, 5, 6};
  const Bytes sound = {9, 8, 7, 6};
  const Bytes table = {'t', 'x', 't'};
  fixtures::AggFixtureOptions options;
  options.hmmii = true;
  options.data_start = 0x1000;
  auto p =
      Write("h2.agg", fixtures::BuildAgg({{"view.bmp", fixtures::AggPictureEntry(3, 2, pixels)},
                                          {"boom.82m", sound},
                                          {"text.txt", table},
                                          {"broken.bkg", fixtures::AggPictureEntry(9, 9, {})},
                                          {"../up.82m", sound}},
                                         options));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  ASSERT_EQ(archive.kind, ArchiveKind::akAggHMMII);

  formats::AggPalettes palettes;
  palettes.hmmii = *formats::ParseAggPalette(fixtures::TestAggPalette());
  const formats::ExtractRow rows[] = {{0, formats::kTypePicture},
                                      {1, formats::kTypeSound},
                                      {2, 0},
                                      {3, formats::kTypePicture},
                                      {4, formats::kTypeSound}};
  const auto out = dir / "out";
  auto report = formats::ExtractRows(archive, rows, out, palettes);
  EXPECT_EQ(report.written, 3u);
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_EQ(report.failures[0].name, "BROKEN.BKG");
  EXPECT_EQ(report.failures[0].reason, formats::kAggPicturePixelsPastEnd);
  EXPECT_EQ(report.failures[1].name, "../UP.82M");

  const Bytes bmp = fixtures::ReadFile(out / "VIEW.bmp");
  ASSERT_EQ(bmp.size(), 1078u + 4 * 2);
  EXPECT_EQ(Bytes(bmp.begin() + 1078, bmp.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
  const Bytes wav = fixtures::ReadFile(out / "BOOM.wav");
  ASSERT_EQ(wav.size(), 58u + 4);
  EXPECT_EQ(common::GetU32(wav.data() + 24), 22050u);
  EXPECT_EQ(Bytes(wav.begin() + 58, wav.end()), sound);
  EXPECT_EQ(fixtures::ReadFile(out / "TEXT.TXT"), table);
  std::size_t files = 0;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    files += e.is_regular_file();
  EXPECT_EQ(files, 4u);  // the archive and the three outputs, no work files

  // Without a palette for the generation, pictures are refused and nothing is written.
  const formats::ExtractRow picture[] = {{0, formats::kTypePicture}};
  report = formats::ExtractRows(archive, picture, dir / "bare", {});
  EXPECT_EQ(report.written, 0u);
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].reason, formats::kAggNoPalette);
  EXPECT_FALSE(std::filesystem::exists(dir / "bare" / "VIEW.bmp"));
}

}  // namespace
