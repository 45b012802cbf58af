/*
 * Tests the folder view of H4R archive tables, where a dotted entry name such as
 * sound.heroes.knight.h4d stands for the folders sound and heroes holding the entry knight. Table
 * builds a FileTable from bare names. The tests drive the free functions of formats and vaultic
 * against it: splitting a name into folder parts, building the depth-ordered node list with its
 * progress callback, and listing a folder's own records through H4rFolderIndex. Others check,
 * rename and delete folders, and add a dropped file with an optional replace question. Each test
 * builds its own table, so no state passes between them.
 */
#include "vaultic/h4r_tree.h"

#include <gtest/gtest.h>

#include <map>

#include "formats/extraction.h"
#include "formats/h4r/h4r_folders.h"

namespace {

using formats::FileState;
using formats::FileTable;
using formats::H4rTreeNode;
using Parts = std::vector<std::string>;

// Every record gets the same fields apart from its name: an empty second name, the numbers 8, 1, 1
// and state fsNone, so only names tell records apart.
FileTable Table(const std::vector<std::string>& names) {
  FileTable t;
  for (const auto& n : names) t.push_back({n, "", 8, 1, 1, FileState::fsNone});
  return t;
}

// The last dotted piece before .h4d is the entry's own name and never a folder; max caps how many
// folder parts are kept. The seven-folder name keeps type to f6 with max 6 and type to f5 with max
// 5. sound.h4x.own.h4d still splits out h4x, though a folder of that name is refused when typed.
// Names with fewer than two dots, and Deleted, give no folders.
TEST(H4rFolderPartsTest, SplitsAtTheDotsUpToTheOwnName) {
  const struct {
    const char* name;
    std::size_t max;
    Parts parts;
  } cases[] = {
      {"sound.heroes.knight.h4d", 6, {"sound", "heroes"}},
      {"sound.knight.h4d", 6, {"sound"}},
      {"ab.cd.x.h4d", 6, {"ab.cd"}},  // a dot among the first three belongs to the first part
      {"abc.x.h4d", 6, {"abc"}},
      {"sound.h4x.own.h4d", 6, {"sound", "h4x"}},
      {"type.f2.f3.f4.f5.f6.f7.own.h4d", 6, {"type", "f2", "f3", "f4", "f5", "f6"}},
      {"type.f2.f3.f4.f5.f6.f7.own.h4d", 5, {"type", "f2", "f3", "f4", "f5"}},
      {"nodots", 6, {}},
      {"a.b", 6, {}},
      {"Deleted", 6, {}},
  };
  // The streamed name and max show which case failed.
  for (const auto& c : cases)
    EXPECT_EQ(formats::H4rFolderParts(c.name, c.max), c.parts) << c.name << " " << c.max;
}

// Every folder once, children in the order their folders first occur in the table; names
// cut to 40 characters and matched in that form.
TEST(H4rTreeBuildTest, FoldersComeInOrderOfFirstAppearance) {
  // Both long names agree in their first 40 characters after sound., so once cut to 40 they fall
  // into one folder, which want lists only once.
  const std::string long_a = "sound." + std::string(40, 'l') + "aaaaa.x.h4d";
  const std::string long_b = "sound." + std::string(40, 'l') + "bbbbb.y.h4d";
  // Deleted yields no folder, and sound.z.h4d adds nothing below sound, since z is its own name.
  const FileTable t =
      Table({"strings.b.h4d", "sound.heroes.k.h4d", "strings.z.y.h4d", "Deleted",
             "sound.alpha.m.h4d", "sound.heroes.deep.er.x.h4d", long_a, long_b, "sound.z.h4d"});
  std::size_t last = 0;
  // total must be the table size on every call; last keeps the latest done count, which must reach
  // the table size once the build ends.
  const auto nodes = vaultic::BuildH4rTree(t, [&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, t.size());
    last = done;
  });
  EXPECT_EQ(last, t.size());
  // Preorder as (depth, text). strings comes first because strings.b.h4d is the first name, and z
  // joins it from a later record. sound's children follow their first appearance: heroes with deep
  // and er below it, then alpha, then the cut 40-character folder.
  const std::vector<H4rTreeNode> want = {
      {0, "strings"}, {1, "z"},  {0, "sound"}, {1, "heroes"},
      {2, "deep"},    {3, "er"}, {1, "alpha"}, {1, std::string(40, 'l')}};
  EXPECT_EQ(nodes, want);
  EXPECT_TRUE(formats::H4rTreeFitsTable(nodes, t));
}

