// The search of the file table: the wildcard matcher, the size filter, the type codes of the
// results and where "Goto File" looks for an entry.
#include "vaultic/search/search_run.h"

#include <gtest/gtest.h>

#include <string>

#include "vaultic/h4r_tree.h"
#include "vaultic/search/wild_match.h"

namespace {

using formats::ArchiveKind;
using formats::FileRecord;
using formats::FileState;
using vaultic::SizeFilter;

TEST(WildMatchTest, Patterns) {
  const std::string a255(255, 'a');
  struct Case {
    std::string text, pattern;
    bool match;
  } cases[] = {
      {"anything", "*", true},
      {"", "*", true},
      {"", "", true},
      {"", "**", false},
      {"", "?", false},
      {"abc", "abc", true},
      {"abcd", "abc", false},
      {"ab", "abc", false},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"ab", "*b", true},
      {"b", "*b", true},
      {"abc", "abc*", true},
      {"abc", "abc**", false},  // the text is used up with more than one '*' left
      {"abcd", "abc**", true},
      {"xab", "*a**", true},
      {"xa", "*a**", false},
      {"advmap.pcx", "adv*.pcx", true},
      {"advmap.pcx", "ADV*", false},  // bytes compared exactly; the search lower-cases both
      {"sound.heroes.knight.h4d", "sound.*.h4d", true},
      {"sound.heroes.knight.h4d", "*knight*", true},
      {"a*b", "a?b", true},
      // A pattern that takes exponential time when tried by backtracking over every '*'.
      {a255, std::string(120, '*') + "b", false},
      {a255, "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b", false},
      {a255, "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a", true},
      // Texts are looked at up to 255 characters.
      {a255 + "b", a255, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vaultic::WildMatch(c.text, c.pattern), c.match)
        << "text \"" << c.text.substr(0, 30) << "\" pattern \"" << c.pattern.substr(0, 30) << "\"";
  }
}

FileRecord Record(std::string name, std::uint32_t size, std::uint32_t packed = 0,
                  FileState state = FileState::fsNone) {
  FileRecord r;
  r.name = std::move(name);
  r.size = size;
  r.packed_size = packed;
  r.state = state;
  return r;
}

formats::OpenArchive Open(ArchiveKind kind, formats::FileTable table) {
  formats::OpenArchive a;
  a.path = "/nowhere/open.archive";
  a.kind = kind;
  a.table = std::move(table);
  return a;
}

std::vector<std::uint32_t> Found(const formats::OpenArchive& archive, const std::string& pattern,
                                 SizeFilter size = SizeFilter::Any, std::uint64_t kb = 0) {
  std::vector<std::uint32_t> records;
  for (const auto& hit : vaultic::FindRecords(archive, {pattern, size, kb}, {}))
    records.push_back(hit.record);
  return records;
}

using Records = std::vector<std::uint32_t>;

TEST(SearchTest, SizeFilterAtItsEdges) {
  const auto lod = Open(ArchiveKind::akLOD, {Record("A.TXT", 2047), Record("B.TXT", 2048),
                                             Record("C.TXT", 2049), Record("D.TXT", 1)});
  EXPECT_EQ(Found(lod, "*", SizeFilter::MoreThan, 2), (Records{2}));
  EXPECT_EQ(Found(lod, "*", SizeFilter::LessThan, 2), (Records{0, 3}));
  EXPECT_EQ(Found(lod, "*", SizeFilter::Any, 2), (Records{0, 1, 2, 3}));
  // A text typed into the size box is none of its items: nothing passes.
  EXPECT_EQ(Found(lod, "*", SizeFilter::Typed, 2), Records{});
  // The limit is not cut to 32 bits: 4194304 Kb (4 GiB) would wrap to 0 and let every
  // record be "more than" it.
  EXPECT_EQ(Found(lod, "*", SizeFilter::MoreThan, 4194304), Records{});
  EXPECT_EQ(Found(lod, "*", SizeFilter::LessThan, 4194304), (Records{0, 1, 2, 3}));
  EXPECT_EQ(Found(lod, "*", SizeFilter::MoreThan, 99999999), Records{});

  // A generation IV record waiting for "Make" shows so under every filter and counts as
  // larger than any limit; the others are measured by their unpacked length.
  const auto h4r = Open(ArchiveKind::akH4R, {Record("sound.a.h4d", 10, 3000),
                                             Record("sound.b.h4d", 0, 0, FileState::fsNew)});
  EXPECT_EQ(Found(h4r, "*", SizeFilter::MoreThan, 2), (Records{0, 1}));
  EXPECT_EQ(Found(h4r, "*", SizeFilter::LessThan, 2), Records{});
  const auto hits = vaultic::FindRecords(h4r, {"*", SizeFilter::Any, 0}, {});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].size_text, "3000");
  EXPECT_EQ(hits[1].size_text, " Ready for compile");
}

