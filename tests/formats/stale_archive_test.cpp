// One archive open twice (two windows, or a window and another program): a "Make" from a
// table read before the file last changed would copy entries from where other bytes now lie
// or drop entries it never saw. It is refused, writes nothing and keeps the pending work.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "fake_view.h"
#include "formats/archive_opening.h"
#include "formats/rebuild.h"
#include "h4r_fixture.h"
#include "snd_vid_fixture.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using formats::FileState;
using formats::MakeStatus;

class StaleArchiveTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  fixtures::RecordingView view;
  formats::MakeOptions options;

  void Add(formats::OpenArchive& archive, const std::string& file) {
    fixtures::WriteFile(dir / file, fixtures::Pattern(3000, static_cast<std::uint8_t>(file[0])));
    archive.table.push_back({file, (dir / file).string(), 0, 0, 0, FileState::fsNew});
  }

  formats::MakeResult Make(formats::OpenArchive& archive) {
    return formats::ToolButton2Click(archive, view, options);
  }

  // An archive of each kind that "Make" writes, with two entries.
  struct Case {
    std::string file;
    Bytes bytes;
  };
  static std::vector<Case> Cases() {
    const Bytes a = fixtures::Pattern(3044, 1), b = fixtures::Pattern(2000, 2);
    return {
        {"sounds.snd", fixtures::BuildSnd(
                           {{std::string("alpha\0wav", 9), a}, {std::string("bravo\0wav", 9), b}})},
        {"clips.vid", fixtures::BuildVid({{"alpha.bik", a}, {"bravo.bik", b}})},
        {"game.lod", fixtures::BuildLod({{"ALPHA.TXT", a, true}, {"BRAVO.TXT", b, false}})},
        {"data.h4r", fixtures::BuildH4r({fixtures::PackedEntry("strings.alpha.h4d", a),
                                         fixtures::StoredEntry("bink.bravo.h4d", b)})},
    };
  }

  // The case's archive written afresh and opened by two windows.
  void OpenTwice(const Case& c, formats::OpenArchive& first, formats::OpenArchive& second,
                 std::filesystem::path* path) {
    *path = dir / c.file;
    fixtures::WriteFile(*path, c.bytes);
    ASSERT_TRUE(formats::Opens(first, view, *path, {}));
    ASSERT_TRUE(formats::Opens(second, view, *path, {}));
  }
};

TEST_F(StaleArchiveTest, MakeRefusesAnArchiveChangedSinceItWasOpened) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.file);
    formats::OpenArchive first, second;
    std::filesystem::path path;
    ASSERT_NO_FATAL_FAILURE(OpenTwice(c, first, second, &path));
    Add(second, "delta.txt");

    // The first window deletes an entry and makes, then adds one and makes again.
    first.table[0].second_name = first.table[0].name;
    first.table[0].name = "Deleted";
    first.table[0].state = FileState::fsDeleted;
    ASSERT_EQ(Make(first).status, MakeStatus::kDone);
    Add(first, "aaa.txt");
    ASSERT_EQ(Make(first).status, MakeStatus::kDone);
    const Bytes made = fixtures::ReadFile(path);

    const formats::FileTable pending = second.table;
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto result = Make(second);
      EXPECT_EQ(result.status, MakeStatus::kRefused);
      EXPECT_EQ(result.message, "The archive " + path.string() +
                                    " has changed on disk since it was opened. Reopen it "
                                    "before \"Make\".");
      EXPECT_EQ(fixtures::ReadFile(path), made);
      ASSERT_EQ(second.table.size(), pending.size());
      EXPECT_EQ(second.table.back().state, FileState::fsNew);
      EXPECT_EQ(second.table.back().second_name, pending.back().second_name);
    }

    // Opened again, the second window writes its work beside the first one's.
    ASSERT_TRUE(formats::Opens(second, view, path, {}));
    EXPECT_EQ(second.FileCount(), first.FileCount());
    Add(second, "delta.txt");
    ASSERT_EQ(Make(second).status, MakeStatus::kDone);
    EXPECT_EQ(second.FileCount(), first.FileCount() + 1);
  }
}

// The same bytes under another date (a touch, a copy put back) are the same archive: "Make"
// writes it, before and after a real change was refused and the archive reopened.
TEST_F(StaleArchiveTest, MakeWritesAnArchiveWhoseDateAloneChanged) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.file);
    formats::OpenArchive first, second;
    std::filesystem::path path;
    ASSERT_NO_FATAL_FAILURE(OpenTwice(c, first, second, &path));
    const std::uint32_t count = first.FileCount();
    Add(first, "delta.txt");
    Add(second, "echo.txt");

    // Two dates years back, unlike any a write of the test gives the file.
    const timespec dates[][2] = {{{1000000000, 0}, {1000000000, 0}},
                                 {{1500000000, 0}, {1500000000, 0}}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), dates[0], 0), 0);
    const auto made = Make(first);
    ASSERT_EQ(made.status, MakeStatus::kDone) << made.message;
    EXPECT_EQ(first.FileCount(), count + 1);

    // The second window read the file before the first one made it: that is a real change.
    ASSERT_EQ(Make(second).status, MakeStatus::kRefused);
    ASSERT_TRUE(formats::Opens(second, view, path, {}));
    Add(second, "echo.txt");
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), dates[1], 0), 0);
    const auto again = Make(second);
    ASSERT_EQ(again.status, MakeStatus::kDone) << again.message;
    EXPECT_EQ(second.FileCount(), count + 2);
  }
}

// Another program that changed one byte of the header or directory in place and put the old
// date back left the size and date as they were: the bytes still tell.
TEST_F(StaleArchiveTest, MakeRefusesADirectoryChangedUnderTheSameSizeAndDate) {
  for (const Case& c : Cases()) {
    for (const bool last : {false, true}) {
      SCOPED_TRACE(c.file + (last ? ", last byte" : ", first byte"));
      const auto path = dir / c.file;
      fixtures::WriteFile(path, c.bytes);
      struct stat before {};
      ASSERT_EQ(::stat(path.c_str(), &before), 0);
      formats::OpenArchive archive;
      ASSERT_TRUE(formats::Opens(archive, view, path, {}));
      ASSERT_TRUE(archive.stamp);
      Add(archive, "delta.txt");

      // The first or last byte the stamp covers, of the directory where it has one of its own.
      const formats::ByteRange range = archive.stamp->ranges.back();
      const std::uint64_t end =
          std::min<std::uint64_t>(range.offset + range.length, c.bytes.size());
      Bytes changed = c.bytes;
      changed[last ? end - 1 : range.offset] ^= 0x01;
      fixtures::WriteFile(path, changed);
      const timespec dates[2] = {before.st_atim, before.st_mtim};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), dates, 0), 0);

      const auto result = Make(archive);
      EXPECT_EQ(result.status, MakeStatus::kRefused) << result.message;
      EXPECT_EQ(fixtures::ReadFile(path), changed);
    }
  }
}

}  // namespace