// More top folders, children of one folder and folders of one level than fixed tables would
// hold: the tree takes them all, and every entry is listed in its folder.
TEST(H4rTreeBuildTest, DeepAndWideTreesGrowAsNeeded) {
  // Forty distinct top folders, 300 children of wide, 300 children of the single deep.a.b, and
  // 4100 n folders spread over 50 m folders, plus one six-folder chain.
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("top" + std::to_string(i) + ".x.h4d");
  for (int i = 0; i < 300; ++i) names.push_back("wide.c" + std::to_string(i) + ".x.h4d");
  for (int i = 0; i < 300; ++i) names.push_back("deep.a.b.c" + std::to_string(i) + ".x.h4d");
  for (int i = 0; i < 4100; ++i)
    names.push_back("many.m" + std::to_string(i % 50) + ".n" + std::to_string(i) + ".x.h4d");
  names.push_back("long.l2.l3.l4.l5.l6.x.h4d");
  const FileTable t = Table(names);
  const auto nodes = vaultic::BuildH4rTree(t, {});
  std::map<int, int> per_depth;
  for (const auto& n : nodes) ++per_depth[n.depth];
  // Depth 0: 40 tops plus wide, deep, many and long. Depth 1: 300 c folders, a, 50 m folders and
  // l2. Depth 2: b, 4100 n folders and l3. Depth 3: 300 c folders under deep.a.b, and l4. Depth 5
  // holds only l6.
  EXPECT_EQ(per_depth[0], 44);
  EXPECT_EQ(per_depth[1], 300 + 1 + 50 + 1);
  EXPECT_EQ(per_depth[2], 1 + 4100 + 1);
  EXPECT_EQ(per_depth[3], 300 + 1);
  EXPECT_EQ(per_depth[5], 1);
  EXPECT_TRUE(formats::H4rTreeFitsTable(nodes, t));

  // Every entry lies in exactly the folder whose path its name starts with.
  const vaultic::H4rFolderIndex index(t);
  std::vector<std::string> path;
  std::size_t listed = 0;
  // In preorder the latest node one level up is this node's parent, so its path extends path[depth
  // - 1]; the resize drops deeper paths left over from the previous branch.
  for (const auto& n : nodes) {
    path.resize(static_cast<std::size_t>(n.depth) + 1);
    path[n.depth] = (n.depth ? path[n.depth - 1] : "") + n.text + ".";
    listed += index.Listing(path[n.depth]).size();
  }
  EXPECT_EQ(listed, t.size());
}

// The name's seven folders are cut to six nodes ending in f6, but the record, whose name goes on
// past f6 into f7, is listed under no folder path.
TEST(H4rTreeBuildTest, SevenFolderLevelsKeepSixAndTheEntryIsListedNowhere) {
  const FileTable t = Table({"type.f2.f3.f4.f5.f6.f7.own.h4d"});
  const auto nodes = vaultic::BuildH4rTree(t, {});
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_EQ(nodes.back(), (H4rTreeNode{5, "f6"}));
  EXPECT_TRUE(vaultic::H4rFolderIndex(t).Listing("type.f2.f3.f4.f5.f6.").empty());
}