TEST(SearchTest, ResultsAreRecordsNotNames) {
  formats::FileTable table = {Record("ADVMAP.PCX", 5), Record("TWIN.TXT", 1), Record("TWIN.TXT", 2),
                              Record("Deleted", 3, 0, FileState::fsDeleted),
                              Record("Deleted", 4, 0, FileState::fsDeleted)};
  table[3].second_name = "OLD1.TXT";
  table[4].second_name = "OLD2.TXT";
  const auto lod = Open(ArchiveKind::akLOD, table);
  // Patterns and the names of these archives are matched in lower case.
  EXPECT_EQ(Found(lod, "ADV*"), (Records{0}));
  EXPECT_EQ(Found(lod, "twin.txt"), (Records{1, 2}));
  EXPECT_EQ(Found(lod, "deleted"), (Records{3, 4}));
  EXPECT_EQ(Found(lod, "*"), (Records{0, 1, 2, 3, 4}));
  // Generation IV names are matched as stored.
  const auto h4r =
      Open(ArchiveKind::akH4R, {Record("sound.a.h4d", 1, 1), Record("Sound.B.h4d", 1, 1)});
  EXPECT_EQ(Found(h4r, "SOUND.*"), (Records{0}));
}

TEST(SearchTest, AClosedArchiveHasNothingToFind) {
  auto lod = Open(ArchiveKind::akLOD, {Record("A.TXT", 1)});
  EXPECT_EQ(Found(lod, "*"), (Records{0}));
  lod.Close();
  ASSERT_EQ(lod.FileCount(), 1u);  // still counted, as the status bar says
  EXPECT_EQ(Found(lod, "*"), Records{});
}

