#include "formats/snd_vid/snd_vid_make.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fake_view.h"
#include "file_size_limit.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "snd_vid_fixture.h"
#include "support/as_user.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace {

using formats::FileState;
using formats::MakeStatus;
using Bytes = std::vector<std::uint8_t>;

class SndVidRebuildTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;
  formats::MakeOptions options;

  std::filesystem::path Open(const std::string& file, const Bytes& bytes) {
    auto p = dir / file;
    fixtures::WriteFile(p, bytes);
    EXPECT_TRUE(formats::Opens(archive, view, p, {}));
    return p;
  }

  // What the drop command leaves in the table for a file to add.
  void Add(const std::string& name, const Bytes& bytes) {
    auto src = dir / ("src_" + name);
    fixtures::WriteFile(src, bytes);
    archive.table.push_back({name, src.string(), 0, 0, 0, FileState::fsNew});
  }

  void Delete(std::size_t i) {
    archive.table[i].second_name = archive.table[i].name;
    archive.table[i].name = "Deleted";
    archive.table[i].state = FileState::fsDeleted;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& r : archive.table) names.push_back(r.name);
    return names;
  }

  Bytes Extract(std::uint32_t i) {
    auto target = dir / "out.bin";
    EXPECT_TRUE(formats::SaveSNDVID(archive, archive.path, target, i, nullptr));
    return fixtures::ReadFile(target);
  }

  std::size_t FilesInDir() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir.path()), {}));
  }
};

TEST_F(SndVidRebuildTest, SndIsWrittenSortedWithAddsAndDeletes) {
  Bytes big(formats::kCopyChunk + 3);  // copied in two blocks
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 13);
  auto path = Open("game.snd", fixtures::BuildSnd({{std::string("zeta\0wav", 8), {1, 2}},
                                                   {std::string("gone\0wav", 8), {3}},
                                                   {std::string("mid\0wavXX", 9), big}}));
  Delete(1);
  Add("b.wav", {'b', 'b'});
  Add("A.WAV", {'a'});
  int progress_calls = 0;
  options.progress = [&](std::size_t done, std::size_t total) {
    ++progress_calls;
    EXPECT_LE(done, total);
  };
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  EXPECT_EQ(progress_calls, 4);

  EXPECT_EQ(Names(), (std::vector<std::string>{"A.WAV", "B.WAV", "MID.WAV", "ZETA.WAV"}));
  const Bytes file = fixtures::ReadFile(path);
  ASSERT_GE(file.size(), 4u + 4 * 48);
  EXPECT_EQ(common::GetU32(file.data()), 4u);
  // The directory entry of b.wav: b, a zero byte, WAV, zeros to 40 bytes.
  std::string field(reinterpret_cast<const char*>(file.data()) + 4 + 48, 40);
  EXPECT_EQ(field, std::string("b\0WAV", 5) + std::string(35, '\0'));
  EXPECT_EQ(common::GetU32(file.data() + 4 + 40), 4u + 4 * 48);  // data follows the table
  EXPECT_EQ(file.size(), 4u + 4 * 48 + 1 + 2 + big.size() + 2);

  EXPECT_EQ(Extract(0), Bytes{'a'});
  EXPECT_EQ(Extract(1), (Bytes{'b', 'b'}));
  EXPECT_EQ(Extract(2), big);
  EXPECT_EQ(Extract(3), (Bytes{1, 2}));
  for (const auto& r : archive.table) EXPECT_EQ(r.state, FileState::fsNone);
}

TEST_F(SndVidRebuildTest, VidNamesAreCutToSixteenAndEntriesFollowTheirData) {
  Open("video.vid", fixtures::BuildVid({{"intro.bik", {1, 1, 1}}, {"old.bik", {2}}}));
  Delete(0);
  Add("ABCDEFGHIJKLMNOPQRST.BIK", {5, 6, 7, 8});
  Add("credits.smk", {});
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  EXPECT_EQ(Names(), (std::vector<std::string>{"ABCDEFGHIJKLMNOP", "CREDITS.SMK", "OLD.BIK"}));
  EXPECT_EQ(archive.table[0].offset, 4u + 3 * 44);
  EXPECT_EQ(Extract(0), (Bytes{5, 6, 7, 8}));
  EXPECT_EQ(Extract(1), Bytes{});
  EXPECT_EQ(Extract(2), Bytes{2});
  EXPECT_EQ(archive.table[2].size, 1u);
}

// An archive opened through a link (the game's archive linked into a work folder) is rebuilt
// into the linked file, which keeps its bits; the link stays a link.
TEST_F(SndVidRebuildTest, MakeWritesThroughALinkToTheRealArchive) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "game");
  const auto game = dir / "game/Heroes3.snd";
  fixtures::WriteFile(game, fixtures::BuildSnd({{std::string("old\0wav", 7), {3}}}));
  fs::permissions(game, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(game, dir / "work.snd");
  ASSERT_TRUE(formats::Opens(archive, view, dir / "work.snd", {}));
  Add("new.wav", {4, 5});
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  EXPECT_TRUE(fs::is_symlink(dir / "work.snd"));
  EXPECT_EQ(common::GetU32(fixtures::ReadFile(game).data()), 2u);
  EXPECT_EQ(fs::status(game).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "game"), {}), 1);
}

