/*
 * Opens SND and VID archives built by the fixture through the generic opener. The tests check the
 * kind, path, names, offsets and sizes, and the order of calls made on the recording view. They
 * also check byte-for-byte extraction and the refusal of damaged directories while the earlier
 * archive stays open. Each test reuses one archive and view, so a later open replaces what an
 * earlier one read.
 */
#include "formats/snd_vid/snd_vid_opening.h"

#include <gtest/gtest.h>

#include "archive_test_base.h"
#include "fake_view.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "snd_vid_fixture.h"
#include "support/lod_fixture.h"

namespace {

using formats::ArchiveKind;
using Bytes = std::vector<std::uint8_t>;

class SndVidOpeningTest : public fixtures::ArchiveTest<> {};

TEST_F(SndVidOpeningTest, SndListsNamesSizesAndCallsTheWindowInOrder) {
  auto p = Write("Sounds.Snd", fixtures::BuildSnd({{std::string("boom\0wav", 8), {1, 2, 3}},
                                                   {std::string("Door\0wavXY", 10), {4}}}));
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  EXPECT_EQ(archive.kind, ArchiveKind::akSND);
  EXPECT_EQ(archive.path, p);
  EXPECT_EQ(Names(), (std::vector<std::string>{"BOOM.WAV", "DOOR.WAV"}));
  // Data follows the table, so the first entry sits at 4 + 2 * 48 = 100; SND sizes come from the
  // entry's own size field.
  EXPECT_EQ(archive.table[0].offset, 4u + 2 * 48);
  EXPECT_EQ(archive.table[1].size, 1u);
  EXPECT_EQ(archive.table[1].packed_size, 1u);
  // The expected order of view calls is exact; the SND mask value 4 differs from VID's 3, checked
  // further down.
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "ClearTree", "SetTreeVisible:0", "SetFilterVisible:1", "Cbchanger",
                            "LodRefresh", "SetFileMask:4", "SetStatusText:0:Count of Files: 2",
                            "SetStatusText:3:Resource File Name: Sounds.Snd"}));
}

// VID entries have no size field, so each size runs to the next offset and the last one runs to
// the file's end. Here the count and one 44-byte entry put the data at 48, and 1048 - 48 = 1000.
TEST_F(SndVidOpeningTest, VidSizesRunToTheNextOffsetAndTheEndOfTheFile) {
  // One entry at 48 in a file of 1048 bytes.
  auto one = Write("one.vid", fixtures::BuildVid({{"clip.bik", Bytes(1000, 7)}}));
  ASSERT_EQ(fixtures::ReadFile(one).size(), 1048u);
  ASSERT_TRUE(formats::Opens(archive, view, one, {}));
  EXPECT_EQ(archive.kind, ArchiveKind::akVID);
  ASSERT_EQ(archive.FileCount(), 1u);
  EXPECT_EQ(archive.table[0].offset, 48u);
  EXPECT_EQ(archive.table[0].size, 1000u);
  EXPECT_EQ(archive.table[0].packed_size, 1000u);
  EXPECT_EQ(view.calls.back(), "SetStatusText:3:Resource File Name: one.vid");
  EXPECT_EQ(view.calls[5], "SetFileMask:3");

  auto three = Write("three.VID", fixtures::BuildVid({{"a.bik", Bytes(5, 1)},
                                                      {"ABCDEFGHIJKLMNOPQRST", Bytes(0)},
                                                      {"c.smk", Bytes(9, 3)}}));
  ASSERT_TRUE(formats::Opens(archive, view, three, {}));
  // VID names are cut to 16 letters: the 20-letter name keeps "ABCDEFGHIJKLMNOP".
  EXPECT_EQ(Names(), (std::vector<std::string>{"A.BIK", "ABCDEFGHIJKLMNOP", "C.SMK"}));
  EXPECT_EQ(archive.table[0].size, 5u);
  EXPECT_EQ(archive.table[1].size, 0u);  // equal offsets: an empty entry
  EXPECT_EQ(archive.table[2].size, 9u);
}