TEST(SearchTest, GaugeSteps) {
  struct Case {
    std::size_t n;
    std::vector<int> values;  // before records 0, 1, 2, ...
  } cases[] = {
      {1, {0}},
      {50, {0, 2, 4}},
      {100, {0, 1, 2}},
      {250, {0, 0, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    vaultic::SearchGauge gauge(c.n);
    for (std::size_t k = 0; k < c.values.size(); ++k)
      EXPECT_EQ(gauge.Before(k), c.values[k]) << c.n << " records, record " << k;
  }
  // Through a whole search without a size filter: 50 records end on 98 and go back to 0.
  formats::FileTable table(50, Record("X.TXT", 1));
  std::vector<int> seen;
  vaultic::FindRecords(Open(ArchiveKind::akLOD, table), {"*", SizeFilter::Any, 0},
                       [&](int v) { seen.push_back(v); });
  ASSERT_EQ(seen.size(), 51u);
  EXPECT_EQ(seen[49], 98);
  EXPECT_EQ(seen.back(), 0);
  seen.clear();
  vaultic::FindRecords(Open(ArchiveKind::akLOD, table), {"*", SizeFilter::MoreThan, 0},
                       [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, std::vector<int>{0});
}

TEST(SearchTest, TypeCodes) {
  struct Case {
    ArchiveKind kind;
    std::string name;
    int icon;
  } cases[] = {
      {ArchiveKind::akH4R, "terrain.grass.h4d", 7},
      {ArchiveKind::akH4R, "battlefield_preset_map.x.h4d", 7},
      {ArchiveKind::akH4R, "bink.intro.h4d", 13},
      {ArchiveKind::akH4R, "sound.a.h4d", 5},
      {ArchiveKind::akH4R, "bitmap_raw.a.h4d", 4},
      {ArchiveKind::akH4R, "game_maps.a.h4d", 18},
      {ArchiveKind::akH4R, "table.a.h4d", 10},
      {ArchiveKind::akH4R, "font.a.h4d", 11},
      {ArchiveKind::akH4R, "misc.a.h4d", 21},
      {ArchiveKind::akH4R, "sound", 5},
      {ArchiveKind::akLOD, "ADVMAP.PCX", 4},
      {ArchiveKind::akLOD, "advmap.pcx", 21},
      {ArchiveKind::akLOD, "A.MSK", 16},
      {ArchiveKind::akLOD, "A.XYZ", 21},
      {ArchiveKind::akSND, "A.WAV", 5},
      {ArchiveKind::akVID, "A.BIK", 13},
      {ArchiveKind::akAggHMMI, "WATER.82M", 5},
      {ArchiveKind::akAggHMMII, "A.ICN", 22},
      {ArchiveKind::akAggHMMII, "A.MSK", 21},
  };
  for (const Case& c : cases) EXPECT_EQ(vaultic::SearchIcon(c.kind, c.name), c.icon) << c.name;
}

TEST(SearchTest, GotoFolders) {
  struct Case {
    std::string name;
    bool found;
    std::string folder;
    std::optional<std::string> parent;
  } cases[] = {
      {"sound.heroes.knight.h4d", true, "heroes", "sound"},
      {"sound.a.b.knight.h4d", true, "b", "a"},
      {"sound.knight.h4d", true, "sound", std::nullopt},
      {"a.b", false, "", std::nullopt},  // shorter than five characters: no folder
      {"a", false, "", std::nullopt},
      {"", false, "", std::nullopt},
      {".h4d", false, "", std::nullopt},
      {"x.h4d", false, "", std::nullopt},
      {"ab.h4d", false, "", std::nullopt},
      {"s.x.h4d", true, "s", std::nullopt},
      {"plainname", false, "", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto where = vaultic::GotoFolderOf(c.name);
    ASSERT_EQ(where.has_value(), c.found) << c.name;
    if (!where) continue;
    EXPECT_EQ(where->folder, c.folder) << c.name;
    EXPECT_EQ(where->parent, c.parent) << c.name;
  }
}

// The folder of an entry is looked for in the tree the names build: the first node of its
// folder's name whose parent carries the parent folder's name.
TEST(SearchTest, GotoNodes) {
  formats::FileTable table;
  for (const char* name : {"heroes.x.h4d", "bink.heroes.intro.h4d", "sound.heroes.knight.h4d",
                           "game_maps.a.b.c.h4d"}) {
    FileRecord r;
    r.name = name;
    table.push_back(r);
  }
  const auto tree = vaultic::BuildH4rTree(table, {});
  // heroes, bink, bink.heroes, sound, sound.heroes, game_maps, game_maps.a, game_maps.a.b
  ASSERT_EQ(tree.size(), 8u);
  struct Case {
    std::string name;
    std::optional<std::size_t> node;
  } cases[] = {
      {"sound.heroes.knight.h4d", 4},
      {"bink.heroes.other.h4d", 2},
      {"heroes.y.h4d", 0},
      {"game_maps.a.b.c.h4d", 7},
      {"game_maps.a.d.h4d", 6},
      {"sound.elves.x.h4d", std::nullopt},
      {"other.heroes.x.h4d", std::nullopt},  // no heroes under a folder named other
      {"x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(vaultic::GotoNode(tree, c.name), c.node) << c.name;
  EXPECT_EQ(vaultic::GotoNode({}, "sound.heroes.knight.h4d"), std::nullopt);
}

}  // namespace
