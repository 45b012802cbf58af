#include "formats/new_archive.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "fake_view.h"
#include "formats/archive_opening.h"
#include "support/lod_fixture.h"

namespace {

using formats::ArchiveKind;
using Bytes = std::vector<std::uint8_t>;

TEST(NewArchiveTest, ChosenKindDecidesTheExtension) {
  struct Case {
    std::string chosen;
    ArchiveKind kind;
    std::string path;
  };
  const Case cases[] = {
      {"/d/test.LOD", ArchiveKind::akSND, "/d/test.LOD.snd"},  // the filter, not the name
      {"/d/test.H4R", ArchiveKind::akH4R, "/d/test.H4R"},      // compared in lower case
      {"/d/Untitled", ArchiveKind::akLOD, "/d/Untitled.lod"},
      {"/d/Movies.vid", ArchiveKind::akVID, "/d/Movies.vid"},
      {"/d/a.Snd", ArchiveKind::akSND, "/d/a.Snd"},
      {"/d/x.vid", ArchiveKind::akLOD, "/d/x.vid.lod"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formats::NewArchivePath(c.chosen, c.kind).string(), c.path) << c.chosen;
  }
}

// Each kind is written as the editor lays out an empty archive and opens with no entries.
TEST(NewArchiveTest, EachKindIsCreatedEmptyAndOpens) {
  struct Case {
    ArchiveKind kind;
    Bytes bytes;
  };
  const Case cases[] = {
      {ArchiveKind::akH4R, {'H', '4', 'R', 5, 8, 0, 0, 0, 0, 0, 0, 0}},
      {ArchiveKind::akLOD, fixtures::BuildLod({})},  // written apart from the LOD component
      {ArchiveKind::akVID, {}},
      {ArchiveKind::akSND, {}},
  };
  fixtures::TempDir dir;
  for (const Case& c : cases) {
    const auto path = formats::NewArchivePath(dir.path() / "new", c.kind);
    std::string error;
    ASSERT_TRUE(formats::CreateEmptyArchive(path, c.kind, &error)) << error;
    EXPECT_EQ(fixtures::ReadFile(path), c.bytes) << path;
    EXPECT_EQ(formats::EmptyArchiveBytes(c.kind), c.bytes) << path;
    // Nothing is left beside the new file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), &c - cases + 1);
    if (c.kind == ArchiveKind::akH4R) continue;  // its reader opens it (window tests)
    formats::OpenArchive archive;
    archive.table.resize(3);
    fixtures::RecordingView view;
    ASSERT_TRUE(formats::Opens(archive, view, path, {})) << path;
    EXPECT_EQ(archive.kind, c.kind);
    EXPECT_EQ(archive.FileCount(), 0u);
    EXPECT_TRUE(view.messages.empty());
  }
}

// An existing file is replaced whole; a creation that fails leaves the old file and the folder
// as they were.
TEST(NewArchiveTest, ReplacesWholeOrChangesNothing) {
  fixtures::TempDir dir;
  const auto path = dir.path() / "old.snd";
  fixtures::WriteFile(path, {1, 2, 3, 4});
  ASSERT_TRUE(formats::CreateEmptyArchive(path, ArchiveKind::akSND));
  EXPECT_TRUE(fixtures::ReadFile(path).empty());

  const auto locked = dir.path() / "locked";
  std::filesystem::create_directory(locked);
  const auto kept = locked / "kept.lod";
  fixtures::WriteFile(kept, {9, 9});
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  const bool can_write_anyway = access(locked.c_str(), W_OK) == 0;  // running as root
  for (ArchiveKind kind : {ArchiveKind::akH4R, ArchiveKind::akLOD, ArchiveKind::akSND}) {
    if (can_write_anyway) break;
    std::string error;
    EXPECT_FALSE(formats::CreateEmptyArchive(kept, kind, &error));
    EXPECT_NE(error.find(kept.string()), std::string::npos) << error;
    EXPECT_EQ(fixtures::ReadFile(kept), (Bytes{9, 9}));
  }
  chmod(locked.c_str(), 0755);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);

  std::string error;
  EXPECT_FALSE(
      formats::CreateEmptyArchive(dir.path() / "missing" / "a.vid", ArchiveKind::akVID, &error));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
  EXPECT_FALSE(formats::CreateEmptyArchive(dir.path() / "a.agg", ArchiveKind::akAggHMMII));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.agg"));
}

// A new archive named through a link (the game's archive linked into a work folder) replaces
// the linked file with its permissions, for each kind; a link to nothing is refused with the
// reason and makes no file.
TEST(NewArchiveTest, ALinkLeadsToTheArchiveItReplaces) {
  namespace fs = std::filesystem;
  fixtures::TempDir dir;
  fs::create_directory(dir.path() / "game");
  const auto real = dir.path() / "game" / "real.arc";
  const auto link = dir.path() / "link.arc";
  fs::create_symlink("game/real.arc", link);
  for (ArchiveKind kind : {ArchiveKind::akH4R, ArchiveKind::akLOD, ArchiveKind::akSND}) {
    fixtures::WriteFile(real, {1, 2, 3});
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(formats::CreateEmptyArchive(link, kind, &error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fixtures::ReadFile(real), formats::EmptyArchiveBytes(kind));
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  fs::remove(real);
  std::string error;
  EXPECT_FALSE(formats::CreateEmptyArchive(link, ArchiveKind::akLOD, &error));
  EXPECT_NE(error.find(link.string() + " is a symbolic link to " + real.string() +
                       ", which does not exist"),
            std::string::npos)
      << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_empty(dir.path() / "game"));
}

}  // namespace