// gone is marked deleted before indexing, so heroes lists only 0 and 2, while deeper.x.h4d belongs
// to the deeper sub-folder. A path must end in its dot: sound.heroes lists nothing. The caption is
// the name without the folder path and .h4d.
TEST(H4rListingTest, AFolderListsItsOwnEntriesWithTheirCaptionsInTableOrder) {
  FileTable t = Table({"sound.heroes.knight.h4d", "sound.boom.h4d", "sound.heroes.mage.h4d",
                       "sound.heroes.deeper.x.h4d", "strings.a.h4d", "sound.heroes.gone.h4d"});
  vaultic::MarkDeleted(t[5]);
  const vaultic::H4rFolderIndex index(t);
  const auto listed = [&](std::string_view path) {
    const auto records = index.Listing(path);
    return std::vector<std::uint32_t>(records.begin(), records.end());
  };
  EXPECT_EQ(listed("sound.heroes."), (std::vector<std::uint32_t>{0, 2}));
  EXPECT_EQ(listed("sound."), (std::vector<std::uint32_t>{1}));
  EXPECT_TRUE(index.Listing("sound.heroes").empty());
  EXPECT_EQ(vaultic::H4rListedCaption(t[0].name, "sound.heroes."), "knight");
  EXPECT_EQ(vaultic::H4rListedCaption(t[1].name, "sound."), "boom");
}

// Matching is case-sensitive: Sound gets the same code as other, not sound's 5.
TEST(H4rListingTest, TypeCodesFollowTheTopFolder) {
  const std::pair<const char*, int> cases[] = {
      {"bink", 13},         {"sound", 5},          {"bitmap_raw", 4},
      {"layers", 7},        {"animation", 7},      {"adv_object", 7},
      {"combat_object", 7}, {"actor_sequence", 7}, {"battlefield_preset_map", 7},
      {"game_maps", 18},    {"strings", 10},       {"table", 10},
      {"font", 11},         {"Sound", 21},         {"other", 21}};
  for (const auto& [top, code] : cases) EXPECT_EQ(vaultic::H4rTypeCode(top), code) << top;
}

// x.h4d sits at both 3 and 7, and the first match, 3, is returned; no match, or an empty table,
// gives -1.
TEST(H4rListingTest, FindEntryGivesTheFirstRecordOfTheName) {
  FileTable t = Table({"a", "b", "c", "x.h4d", "d", "e", "f", "x.h4d"});
  EXPECT_EQ(vaultic::FindEntry(t, "x.h4d"), 3);
  EXPECT_EQ(vaultic::FindEntry(t, "y.h4d"), -1);
  EXPECT_EQ(vaultic::FindEntry({}, "x.h4d"), -1);
}

// Folder names the user types are checked before anything changes.
TEST(H4rFolderNameTest, NamesThatWouldSplitMergeOrEndAFolderAreRefused) {
  // top tells whether the folder would sit at the top level; siblings are the names already used
  // beside it. ab passes only below the top, where fewer than 3 characters are allowed, and an h4
  // start is refused only below the top.
  const std::vector<std::string> siblings = {"heroes", "music"};
  const struct {
    const char* name;
    bool top;
    const char* refusal;  // the start of the message; empty when taken
  } cases[] = {
      {"villains", false, ""},
      {"villains", true, ""},
      {"", false, "A folder needs a name"},
      {"a.b", false, "A folder name cannot hold"},
      {"a/b", false, "A folder name cannot hold"},
      {"a\\b", false, "A folder name cannot hold"},
      {"a\tb", false, "A folder name cannot hold"},
      {"a\nb", false, "A folder name cannot hold"},
      {"heroes", false, "There is already a folder named \"heroes\""},
      {"ab", true, "A top folder's name has at least 3"},
      {"ab", false, ""},
      {"h4x", false, "A sub-folder's name cannot begin with \"h4\""},
      {"h4x", true, ""},
  };
  for (const auto& c : cases) {
    const auto refusal = vaultic::FolderNameRefusal(c.name, c.top, siblings);
    // An empty expected prefix means the name must be taken; otherwise the refusal must begin with
    // that prefix, which rfind at position 0 checks.
    if (*c.refusal == 0) {
      EXPECT_FALSE(refusal) << c.name << ": " << *refusal;
    } else {
      ASSERT_TRUE(refusal) << c.name;
      EXPECT_EQ(refusal->rfind(c.refusal, 0), 0u) << *refusal;
    }
  }
  // The 40-character limit holds for typed names too: 41 are refused, 40 taken.
  EXPECT_TRUE(vaultic::FolderNameRefusal(std::string(41, 'x'), false, {}));
  EXPECT_FALSE(vaultic::FolderNameRefusal(std::string(40, 'x'), false, {}));
}