// Files of 0, 3 or 4 zero bytes open empty and with no message, including the 3-byte file, which
// cannot hold a whole count.
TEST_F(SndVidOpeningTest, EmptyAndTinyFilesOpenWithNoEntries) {
  for (const char* file : {"new.snd", "new.vid"}) {
    for (std::size_t size : {0, 3, 4}) {
      auto p = Write(file, Bytes(size, 0));
      view.messages.clear();
      EXPECT_TRUE(formats::Opens(archive, view, p, {})) << file << " " << size;
      EXPECT_EQ(archive.FileCount(), 0u);
      EXPECT_TRUE(view.messages.empty());
    }
  }
}

TEST_F(SndVidOpeningTest, ExtractionCopiesEntriesByteForByte) {
  // One byte over a copy chunk makes extraction copy more than one block; the i * 31 pattern shows
  // misplaced bytes.
  Bytes big(formats::kCopyChunk + 1);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31);
  for (const char* file : {"x.snd", "x.vid"}) {
    const std::vector<fixtures::SndVidFixtureEntry> entries = {
        {std::string("one\0wav", 7), {9, 8, 7}}, {std::string("two\0wav", 7), big}};
    auto p =
        Write(file, file[2] == 's' ? fixtures::BuildSnd(entries) : fixtures::BuildVid(entries));
    ASSERT_TRUE(formats::Opens(archive, view, p, {}));
    const formats::ExtractRow rows[] = {{0, 5}, {1, 5}};
    auto report = formats::ExtractRows(archive, rows, dir / "out", {});
    EXPECT_EQ(report.written, 2u) << file;
    EXPECT_EQ(fixtures::ReadFile(dir / "out" / archive.table[0].name), (Bytes{9, 8, 7}));
    EXPECT_EQ(fixtures::ReadFile(dir / "out" / archive.table[1].name), big);
  }
}

// A hostile directory is refused with a message, and the archive open before stays open.
TEST_F(SndVidOpeningTest, DamagedArchivesAreRefusedAndThePreviousArchiveStays) {
  auto good = Write("good.snd", fixtures::BuildSnd({{std::string("keep\0wav", 8), {1}}}));
  ASSERT_TRUE(formats::Opens(archive, view, good, {}));

  // The padding means the file is long enough for every entry, so only the count limit can refuse
  // it.
  Bytes too_many = fixtures::BuildSnd({}, 20001);
  too_many.resize(4 + 20001 * 48, 0);  // the file could hold them: the table cannot
  // The count says 2 but the file has 4 + 44 + 2 = 50 bytes, fewer than the 4 + 2 * 44 = 92 a
  // two-entry table needs.
  Bytes lying_count = fixtures::BuildVid({{"a.bik", {1, 2}}}, 2);
  // A count of 0xFFFFFFFF is refused as too many, not as a short directory.
  Bytes huge_count = fixtures::BuildSnd({}, 0xFFFFFFFFu);
  struct Case {
    std::string file;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"many.snd", too_many, formats::kSndVidTooManyFiles},
      {"lying.vid", lying_count, formats::kSndVidShortDirectory},
      {"huge.snd", huge_count, formats::kSndVidTooManyFiles},
      {"short.snd", fixtures::BuildSnd({{"a", {1, 2}}}, 3), formats::kSndVidShortDirectory},
      {"back.vid", fixtures::BuildVid({{"a", {1, 2}, 50}, {"b", {3}, 49}}),
       formats::kVidOffsetsOutOfOrder},
  };
  // Each damaged archive must be refused with its message while good.snd stays open with its
  // single entry KEEP.WAV. The last case is refused because its offsets fall from 50 to 49.
  for (const auto& c : cases)
    ExpectRefusedKeeping(Write(c.file, c.bytes), c.message, good, ArchiveKind::akSND, "KEEP.WAV");
}

// The capacity itself is accepted: as many entries as the table holds, each with empty data.
TEST_F(SndVidOpeningTest, TableLimitItselfOpens) {
  std::vector<fixtures::SndVidFixtureEntry> entries(formats::kFileTableCapacity,
                                                    {std::string("s\0wav", 5), {}});
  ASSERT_TRUE(formats::Opens(archive, view, Write("full.snd", fixtures::BuildSnd(entries)), {}));
  EXPECT_EQ(archive.FileCount(), formats::kFileTableCapacity);
}

}  // namespace