// A link to nothing is not rebuilt into a file of its own: Make says why and writes nothing,
// whether the linked archive is gone before Make opens it or only once it is being written (a
// file removed while it is held open, whose name under /proc links to the removed file).
TEST_F(SndVidRebuildTest, MakeThroughALinkToNothingSaysWhyAndWritesNothing) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "game");
  const auto game = dir / "game/Heroes3.snd";
  fixtures::WriteFile(game, fixtures::BuildSnd({{std::string("old\0wav", 7), {3}}}));
  fs::create_symlink("game/Heroes3.snd", dir / "work.snd");
  ASSERT_TRUE(formats::Opens(archive, view, dir / "work.snd", {}));
  Add("new.wav", {4, 5});
  fs::remove(game);
  auto made = formats::ToolButton2Click(archive, view, options);
  EXPECT_EQ(made.status, MakeStatus::kRefused);
  EXPECT_EQ(made.message, "Can't open: " + (dir / "work.snd").string() + " is a symbolic link to " +
                              game.string() + ", which does not exist");
  EXPECT_TRUE(fs::is_empty(dir / "game"));

  const auto held = Open("held.snd", fixtures::BuildSnd({{std::string("old\0wav", 7), {3}}}));
  const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  fs::remove(held);
  archive.path = "/proc/self/fd/" + std::to_string(fd);
  made = formats::ToolButton2Click(archive, view, options);
  ::close(fd);
  EXPECT_EQ(made.status, MakeStatus::kFailed);
  EXPECT_NE(made.message.find("Cannot write the archive: " + archive.path.string() +
                              " is a symbolic link to " + held.string()),
            std::string::npos)
      << made.message;
  EXPECT_NE(made.message.find(", which does not exist."), std::string::npos) << made.message;
  EXPECT_EQ(FilesInDir(), 3u);  // game, work.snd and the file to add
}

TEST_F(SndVidRebuildTest, NamesEqualButForCaseAreWrittenOnce) {
  Open("game.snd", fixtures::BuildSnd({}));
  Add("a.wav", {1});
  Add("A.WAV", {2});
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  EXPECT_EQ(Names(), std::vector<std::string>{"A.WAV"});
  EXPECT_EQ(Extract(0), Bytes{1});  // the first record of the name
}

// A refused or failed rebuild leaves the archive's bytes, the pending records and the folder
// exactly as they were.
TEST_F(SndVidRebuildTest, ImpossibleRebuildsChangeNothing) {
  struct Case {
    std::string archive_file;
    std::vector<std::pair<std::string, bool>> adds;  // name, whether its source exists
    std::string message_part;
  } cases[] = {
      {"a.snd", {{"BOOM.MP3", true}}, "would both be stored as \"BOOM.WAV\""},
      {"b.snd",
       {{std::string(37, 'L') + "1.WAV", true}, {std::string(37, 'L') + "2.WAV", true}},
       "would both be stored as"},
      {"c.vid",
       {{"ABCDEFGHIJKLMNOP1.BIK", true}, {"ABCDEFGHIJKLMNOP2.BIK", true}},
       "would both be stored as \"ABCDEFGHIJKLMNOP\""},
      {"d.snd", {{"MISSING.WAV", false}}, "Can't open"},
  };
  for (const auto& c : cases) {
    const bool snd = c.archive_file.ends_with(".snd");
    const std::vector<fixtures::SndVidFixtureEntry> entries = {
        {snd ? std::string("boom\0wav", 8) : "boom.bik", {1, 2, 3}}};
    auto path =
        Open(c.archive_file, snd ? fixtures::BuildSnd(entries) : fixtures::BuildVid(entries));
    const Bytes before = fixtures::ReadFile(path);
    for (const auto& [name, exists] : c.adds) {
      if (exists) {
        Add(name, {9});
      } else {
        archive.table.push_back({name, (dir / "nowhere").string(), 0, 0, 0, FileState::fsNew});
      }
    }
    const formats::FileTable table = archive.table;
    const std::size_t files = FilesInDir();
    const auto result = formats::ToolButton2Click(archive, view, options);
    EXPECT_EQ(result.status, MakeStatus::kRefused) << c.archive_file;
    EXPECT_NE(result.message.find(c.message_part), std::string::npos) << result.message;
    EXPECT_EQ(fixtures::ReadFile(path), before) << c.archive_file;
    EXPECT_EQ(archive.table.size(), table.size());
    EXPECT_EQ(archive.table.back().state, FileState::fsNew);
    EXPECT_EQ(archive.path, path);
    EXPECT_EQ(FilesInDir(), files) << c.archive_file;
  }
}