TEST(H4rFolderRenameTest, RenamesEveryEntryBelowTheFolder) {
  FileTable t = Table({"sound.heroes.knight.h4d", "sound.heroesx.a.h4d", "sound.heroes.x.y.h4d",
                       "strings.heroes.b.h4d"});
  // Only names that start with the exact old path, dot included, change: sound.heroesx and
  // strings.heroes stay, while sound.heroes.x.y.h4d moves along with its sub-folder.
  const auto r = vaultic::RenameH4rFolder(t, "sound.heroes.", "sound.hero.");
  EXPECT_FALSE(r.refusal);
  EXPECT_EQ(r.renamed, 2u);
  EXPECT_EQ(t[0].name, "sound.hero.knight.h4d");
  EXPECT_EQ(t[1].name, "sound.heroesx.a.h4d");
  EXPECT_EQ(t[2].name, "sound.hero.x.y.h4d");
  EXPECT_EQ(t[3].name, "strings.heroes.b.h4d");
  // A top folder keeps the rest of every name.
  EXPECT_EQ(vaultic::RenameH4rFolder(t, "sound.", "noise.").renamed, 3u);
  EXPECT_EQ(t[0].name, "noise.hero.knight.h4d");
}

// A name the table could not keep whole is never cut: the rename is refused as a whole.
TEST(H4rFolderRenameTest, ARenameThatWouldCutANameIsRefused) {
  // own makes the second name exactly 150 characters; renaming a to ab adds one, giving 151. The
  // whole rename is refused with a message naming 150, and no name changes. Renaming a to b keeps
  // 150 and is taken.
  const std::string own(150 - std::string("sound.a..h4d").size(), 'k');
  FileTable t = Table({"sound.a.x.h4d", "sound.a." + own + ".h4d"});
  ASSERT_EQ(t[1].name.size(), 150u);
  const FileTable before = t;
  const auto r = vaultic::RenameH4rFolder(t, "sound.a.", "sound.ab.");
  ASSERT_TRUE(r.refusal);
  EXPECT_NE(r.refusal->find("150"), std::string::npos);
  EXPECT_EQ(r.renamed, 0u);
  for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].name, before[i].name);
  EXPECT_FALSE(vaultic::RenameH4rFolder(t, "sound.a.", "sound.b.").refusal);
}

TEST(H4rFolderDeleteTest, MarksEveryEntryBelowTheFolderAtAnyDepth) {
  FileTable t = Table({"sound.heroes.knight.h4d", "sound.boom.h4d", "soundx.a.h4d",
                       "sound.a.b.c.d.h4d", "strings.a.h4d"});
  // Three names at depths one to four match, but soundx.a.h4d and strings.a.h4d do not.
  EXPECT_EQ(vaultic::DeleteH4rFolder(t, "sound."), 3u);
  const bool deleted[] = {true, true, false, true, false};
  for (std::size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].state == FileState::fsDeleted, deleted[i]) << i;
    // A deleted record is renamed Deleted, and its old name moves into second_name.
    if (deleted[i]) EXPECT_EQ(t[i].name, "Deleted");
  }
  EXPECT_EQ(t[0].second_name, "sound.heroes.knight.h4d");
  EXPECT_EQ(vaultic::DeleteH4rFolder(t, "sound."), 0u);  // nothing is deleted twice
}

