/*
 * Tests opening H4R archives through formats::Opens: the table of records it builds, the order of
 * calls it makes on a recording window, and the two caches kept in the config folder, the entry
 * cache Data.rek and the saved folder tree Data.tmp. Each test writes an archive into the
 * fixture's temporary folder and opens it with Open, which makes the config folder first. It then
 * checks the table, the window's calls and the cache files. A damaged archive must be refused with
 * one message, and the archive opened before it must stay in place.
 */
#include "formats/h4r/h4r_opening.h"

#include <gtest/gtest.h>

#include "archive_test_base.h"
#include "fake_view.h"
#include "formats/archive_opening.h"
#include "formats/h4r/h4r_caches.h"
#include "h4r_fixture.h"
#include "support/lod_fixture.h"

namespace {

using formats::ArchiveKind;
using Bytes = std::vector<std::uint8_t>;

// A window that can also take a saved folder tree.
class TreeView : public fixtures::RecordingView, public formats::H4rTreeView {
 public:
  // The nodes of the last LoadTree call, compared against the expected saved tree.
  std::vector<formats::H4rTreeNode> loaded;
  // Also records the call by name, so tests can count LoadTree against DrawTrees to tell a loaded
  // tree from a built one.
  void LoadTree(const std::vector<formats::H4rTreeNode>& nodes) override {
    loaded = nodes;
    calls.push_back("LoadTree");
  }
};

// Turns the bytes into a string one for one, so cache files can be compared with text.
std::string Text(const Bytes& b) {
  return std::string(b.begin(), b.end());
}

class H4rOpeningTest : public fixtures::ArchiveTest<TreeView> {
 protected:
  std::filesystem::path Config() const { return dir / "config"; }
  // The folder is made before every opening so the caches have a place to go; it is the only cache
  // folder passed.
  bool Open(const std::filesystem::path& p) {
    std::filesystem::create_directories(Config());
    return formats::Opens(archive, view, p, {Config()});
  }
  std::filesystem::path Rek() const { return Config() / "Data.rek"; }
};

// A packed entry of 100 bytes, then an alias with no data and an empty first string, whose second
// string names the first entry in upper case; offset 0 leaves it no place of its own.
Bytes TwoEntries() {
  auto alias = fixtures::StoredEntry("Sound.Copy.h4d", {});
  alias.first_string = "";
  alias.second_string = "SOUND.BOOM.H4D";
  alias.offset = 0;
  return fixtures::BuildH4r({fixtures::PackedEntry("Sound.Boom.H4D", Bytes(100, 1)), alias});
}

TEST_F(H4rOpeningTest, ListsLowerCaseNamesAndCallsTheWindowInOrder) {
  const Bytes file = TwoEntries();
  auto p = Write("Data.H4r", file);
  ASSERT_TRUE(Open(p));
  EXPECT_EQ(archive.kind, ArchiveKind::akH4R);
  EXPECT_EQ(archive.path, p);
  ASSERT_EQ(archive.FileCount(), 2u);
  const formats::FileRecord& boom = archive.table[0];
  EXPECT_EQ(boom.name, "sound.boom.h4d");
  EXPECT_EQ(boom.second_name, "");  // "None" came first
  // Data follows the 8-byte header, so the first entry starts at 8.
  EXPECT_EQ(boom.offset, 8u);
  EXPECT_EQ(boom.packed_size, 100u);
  EXPECT_NE(boom.size, boom.packed_size);
  // The empty first string lets the second give the second name, in lower case; the record
  // without place or length stands for that entry.
  const formats::FileRecord& copy = archive.table[1];
  EXPECT_EQ(copy.second_name, "sound.boom.h4d");
  EXPECT_EQ(copy.offset, boom.offset);
  EXPECT_EQ(copy.size, boom.size);
  EXPECT_EQ(copy.packed_size, boom.packed_size);
  EXPECT_EQ(copy.state, formats::FileState::fsNone);
  // DrawTrees comes only after the status texts; the empty archive below has none. The cache then
  // holds the count and, for each record, its name, size, offset and packed size, each on its own
  // line ended by CR LF.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"SetTreeVisible:1", "SetFilterVisible:0", "ClearTree",
                                      "SetStatusText:0:Count of Files: 2",
                                      "SetStatusText:3:Resource File Name: Data.H4r", "DrawTrees",
                                      "SetFileMask:1", "TV1Change", "Cbchanger"}));
  // The entry cache lists the records as the table holds them.
  EXPECT_EQ(Text(fixtures::ReadFile(Rek())), "2\r\nsound.boom.h4d\r\n" + std::to_string(boom.size) +
                                                 "\r\n8\r\n100\r\n" + "sound.copy.h4d\r\n" +
                                                 std::to_string(boom.size) + "\r\n8\r\n100\r\n");
}

