#include <gtest/gtest.h>

#include "formats/h4r/h4r_caches.h"
#include "formats/h4r/h4r_io.h"
#include "h4r_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The directory of a fixture archive, after its count.
Bytes DirectoryOf(const Bytes& file) {
  const std::uint32_t at = file[4] | file[5] << 8 | file[6] << 16 | file[7] << 24;
  return Bytes(file.begin() + at + 4, file.end());
}

TEST(H4rEntryTest, HeaderReadsTheMagicAsItIsAndTheDirectoryOffset) {
  const std::uint8_t bytes[8] = {'X', 'Y', 'Z', 9, 0x10, 0x20, 0, 0};
  const formats::H4rHeader h = formats::ParseH4rHeader(bytes);
  EXPECT_EQ(h.magic, (std::array<std::uint8_t, 4>{'X', 'Y', 'Z', 9}));
  EXPECT_EQ(h.directory_offset, 0x2010u);
  std::uint8_t out[8];
  formats::SerializeH4rHeader(h, out);
  EXPECT_EQ(Bytes(out, out + 8), Bytes(bytes, bytes + 8));
}

TEST(H4rEntryTest, WrittenRecordMatchesTheFixtureAndReadsBack) {
  auto fixture = fixtures::StoredEntry("sound.a.h4d", {});
  fixture.offset = 8;
  fixture.stored_length = 20;
  fixture.unpacked = 30;
  const Bytes expected = DirectoryOf(fixtures::BuildH4r({fixture}));

  Bytes out;
  ASSERT_TRUE(formats::SerializeH4rEntry(formats::MakeH4rEntry("sound.a.h4d", 8, 20, 30), out));
  EXPECT_EQ(out, expected);
  std::size_t pos = 0;
  const auto e = formats::ParseH4rEntry(out, &pos);
  ASSERT_TRUE(e);
  EXPECT_EQ(pos, out.size());
  EXPECT_EQ(e->name, "sound.a.h4d");
  EXPECT_EQ(e->first_string, "None");
  EXPECT_EQ(e->second_string, "");
  EXPECT_EQ(e->offset, 8u);
  EXPECT_EQ(e->stored_length, 20u);
  EXPECT_EQ(e->unpacked_length, 30u);
  EXPECT_EQ(e->trailer, 3u);
}

TEST(H4rEntryTest, SecondStringIsReadOnlyAfterAnEmptyFirstString) {
  auto alias = fixtures::StoredEntry("a.h4d", {});
  alias.first_string = "";
  alias.second_string = "Target";
  const Bytes bytes = DirectoryOf(fixtures::BuildH4r({alias}));
  std::size_t pos = 0;
  const auto e = formats::ParseH4rEntry(bytes, &pos);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->second_string, "Target");
  EXPECT_EQ(pos, bytes.size());

  // After a non-empty first string only the length word is taken: the record ends 6 bytes
  // (the characters) early, and its trailer comes from those characters.
  auto odd = fixtures::StoredEntry("b.h4d", {});
  odd.second_string = "xyzuvw";
  const Bytes odd_bytes = DirectoryOf(fixtures::BuildH4r({odd}));
  pos = 0;
  const auto o = formats::ParseH4rEntry(odd_bytes, &pos);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->second_string, "");
  EXPECT_EQ(pos, odd_bytes.size() - 6);
}

TEST(H4rEntryTest, RecordsCutShortAreRefusedWherePositionStays) {
  const Bytes whole = DirectoryOf(fixtures::BuildH4r({fixtures::StoredEntry("abc.h4d", {})}));
  for (std::size_t n = 0; n < whole.size(); ++n) {
    std::size_t pos = 0;
    EXPECT_FALSE(formats::ParseH4rEntry(std::span(whole.data(), n), &pos)) << n;
    EXPECT_EQ(pos, 0u);
  }
}

TEST(H4rEntryTest, WriterRefusesWhatNoReaderCouldReadBack) {
  Bytes out = {1, 2};
  formats::H4rEntry both = formats::MakeH4rEntry("a", 0, 0, 0);
  both.second_string = "b";
  EXPECT_FALSE(formats::SerializeH4rEntry(both, out));
  EXPECT_FALSE(
      formats::SerializeH4rEntry(formats::MakeH4rEntry(std::string(70000, 'n'), 0, 0, 0), out));
  EXPECT_EQ(out, (Bytes{1, 2}));
}