TEST(H4rDropTest, AFileGoesIntoTheFolderOrToItsFullPath) {
  using Outcome = vaultic::DropResult::Outcome;
  // kNotAsked means the replace question must not come up at all; kOk and kCancel are the answers
  // given when it does.
  enum Reply { kNotAsked, kOk, kCancel };
  const struct {
    const char* file;
    const char* folder;
    Reply reply;
    Outcome outcome;
    std::uint32_t index;
    const char* name;  // the entry's name; refused: the start of the message
    bool full_path;
  } cases[] = {
      {"Lich.wav", "sound.heroes.", kNotAsked, Outcome::Added, 2, "sound.heroes.lich.h4d", false},
      {"knight.wav", "sound.heroes.", kOk, Outcome::Replaced, 0, "sound.heroes.knight.h4d", false},
      {"knight.wav", "sound.heroes.", kCancel, Outcome::Kept, 0, "sound.heroes.knight.h4d", false},
      {"sound.extra.Item.wav", "", kNotAsked, Outcome::Added, 2, "sound.extra.item.h4d", true},
      {"sound.heroes.mage.wav", "strings.", kOk, Outcome::Replaced, 1, "sound.heroes.mage.h4d",
       false},
      {"lich.wav", "", kNotAsked, Outcome::Refused, 0, "Select a folder in the tree", false},
      {".wav", "sound.", kNotAsked, Outcome::Refused, 0, "The name", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A fresh archive for each case, so a replacement or addition never carries into the next
    // case.
    formats::OpenArchive a;
    a.path = "/data/data.h4r";
    a.kind = formats::ArchiveKind::akH4R;
    a.table = Table({"sound.heroes.knight.h4d", "sound.heroes.mage.h4d"});
    const std::filesystem::path source = std::filesystem::path("/home/user/drop") / c.file;
    int asked = 0;
    const auto drop = vaultic::AddH4rDroppedFile(a, source, c.folder, [&] {
      ++asked;
      return c.reply == kOk;
    });
    EXPECT_EQ(asked, c.reply == kNotAsked ? 0 : 1);
    EXPECT_EQ(drop.result.outcome, c.outcome);
    if (c.outcome == Outcome::Refused) {
      ASSERT_TRUE(drop.result.refusal);
      EXPECT_EQ(drop.result.refusal->text.rfind(c.name, 0), 0u) << drop.result.refusal->text;
      EXPECT_EQ(a.table.size(), 2u);
      continue;
    }
    EXPECT_EQ(drop.result.index, c.index);
    EXPECT_EQ(drop.full_path, c.full_path);
    EXPECT_EQ(a.table.size(), c.outcome == Outcome::Added ? 3u : 2u);
    const auto& r = a.table[c.index];
    EXPECT_EQ(r.name, c.name);
    // A kept record stays as Table made it, fsNone with an empty second name; an added or replaced
    // one becomes fsNew with the source path as its second name.
    const bool changed = c.outcome != Outcome::Kept;
    EXPECT_EQ(r.state, changed ? FileState::fsNew : FileState::fsNone);
    EXPECT_EQ(r.second_name, changed ? source.string() : "");
  }
}

TEST(H4rDropTest, NoArchiveNoDrop) {
  // A default-constructed archive, with no path or table, refuses the drop with the kDropNoArchive
  // text.
  formats::OpenArchive a;
  const auto drop = vaultic::AddH4rDroppedFile(a, "/x/a.b.wav", "sound.", [] { return true; });
  ASSERT_TRUE(drop.result.refusal);
  EXPECT_EQ(drop.result.refusal->text, vaultic::kDropNoArchive);
}

}  // namespace
