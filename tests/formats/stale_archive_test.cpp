// One archive open twice (two windows, or a window and another program): a "Make" from a
// table read before the file last changed would copy entries from where other bytes now lie
// or drop entries it never saw. It is refused, writes nothing and keeps the pending work.
#include <gtest/gtest.h>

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
};

TEST_F(StaleArchiveTest, MakeRefusesAnArchiveChangedSinceItWasOpened) {
  struct Case {
    std::string file;
    Bytes bytes;
  };
  const Bytes a = fixtures::Pattern(3044, 1), b = fixtures::Pattern(2000, 2);
  const Case cases[] = {
      {"sounds.snd",
       fixtures::BuildSnd({{std::string("alpha\0wav", 9), a}, {std::string("bravo\0wav", 9), b}})},
      {"clips.vid", fixtures::BuildVid({{"alpha.bik", a}, {"bravo.bik", b}})},
      {"game.lod", fixtures::BuildLod({{"ALPHA.TXT", a, true}, {"BRAVO.TXT", b, false}})},
      {"data.h4r", fixtures::BuildH4r({fixtures::PackedEntry("strings.alpha.h4d", a),
                                       fixtures::StoredEntry("bink.bravo.h4d", b)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = dir / c.file;
    fixtures::WriteFile(path, c.bytes);
    formats::OpenArchive first, second;
    ASSERT_TRUE(formats::Opens(first, view, path, {}));
    ASSERT_TRUE(formats::Opens(second, view, path, {}));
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

}  // namespace