TEST(H4rCacheTest, EntryCacheTextRoundTripsAndRejectsDamage) {
  const std::vector<formats::H4rCacheRecord> records = {{"a.b.h4d", 10, 8, 20},
                                                        {"c.h4d", 4294967295u, 0, 1}};
  const auto text = formats::SerializeH4rEntryCache(records);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "2\r\na.b.h4d\r\n10\r\n8\r\n20\r\nc.h4d\r\n4294967295\r\n0\r\n1\r\n");
  EXPECT_EQ(formats::ParseH4rEntryCache(*text), records);

  const char* damaged[] = {
      "",                                    // no count
      "2\r\na\r\n1\r\n2\r\n3\r\n",           // fewer records than the count
      "1\r\na\r\n1\r\n-2\r\n3\r\n",          // not a decimal
      "1\r\na\r\n1\r\n4294967296\r\n3\r\n",  // beyond 32 bits
      "1\r\na\r\n1\r\n2\r\n3\r\nmore\r\n",   // something after the last record
      "99999999999\r\n",                     // a count beyond 32 bits
  };
  for (const char* t : damaged) EXPECT_FALSE(formats::ParseH4rEntryCache(t)) << t;
  EXPECT_FALSE(formats::SerializeH4rEntryCache({{"line\r\nbreak", 1, 2, 3}}));
}

TEST(H4rCacheTest, AliasRecordsTakeTheirTargetsPlaceOrKeepTheirOwn) {
  formats::FileTable table = {{"x.h4d", "", 100, 5, 9},
                              {"y.h4d", "x.h4d", 0, 0, 0},
                              {"z.h4d", "nowhere", 0, 7, 7},
                              {"w.h4d", "", 50, 0, 0}};
  const auto records = formats::H4rCacheRecords(table);
  EXPECT_EQ(records[1], (formats::H4rCacheRecord{"y.h4d", 5, 100, 9}));
  EXPECT_EQ(records[2], (formats::H4rCacheRecord{"z.h4d", 7, 0, 7}));
  EXPECT_EQ(records[3], (formats::H4rCacheRecord{"w.h4d", 0, 50, 0}));
}

// Names may repeat: a stand-in takes the first record of its second name other than itself,
// and that record's place as the table holds it (a stand-in of a stand-in takes zeros).
TEST(H4rCacheTest, RepeatedNamesResolveToTheFirstOtherRecordOfTheName) {
  const formats::FileTable table = {
      {"e.h4d", "e.h4d", 0, 0, 0},  // itself first: takes 30
      {"d.h4d", "", 10, 1, 1},     {"e.h4d", "", 30, 3, 3},
      {"d.h4d", "", 20, 2, 2},     {"s.h4d", "d.h4d", 0, 0, 0},  // the first d: 10
      {"e.h4d", "", 40, 4, 4},     {"f.h4d", "", 50, 5, 5},
      {"f.h4d", "f.h4d", 0, 0, 0},  // the earlier f: 50
      {"t.h4d", "s.h4d", 0, 0, 0},  // s as read: zeros
      {"a.h4d", "", 60, 6, 6},     {"b.h4d", "a.h4d", 70, 0, 7}};
  const std::vector<formats::H4rCacheRecord> want = {
      {"e.h4d", 3, 30, 3}, {"d.h4d", 1, 10, 1}, {"e.h4d", 3, 30, 3}, {"d.h4d", 2, 20, 2},
      {"s.h4d", 1, 10, 1}, {"e.h4d", 4, 40, 4}, {"f.h4d", 5, 50, 5}, {"f.h4d", 5, 50, 5},
      {"t.h4d", 0, 0, 0},  {"a.h4d", 6, 60, 6}, {"b.h4d", 6, 60, 6}};
  EXPECT_EQ(formats::H4rCacheRecords(table), want);
}

TEST(H4rCacheTest, TreeCacheKeepsLevelsAndRejectsJumps) {
  const std::vector<formats::H4rTreeNode> nodes = {
      {0, "sound"}, {1, "music"}, {2, "a"}, {1, "voice"}, {0, "strings"}};
  const std::string text = formats::SerializeH4rTreeCache(nodes).value();
  EXPECT_EQ(text, "sound\r\n\tmusic\r\n\t\ta\r\n\tvoice\r\nstrings\r\n");
  EXPECT_EQ(formats::ParseH4rTreeCache(text), nodes);
  EXPECT_FALSE(formats::ParseH4rTreeCache("\tchild first\r\n"));
  EXPECT_FALSE(formats::ParseH4rTreeCache("top\r\n\t\tgrandchild\r\n"));
  EXPECT_EQ(formats::ParseH4rTreeCache("")->size(), 0u);
}

// A folder name read from an archive may hold any byte; a tab, CR or LF would read back as
// another level or another node, so such a tree is not saved at all.
TEST(H4rCacheTest, TreeWithLineBreaksOrTabsInANameIsNotSaved) {
  for (const char* bad : {"a\tb", "a\rb", "a\nb", "\tlead"}) {
    EXPECT_FALSE(formats::SerializeH4rTreeCache({{0, "sound"}, {1, bad}})) << bad;
  }
  EXPECT_TRUE(formats::SerializeH4rTreeCache({{0, "a b;c\x7f\xe0"}}));
}

}  // namespace