// An archive without entries neither loads the saved tree nor draws one, and no Data.rek is
// written for it.
TEST_F(H4rOpeningTest, EmptyArchiveReadsAndWritesNoCache) {
  auto p = Write("Data.h4r", fixtures::BuildH4r({}));
  std::filesystem::create_directories(Config());
  // A one-folder saved tree is in place, so an empty archive is shown to pass it by.
  fixtures::WriteFile(Config() / "Data.tmp", Bytes{'x', '\r', '\n'});
  ASSERT_TRUE(Open(p));
  EXPECT_EQ(archive.FileCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(Rek()));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"SetTreeVisible:1", "SetFilterVisible:0",
                                                  "ClearTree", "SetStatusText:0:Count of Files: 0",
                                                  "SetStatusText:3:Resource File Name: Data.h4r",
                                                  "SetFileMask:1", "TV1Change", "Cbchanger"}));
}

// Each case puts its own Data.rek in place before reopening. The records still come from the
// archive, and the cache is written back byte for byte as after the first opening.
TEST_F(H4rOpeningTest, EntryCacheThatDisagreesIsIgnoredAndRewritten) {
  auto p = Write("Data.h4r", TwoEntries());
  ASSERT_TRUE(Open(p));
  const Bytes good = fixtures::ReadFile(Rek());
  const formats::FileTable expected = archive.table;
  // The namesake case keeps the right count of 2 but lists other sizes and offsets, so a cache
  // checked by its count alone would be taken.
  const std::pair<const char*, std::string> caches[] = {
      {"missing", ""},
      {"another count", "3\r\n"},
      {"same count, other places (a namesake archive elsewhere)",
       "2\r\nsound.boom.h4d\r\n5\r\n999999\r\n100\r\nsound.copy.h4d\r\n5\r\n999999\r\n100\r\n"},
      {"garbage", "\x01\x02"},
  };
  for (const auto& [what, text] : caches) {
    std::filesystem::remove(Rek());
    // "missing" is the only case whose name starts with 'm', so it alone leaves no cache file.
    if (*what != 'm') fixtures::WriteFile(Rek(), Bytes(text.begin(), text.end()));
    ASSERT_TRUE(Open(p)) << what;
    EXPECT_EQ(fixtures::ReadFile(Rek()), good) << what;
    ASSERT_EQ(archive.FileCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(archive.table[i].offset, expected[i].offset) << what;
      EXPECT_EQ(archive.table[i].size, expected[i].size) << what;
    }
  }
}

// Each leading tab puts a line one level deeper: "sound" becomes {0, "sound"} and "\tboom" becomes
// {1, "boom"}.
TEST_F(H4rOpeningTest, SavedTreeIsLoadedWhenItHoldsUp) {
  auto p = Write("Data.h4r", TwoEntries());
  std::filesystem::create_directories(Config());
  fixtures::WriteFile(Config() / "Data.tmp",
                      {'s', 'o', 'u', 'n', 'd', '\r', '\n', '\t', 'b', 'o', 'o', 'm', '\r', '\n'});
  ASSERT_TRUE(Open(p));
  EXPECT_EQ(view.loaded, (std::vector<formats::H4rTreeNode>{{0, "sound"}, {1, "boom"}}));
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "DrawTrees"), 0);

  // A saved tree whose levels jump is not ours: the tree is built instead.
  fixtures::WriteFile(Config() / "Data.tmp", {'\t', '\t', 'x', '\r', '\n'});
  // Cleared so the counts below cover only the second opening, whose saved tree starts at level 2
  // with nothing above it.
  view.calls.clear();
  ASSERT_TRUE(Open(p));
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "DrawTrees"), 1);
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "LoadTree"), 0);
}

// The tree cache is named after the archive's file name alone, so a namesake archive in
// another folder finds the tree saved for the other one. A saved tree that lacks a folder of
// these entries is not theirs: the tree is built from the names. One that holds every folder
// (and more, such as empty folders the user made) is loaded as it was left.
TEST_F(H4rOpeningTest, SavedTreeThatDoesNotFitTheEntriesIsIgnored) {
  // These names give the folders sound, heroes under sound, and strings; a saved tree must hold
  // all three to be loaded.
  auto p = Write("Data.h4r", fixtures::BuildH4r({fixtures::StoredEntry("sound.heroes.k.h4d", {1}),
                                                 fixtures::StoredEntry("strings.a.h4d", {2})}));
  std::filesystem::create_directories(Config());
  const struct {
    const char* what;
    const char* saved;
    bool loaded;
  } cases[] = {
      {"another archive's folders", "bitmap_raw\r\n\tgui\r\n", false},
      {"a folder missing", "sound\r\n\theroes\r\n", false},
      {"the parent only", "sound\r\nstrings\r\n", false},
      {"every folder", "strings\r\nsound\r\n\theroes\r\n", true},
      {"every folder and an empty one", "sound\r\n\theroes\r\n\tnew\r\nstrings\r\n", true},
  };
  // The same archive is reopened with each saved tree, and the calls are cleared first so each
  // case counts its own opening.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.saved;
    fixtures::WriteFile(Config() / "Data.tmp", Bytes(text.begin(), text.end()));
    view.calls.clear();
    ASSERT_TRUE(Open(p));
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "LoadTree"), c.loaded ? 1 : 0);
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "DrawTrees"), c.loaded ? 0 : 1);
  }
}

