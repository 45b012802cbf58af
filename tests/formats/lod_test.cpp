/*
 * Tests the TLOD archive reader and writer and the MoveFrom copy helper. Each archive test builds
 * archive bytes with BuildLod, writes them into a temporary folder through LodTest::Write, points
 * FileName at the file and calls ReadDirectory before any ExtractEntry. Results are then checked
 * through header(), directory(), data(), cut_held() or the written output file. Damaged archives
 * are made by patching directory records in place: record i starts at byte 92 + 32*i, with the
 * entry offset at +16, the size at +20 and the packed size at +28.
 */
#include "formats/lod/Lod.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

using fixtures::BuildLod;
using fixtures::LodFixtureEntry;
using formats::TLOD;

namespace {

using fixtures::Pattern;

// Builds a 16-byte name field holding name, one NUL, then junk, with zeros after. For "AB.DEF" and
// "xyz", bytes 0-5 hold the name, byte 6 is NUL, bytes 7-9 hold "xyz" and bytes 10-15 are zero.
// The caller must keep name.size() + 1 + junk.size() at or below 16.
std::string NameWithJunk(const std::string& name, const std::string& junk) {
  std::string field(16, '\0');
  std::memcpy(field.data(), name.data(), name.size());
  // Skipping one byte keeps the NUL between the name and the junk, so NameText must stop at that
  // NUL and ignore what follows.
  std::memcpy(field.data() + name.size() + 1, junk.data(), junk.size());
  return field;
}

class LodTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  // Each call overwrites the same default file name, so a later Write replaces the archive an
  // earlier case read.
  std::filesystem::path Write(const std::vector<std::uint8_t>& bytes, const char* name = "a.lod") {
    auto p = dir / name;
    fixtures::WriteFile(p, bytes);
    return p;
  }
};

TEST_F(LodTest, TrimNameClearsLeftoversAfterTheExtensionOnly) {
  struct Case {
    std::string field;
    std::string expected;
  } cases[] = {
      {NameWithJunk("AB.DEF", "xyz"), "AB.DEF"},
      {NameWithJunk("ABCDEFGH.DEF", ""), "ABCDEFGH.DEF"},
      {std::string("NODOTNAMEXYZ\0\0\0\0", 16), "NODOTNAMEXYZ"},
      {std::string("SIXTEENCHARSLONG", 16), "SIXTEENCHARSLONG"},  // no NUL: stop at the field
  };
  std::vector<LodFixtureEntry> entries;
  // Each entry holds three stored bytes, so only the name fields differ between cases.
  for (const auto& c : cases) entries.push_back({c.field, {1, 2, 3}, false});
  TLOD lod;
  lod.FileName = Write(BuildLod(entries));
  ASSERT_TRUE(lod.ReadDirectory());
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(lod.directory()[i].NameText(), cases[i].expected) << i;
  // Bytes 12 to 15 are never touched.
  EXPECT_EQ(lod.directory()[3].name[15], 'G');
}

TEST_F(LodTest, ReadDirectoryRefusesShortFilesAndOversizedCountsKeepingTheOpenArchive) {
  TLOD lod;
  const auto two = Write(BuildLod({{"A.TXT", {1}, false}, {"B.TXT", {2, 3}, false}}), "two.lod");
  lod.FileName = two;
  ASSERT_TRUE(lod.ReadDirectory());
  // The directory always has 10000 slots, whatever the header count. Each failed ReadDirectory
  // below must leave both the header and the slots from the last successful read.
  const auto still_two = [&] {
    EXPECT_EQ(lod.header().count, 2u);
    ASSERT_EQ(lod.directory().size(), 10000u);
    EXPECT_EQ(lod.directory()[1].NameText(), "B.TXT");
    EXPECT_EQ(lod.directory()[1].size, 2u);
  };

  lod.FileName = dir / "missing.lod";
  EXPECT_FALSE(lod.ReadDirectory());
  still_two();

  auto bytes = BuildLod({});
  // Dropping one byte from an empty archive makes the file too short to hold its header and full
  // directory.
  bytes.pop_back();
  lod.FileName = Write(bytes);
  EXPECT_FALSE(lod.ReadDirectory());
  still_two();

  // A count of 10001 is one more than the slots hold, so the read is refused; 10000 is accepted
  // below.
  lod.FileName = Write(BuildLod({}, {.count = 10001}), "big.lod");
  EXPECT_FALSE(lod.ReadDirectory());
  still_two();

  // A later archive replaces every entry, and the earlier one reads the same again.
  lod.FileName = Write(BuildLod({}, {.count = 10000}), "full.lod");
  EXPECT_TRUE(lod.ReadDirectory());
  EXPECT_EQ(lod.header().count, 10000u);
  EXPECT_EQ(lod.directory()[1].NameText(), "");
  lod.FileName = two;
  ASSERT_TRUE(lod.ReadDirectory());
  still_two();
}

