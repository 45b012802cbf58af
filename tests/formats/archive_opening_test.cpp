/*
 * Tests formats::Opens on LOD archives built in a temporary folder. Each test checks what the
 * opened archive holds and the exact sequence of calls the recording view receives. Extensions are
 * matched in any case, and stored names are cut at their first zero byte and upper-cased. A raw
 * packed-size field never turns into a file state. Any failed open must leave the previous
 * archive, its table, its LOD1 reader and the window unchanged.
 */
#include "formats/archive_opening.h"

#include <gtest/gtest.h>

#include "fake_view.h"
#include "support/lod_fixture.h"

using formats::ArchiveKind;
using formats::FileState;

namespace {

class OpeningTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;

  // Each named entry holds the two bytes "hi", so sizes are predictable.
  std::filesystem::path MakeLod(const std::string& file, const std::vector<std::string>& names) {
    std::vector<fixtures::LodFixtureEntry> entries;
    for (const auto& n : names) entries.push_back({n, {'h', 'i'}, true});
    auto p = dir / file;
    fixtures::WriteFile(p, fixtures::BuildLod(entries));
    return p;
  }
};

TEST_F(OpeningTest, OpensLodByExtensionInAnyCase) {
  for (const char* file : {"a.lod", "b.Lod", "c.LOD"}) {
    auto p = MakeLod(file, {"one.txt"});
    EXPECT_TRUE(formats::Opens(archive, view, p, {})) << file;
    EXPECT_EQ(archive.path, p);
    EXPECT_EQ(archive.kind, ArchiveKind::akLOD);
  }
}

TEST_F(OpeningTest, OpenLodFillsTheTableAndCallsTheWindowInOrder) {
  // The explicit length keeps the embedded zero byte and the "zz" after it, so the name-cutting
  // rule is really tested.
  std::string junk_name("ab.def\0zz", 9);
  auto p = MakeLod("game.lod", {junk_name, "Hello.TXT", "noext", "ABCDEFGH.PCX"});
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  ASSERT_EQ(archive.FileCount(), 4u);
  EXPECT_EQ(archive.table[0].name, "AB.DEF");
  EXPECT_EQ(archive.table[1].name, "HELLO.TXT");
  EXPECT_EQ(archive.table[2].name, "NOEXT");
  EXPECT_EQ(archive.table[3].name, "ABCDEFGH.PCX");
  EXPECT_EQ(archive.table[1].size, 2u);
  EXPECT_GT(archive.table[1].packed_size, 0u);
  EXPECT_EQ(archive.table[1].state, FileState::fsNone);
  // The exact order of window calls is part of what an open must do, from the status texts through
  // to the file mask.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"SetStatusText:0:Count of Files: 4",
                                      "SetStatusText:3:Resource File Name: game.lod", "ClearTree",
                                      "SetTreeVisible:0", "SetFilterVisible:1", "Cbchanger",
                                      "LodRefresh", "SetFileMask:2"}));
}

TEST_F(OpeningTest, PackedSizeFromTheFileNeverBecomesAState) {
  auto bytes = fixtures::BuildLod({{"A.TXT", {'x'}, false}, {"B.TXT", {'y'}, false}});
  // The first entry's record starts at 92, records are 32 bytes long, and the packed size sits 28
  // bytes into each record.
  common::PutU32(bytes.data() + 92 + 28, 0xFFFFFFFFu);       // would read as fsNew
  common::PutU32(bytes.data() + 92 + 32 + 28, 0xFFFFFFFEu);  // would read as fsDeleted
  auto p = dir / "states.lod";
  fixtures::WriteFile(p, bytes);
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  EXPECT_EQ(archive.table[0].state, FileState::fsNone);
  EXPECT_EQ(archive.table[1].state, FileState::fsNone);
  // The raw value is still kept as the packed size; only the state ignores it.
  EXPECT_EQ(archive.table[0].packed_size, 0xFFFFFFFFu);
}

// A failed open of any kind leaves the open archive and the window exactly as they were.
TEST_F(OpeningTest, FailedOpensLeaveThePreviousArchive) {
  auto good = MakeLod("good.lod", {"KEEP.TXT"});
  ASSERT_TRUE(formats::Opens(archive, view, good, {}));
  auto short_lod = dir / "short.lod";
  fixtures::WriteFile(short_lod, std::vector<std::uint8_t>(1000, 0));
  auto huge = dir / "huge.lod";
  // An entry count of 10001 is refused as kLodOpenError rather than read.
  fixtures::WriteFile(huge, fixtures::BuildLod({}, {.count = 10001}));
  // A ".lo" file is not opened and triggers no message and no window call.
  auto other = dir / "notes.lo";
  fixtures::WriteFile(other, {1, 2, 3});

  struct Case {
    std::filesystem::path path;
    std::vector<std::string> messages;
  } cases[] = {
      {dir / "missing.lod", {formats::kFileNotExists}},
      {short_lod, {formats::kLodOpenError}},
      {huge, {formats::kLodOpenError}},
      {other, {}},
  };
  for (const auto& c : cases) {
    view.calls.clear();
    view.messages.clear();
    EXPECT_FALSE(formats::Opens(archive, view, c.path, {})) << c.path;
    EXPECT_EQ(view.messages, c.messages) << c.path;
    // Each failure is reported with just its message and makes no other call on the window.
    EXPECT_EQ(view.calls.size(), c.messages.size()) << c.path;
    EXPECT_EQ(archive.path, good);
    EXPECT_EQ(archive.kind, ArchiveKind::akLOD);
    ASSERT_EQ(archive.FileCount(), 1u);
    EXPECT_EQ(archive.table[0].name, "KEEP.TXT");
    EXPECT_EQ(archive.LOD1.FileName, good);
    // The LOD1 reader still points at good.lod and can still extract its entry.
    EXPECT_TRUE(archive.LOD1.ExtractEntry(0, 0, {}));
  }
}

}  // namespace