// Aliases are written with offset 0 and no data and name their target by the second string.
TEST_F(H4rOpeningTest, CacheListsExactlyWhatTheTableHoldsEvenForChainedStandIns) {
  auto alias = [](const std::string& name, const std::string& target) {
    auto e = fixtures::StoredEntry(name, {});
    e.first_string = "";
    e.second_string = target;
    e.offset = 0;
    return e;
  };
  // a stands for b, which stands for c; d names nothing and keeps its own (empty) place.
  auto p = Write("Data.h4r", fixtures::BuildH4r({alias("a.h4d", "b.h4d"), alias("b.h4d", "c.h4d"),
                                                 fixtures::StoredEntry("c.h4d", {1, 2, 3}),
                                                 alias("d.h4d", "nothing.h4d")}));
  ASSERT_TRUE(Open(p));
  // b stands for c, so it takes c's 3 bytes; d's target does not exist, so it keeps its own size
  // of 0.
  EXPECT_EQ(archive.table[1].size, 3u);
  EXPECT_EQ(archive.table[3].size, 0u);
  // The cache is parsed back and compared field by field with the table, so every alias must be
  // cached with its resolved place and size.
  const auto cached = formats::ParseH4rEntryCache(Text(fixtures::ReadFile(Rek())));
  ASSERT_TRUE(cached);
  ASSERT_EQ(cached->size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*cached)[i].offset, archive.table[i].offset) << i;
    EXPECT_EQ((*cached)[i].size, archive.table[i].size) << i;
  }
}

// A 400-character name comes back whole in the table.
TEST_F(H4rOpeningTest, LongNamesAreKeptWhole) {
  const std::string name(400, 'q');
  auto p = Write("Data.h4r", fixtures::BuildH4r({fixtures::StoredEntry(name, {1})}));
  ASSERT_TRUE(Open(p));
  EXPECT_EQ(archive.table[0].name, name);
}

// For each case the good archive is opened first and its table kept. The damaged one must fail
// with exactly one ShowMessage call and leave the good archive's path, kind and offsets as they
// were, with no Bad.rek written.
TEST_F(H4rOpeningTest, DamagedArchivesAreRefusedAndLeaveThePreviousOneOpen) {
  auto good = Write("Good.h4r", TwoEntries());
  const Bytes entry = fixtures::BuildH4r({fixtures::StoredEntry("a.h4d", {1, 2, 3})});
  // Works on a copy: v goes into the 4 bytes from at, least significant byte first.
  auto with = [](Bytes b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  // entry: header (8), data (3), count at 11, record from 15: offset, stored, unpacked, ...
  const std::pair<const char*, Bytes> cases[] = {
      {formats::kH4rShortHeader, Bytes{'H', '4', 'R'}},
      {formats::kH4rDirectoryPastEnd, with(entry, 4, 0xFFFFFFF0)},
      {formats::kH4rDirectoryPastEnd, with(entry, 4, static_cast<std::uint32_t>(entry.size() - 3))},
      {formats::kH4rTooManyFiles, with(entry, 11, 20001)},
      {formats::kH4rShortDirectory, with(entry, 11, 2)},
      {formats::kH4rShortDirectory, Bytes(entry.begin(), entry.end() - 1)},
  };
  // The directory offset at byte 4 is set either far past the end or three bytes before the end,
  // one short of the 4-byte count. A count of 20001 is too many, a count of 2 has only one record
  // behind it, and a file cut by one byte ends inside the directory.
  for (const auto& [message, bytes] : cases) {
    ASSERT_TRUE(Open(good));
    const formats::FileTable before = archive.table;
    auto bad = Write("Bad.h4r", bytes);
    view.calls.clear();
    EXPECT_FALSE(Open(bad)) << message;
    EXPECT_EQ(view.calls, (std::vector<std::string>{std::string("ShowMessage:") + message}));
    EXPECT_EQ(archive.path, good);
    EXPECT_EQ(archive.kind, ArchiveKind::akH4R);
    ASSERT_EQ(archive.table.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(archive.table[i].offset, before[i].offset);
    EXPECT_FALSE(std::filesystem::exists(Config() / "Bad.rek")) << message;
  }
}

// With no cache folder given, an upper-case extension still opens as H4R, and no cache is written
// beside the archive or in a config folder.
TEST_F(H4rOpeningTest, ExtensionInAnyCaseOpensWithoutCachesWhenNoFolderIsGiven) {
  auto p = Write("x.H4R", TwoEntries());
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  EXPECT_EQ(archive.kind, ArchiveKind::akH4R);
  EXPECT_FALSE(std::filesystem::exists(dir / "x.rek"));
  EXPECT_FALSE(std::filesystem::exists(Config()));
}

}  // namespace