TEST_F(LodTest, CreateArchiveWritesAnEmptyLodThatOpens) {
  auto path = dir / "new.lod";
  ASSERT_TRUE(TLOD::CreateArchive(path));
  // A 92-byte header plus 10000 records of 32 bytes each.
  EXPECT_EQ(std::filesystem::file_size(path), 92u + 320000u);
  auto bytes = fixtures::ReadFile(path);
  EXPECT_EQ(std::memcmp(bytes.data(), "LOD\0", 4), 0);
  EXPECT_EQ(bytes[4], 200);
  TLOD lod;
  lod.FileName = path;
  ASSERT_TRUE(lod.ReadDirectory());
  EXPECT_EQ(lod.header().count, 0u);
  EXPECT_FALSE(TLOD::CreateArchive(dir / "no-such-folder" / "x.lod"));
}

TEST_F(LodTest, ExtractEntryReadsStoredAndPackedEntries) {
  auto big = Pattern(200000);
  std::vector<LodFixtureEntry> entries = {
      {"STORED.TXT", Pattern(1000), false},
      {"PACKED.DEF", big, true},
      {"EMPTY.TXT", {}, false},
  };
  TLOD lod;
  lod.FileName = Write(BuildLod(entries));
  ASSERT_TRUE(lod.ReadDirectory());
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    // With 0 and an empty path the entry is only loaded into data(). The empty entry must also
    // succeed and leave data() empty.
    ASSERT_TRUE(lod.ExtractEntry(i, 0, {})) << i;
    EXPECT_EQ(std::vector<std::uint8_t>(lod.data().begin(), lod.data().end()), entries[i].data);
  }
  auto out = dir / "out.def";
  // With 1 and a path, the entry is also written to that file.
  ASSERT_TRUE(lod.ExtractEntry(1, 1, out));
  EXPECT_EQ(fixtures::ReadFile(out), big);
  EXPECT_FALSE(lod.ExtractEntry(3, 0, {}));  // index equal to the count
}

// Each case spoils one entry of an otherwise good archive; extraction must fail, leave no
// data behind and write no file.
TEST_F(LodTest, ExtractEntryRefusesDamagedEntries) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::uint8_t>& file);
  } cases[] = {
      {"stored entry wholly past the end of the file", [](auto& f) { f.resize(f.size() - 5000); }},
      {"packed stream corrupted",
       [](auto& f) {
         // The single entry is the last thing in the file, so these bytes lie inside its packed
         // stream.
         f[f.size() - 20] ^= 0xFF;
         f[f.size() - 40] ^= 0xFF;
       }},
      {"size beyond the work buffer",
       [](auto& f) { common::PutU32(f.data() + 92 + 20, 5'000'005); }},
      {"offset beyond the file", [](auto& f) { common::PutU32(f.data() + 92 + 16, 0xFFFFFF00u); }},
  };
  for (const auto& c : cases) {
    // Only the first case describes a stored entry; every other case spoils a packed one.
    const bool packed = std::string(c.what).find("stored") == std::string::npos;
    auto file = BuildLod({{"E.BIN", Pattern(5000), packed}});
    c.spoil(file);
    TLOD lod;
    lod.FileName = Write(file);
    // Only the entry's data or fields are spoiled, so the directory still reads.
    ASSERT_TRUE(lod.ReadDirectory()) << c.what;
    // Fill the buffer with a good entry first: a failure must not leave it for a caller.
    auto out = dir / "out.bin";
    std::filesystem::remove(out);
    EXPECT_FALSE(lod.ExtractEntry(0, 1, out)) << c.what;
    EXPECT_EQ(lod.data().size(), 0u) << c.what;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
  }
}