// A source that changes after the directory was planned stops the copy: the archive keeps
// its old bytes, the records stay pending, and no work file is left beside it.
TEST_F(SndVidRebuildTest, FailurePartWayLeavesTheOldArchive) {
  auto path = Open("game.vid", fixtures::BuildVid({{"keep.bik", {4, 4}}}));
  const Bytes before = fixtures::ReadFile(path);
  Add("A.BIK", {1});
  Add("B.BIK", {2, 2});
  const std::size_t files = FilesInDir();
  options.progress = [&](std::size_t done, std::size_t) {
    if (done == 1) fixtures::WriteFile(archive.table[2].second_name, {2, 2, 2});
  };
  const auto result = formats::ToolButton2Click(archive, view, options);
  EXPECT_EQ(result.status, MakeStatus::kFailed);
  EXPECT_NE(result.message.find("changed"), std::string::npos) << result.message;
  EXPECT_EQ(fixtures::ReadFile(path), before);
  EXPECT_EQ(FilesInDir(), files);
  EXPECT_EQ(archive.table[1].state, FileState::fsNew);
  EXPECT_EQ(archive.table[2].state, FileState::fsNew);
}

// A disk that takes no more: the entry or file that could not be copied is named with the
// system's reason, and the archive and the pending record stay as they were.
TEST_F(SndVidRebuildTest, AFullDiskSaysWhy) {
  const Bytes big = fixtures::Pattern(5000);
  struct Case {
    std::string old_name;  // sorted before or after the file to add
    Bytes old_bytes;
    Bytes added;
    std::string starts;
  };
  const Case cases[] = {
      {"a.wav", big, {1}, "Cannot copy A.WAV into the new archive: "},
      {"z.wav", {2}, big, "Cannot copy " + (dir / "src_b.wav").string() + " into the archive: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old_name);
    const auto path = Open(
        "game.snd", fixtures::BuildSnd({{c.old_name.substr(0, 1) + '\0' + "wav", c.old_bytes}}));
    const Bytes before = fixtures::ReadFile(path);
    Add("b.wav", c.added);
    formats::MakeResult result;
    {
      const fixtures::FileSizeLimit limit(1000);
      result = formats::ToolButton2Click(archive, view, options);
    }
    EXPECT_EQ(result.status, MakeStatus::kFailed);
    EXPECT_EQ(result.message.rfind(c.starts, 0), 0u) << result.message;
    EXPECT_TRUE(result.message.ends_with(std::string(": ") + std::strerror(EFBIG) + "."))
        << result.message;
    EXPECT_EQ(fixtures::ReadFile(path), before);
    EXPECT_EQ(archive.table.back().state, FileState::fsNew);
  }
}

// "Make" of an archive the user may not write names the archive once, with the reason, and
// speaks of its folder only when the folder is what refuses.
TEST_F(SndVidRebuildTest, AnArchiveTheUserMayNotWriteIsNamedOnceWithTheReason) {
  namespace fs = std::filesystem;
  fs::permissions(dir.path(), fs::perms::all);
  fs::create_directory(dir / "locked");
  const struct {
    const char* file;
    fs::perms mode;
    const char* reason;
  } cases[] = {
      {"a.snd", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       ": Permission denied."},
      {"locked/b.snd", fs::perms::all, ": cannot create a file in its folder: Permission denied."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = Open(c.file, fixtures::BuildSnd({{std::string("old\0wav", 7), {3}}}));
    Add("new.wav", {4, 5});
    fs::permissions(dir / ("src_new.wav"), fs::perms::all);
    fs::permissions(path, c.mode);
    fs::permissions(dir / "locked", fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    const Bytes before = fixtures::ReadFile(path);
    const auto found = fixtures::RunAsOrdinaryUser([&]() -> std::string {
      const auto made = formats::ToolButton2Click(archive, view, options);
      const std::string expected = "Cannot write the archive: " + path.string() + c.reason;
      return made.message == expected ? "" : "said \"" + made.message + "\"";
    });
    EXPECT_EQ(found, std::optional<std::string>(""));
    EXPECT_EQ(fixtures::ReadFile(path), before);
  }
}

TEST_F(SndVidRebuildTest, DeletingEveryEntryLeavesAnEmptyArchive) {
  auto path = Open("game.snd", fixtures::BuildSnd({{std::string("a\0wav", 5), {1}}}));
  Delete(0);
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  EXPECT_EQ(archive.FileCount(), 0u);
  EXPECT_EQ(fixtures::ReadFile(path), (Bytes{0, 0, 0, 0}));
}

TEST_F(SndVidRebuildTest, EmptyTableWritesNothing) {
  auto path = Open("empty.vid", {});
  EXPECT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kNoFiles);
  EXPECT_TRUE(fixtures::ReadFile(path).empty());
}

}  // namespace