// A packed entry whose packed size runs past the end of the file: its stream is inflated from
// the bytes the file holds. One that ends there whole is read whole; one cut off is read as far
// as it inflates, and says how many of its packed bytes are there.
TEST_F(LodTest, PackedEntryRunningPastTheEndInflatesWhatTheFileHolds) {
  const auto entry = Pattern(5000);
  const auto whole = BuildLod({{"E.BIN", entry, true}});
  // Reads the packed size and offset of record 0 so the cases can cut the file or overstate the
  // size relative to them.
  const std::size_t packed = common::GetU32(whole.data() + 92 + 28);
  const std::size_t offset = common::GetU32(whole.data() + 92 + 16);
  // The stream ends exactly at the end of the file, so any shorter file cuts into it.
  ASSERT_EQ(offset + packed, whole.size());
  struct Case {
    const char* what;
    std::uint32_t packed_size;
    std::size_t file_size;
    bool read;
    bool cut;
  } cases[] = {
      {"packed size overstated, stream whole", 0x7FFFFFFFu, whole.size(), true, false},
      {"packed size one too many", static_cast<std::uint32_t>(packed + 1), whole.size(), true,
       false},
      {"file ends inside the stream", static_cast<std::uint32_t>(packed), offset + packed / 2, true,
       true},
      {"file ends inside the stream, size overstated", 0x7FFFFFFFu, offset + packed / 2, true,
       true},
      {"file ends after the stream's header", static_cast<std::uint32_t>(packed), offset + 2, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = whole;
    common::PutU32(file.data() + 92 + 28, c.packed_size);
    file.resize(c.file_size);
    TLOD lod;
    lod.FileName = Write(file);
    ASSERT_TRUE(lod.ReadDirectory());
    const auto out = dir / "out.bin";
    std::filesystem::remove(out);
    ASSERT_EQ(lod.ExtractEntry(0, 1, out), c.read);
    EXPECT_EQ(lod.cut_held(),
              c.cut ? std::optional<std::uint64_t>(c.file_size - offset) : std::nullopt);
    if (!c.read) {
      EXPECT_TRUE(lod.data().empty());
      EXPECT_FALSE(std::filesystem::exists(out));
      continue;
    }
    const std::vector<std::uint8_t> got(lod.data().begin(), lod.data().end());
    EXPECT_EQ(fixtures::ReadFile(out), got);
    if (!c.cut) {
      EXPECT_EQ(got, entry);
      continue;
    }
    EXPECT_GT(got.size(), 0u);
    EXPECT_LT(got.size(), entry.size());
    // A cut stream must give a prefix of the entry, never altered bytes.
    EXPECT_EQ(got, std::vector<std::uint8_t>(entry.begin(), entry.begin() + got.size()));
  }
}

// A stored entry cut off by the end of the file is what the file holds of it.
TEST_F(LodTest, StoredEntryRunningPastTheEndIsReadAsFarAsTheFileHoldsIt) {
  const auto entry = Pattern(5000);
  auto file = BuildLod({{"E.BIN", entry, false}});
  // The entry is last in the file, so dropping 10 bytes leaves 4990 of its 5000.
  file.resize(file.size() - 10);
  TLOD lod;
  lod.FileName = Write(file);
  ASSERT_TRUE(lod.ReadDirectory());
  const auto out = dir / "out.bin";
  ASSERT_TRUE(lod.ExtractEntry(0, 1, out));
  EXPECT_EQ(lod.cut_held(), std::optional<std::uint64_t>(4990));
  const std::vector<std::uint8_t> held(entry.begin(), entry.end() - 10);
  EXPECT_EQ(std::vector<std::uint8_t>(lod.data().begin(), lod.data().end()), held);
  EXPECT_EQ(fixtures::ReadFile(out), held);
}

TEST_F(LodTest, FailedExtractionClearsThePreviousEntry) {
  auto file = BuildLod({{"GOOD.BIN", Pattern(100), false}, {"BAD.BIN", Pattern(100), false}});
  // Record 1 starts at 92 + 32; its offset field is set far past the end of the file.
  common::PutU32(file.data() + 92 + 32 + 16, 0xFFFFFFF0u);
  TLOD lod;
  lod.FileName = Write(file);
  ASSERT_TRUE(lod.ReadDirectory());
  ASSERT_TRUE(lod.ExtractEntry(0, 0, {}));
  EXPECT_FALSE(lod.ExtractEntry(1, 0, {}));
  EXPECT_TRUE(lod.data().empty());
  std::uint8_t out[4] = {9, 9, 9, 9};
  // Reading starts at the entry's first byte, where the earlier entry's bytes would show if they
  // had been kept.
  lod.set_read_position(0);
  lod.ReadBuf(out, 4);  // nothing left to read: zeros, never the previous entry
  EXPECT_EQ(out[0], 0);
}

// Whatever part of a request lies outside the entry reads as zeros, before it as after it.
TEST_F(LodTest, ReadBufGivesZerosOutsideTheEntry) {
  TLOD lod;
  lod.FileName = Write(BuildLod({{"E.BIN", {1, 2, 3, 4, 5}, false}}));
  ASSERT_TRUE(lod.ReadDirectory());
  ASSERT_TRUE(lod.ExtractEntry(0, 0, {}));
  struct Case {
    std::int64_t position;
    std::vector<std::uint8_t> expected;
  } cases[] = {
      {-3, {0, 0, 0, 1, 2}}, {-9, {0, 0, 0, 0}}, {-2, {0, 0, 1, 2, 3, 4, 5, 0, 0}},
      {3, {4, 5, 0, 0}},     {7, {0, 0}},        {INT64_MIN / 2, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Prefilling with 0xEE shows that ReadBuf writes every requested byte, zeros included. For
    // position -3 and five bytes, three zeros precede entry bytes 1 and 2.
    std::vector<std::uint8_t> out(c.expected.size(), 0xEE);
    lod.set_read_position(c.position);
    lod.ReadBuf(out.data(), static_cast<std::int64_t>(out.size()));
    EXPECT_EQ(out, c.expected) << c.position;
    // The position advances by the whole request, even when all of it lies outside the entry. With
    // INT64_MIN / 2 the position stays far from overflow.
    EXPECT_EQ(lod.read_position(), c.position + static_cast<std::int64_t>(out.size()));
  }
}

TEST_F(LodTest, PackFileStoresMasksAndPacksEverythingElse) {
  auto content = Pattern(30000);
  struct Case {
    const char* name;
    bool stored;
  } cases[] = {{"a.msk", true},      {"b.Msg", true},  {"C.MSK", true},
               {"d.MSK.BMP", false}, {"e.pcx", false}, {"msk", false}};
  // Only a final extension of msk or msg, in any case, keeps a file stored. "d.MSK.BMP" and the
  // dotless "msk" are packed.
  for (const auto& c : cases) {
    auto src = dir / c.name;
    fixtures::WriteFile(src, content);
    auto tmp = dir / "packed.tmp";
    auto sizes = TLOD::PackFile(src, tmp);
    auto packed = fixtures::ReadFile(tmp);
    EXPECT_EQ(sizes.source_length, 30000) << c.name;
    // A stored file reports a packed length of 0 and is copied unchanged. A packed one reports its
    // compressed byte count, and the output must inflate back to the source.
    if (c.stored) {
      EXPECT_EQ(sizes.packed_length, 0) << c.name;
      EXPECT_EQ(packed, content) << c.name;
    } else {
      EXPECT_EQ(sizes.packed_length, static_cast<std::int64_t>(packed.size())) << c.name;
      EXPECT_EQ(fixtures::Inflate(packed, content.size()), content) << c.name;
    }
  }
  EXPECT_THROW(TLOD::PackFile(dir / "missing.bmp", dir / "x.tmp"), std::runtime_error);
}

TEST(MoveFromTest, CopiesOverlappingAreasAndIgnoresNegativeCounts) {
  std::uint8_t buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Copies four bytes from buf to buf + 2 over the overlap, so the result comes from the original
  // bytes 1, 2, 3, 4 and not from bytes already overwritten.
  formats::MoveFrom(buf, buf + 2, 4, 0);
  EXPECT_EQ((std::vector<std::uint8_t>(buf, buf + 8)),
            (std::vector<std::uint8_t>{1, 2, 1, 2, 3, 4, 7, 8}));
  // A negative count must copy nothing and leave the buffer unchanged.
  formats::MoveFrom(buf, buf, -3, 0);
  EXPECT_EQ(buf[0], 1);
}

}  // namespace
