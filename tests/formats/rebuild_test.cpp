#include "formats/rebuild.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <set>
#include <stdexcept>

#include "fake_view.h"
#include "formats/archive_opening.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace {

using formats::FileState;
using formats::MakeStatus;

// An 8-bit picture with a full palette.
std::vector<std::uint8_t> Bmp8(std::int32_t w, std::int32_t h) {
  fixtures::ByteVector pixels(static_cast<std::size_t>(w * h));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
  return fixtures::MakeBmp({.width = w, .height = h}, pixels, fixtures::Pattern(1024));
}

class RebuildTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;
  formats::MakeOptions options;

  void SetUp() override {
    std::filesystem::create_directories(dir / "game");
    options.HMMIIIPath = dir / "game";
  }

  std::filesystem::path Open(const std::vector<fixtures::LodFixtureEntry>& entries) {
    auto p = dir / "game.lod";
    fixtures::WriteFile(p, fixtures::BuildLod(entries));
    EXPECT_TRUE(formats::Opens(archive, view, p, {}));
    return p;
  }

  void Add(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    auto src = dir / file;
    fixtures::WriteFile(src, bytes);
    archive.table.push_back({file, src.string(), 0, 0, 0, FileState::fsNew});
  }

  std::vector<std::uint8_t> Extract(std::uint32_t i) {
    EXPECT_TRUE(archive.LOD1.ExtractEntry(i, 0, {}));
    return {archive.LOD1.data().begin(), archive.LOD1.data().end()};
  }
};

TEST_F(RebuildTest, AddedBmpBecomesAPackedGamePicture) {
  Open({{"OLD.TXT", {'o', 'l', 'd'}, true}});
  Add("view.bmp", Bmp8(5, 3));
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  ASSERT_EQ(archive.FileCount(), 2u);
  EXPECT_EQ(archive.table[1].name, "VIEW.PCX");
  EXPECT_EQ(archive.table[1].state, FileState::fsNone);
  EXPECT_GT(archive.table[1].packed_size, 0u);
  // The converted picture stays in the game folder, and the archive holds exactly it.
  auto pcx = fixtures::ReadFile(dir / "game" / "view.PCX");
  EXPECT_EQ(pcx.size(), 12u + 15 + 768);
  EXPECT_EQ(Extract(1), pcx);
  EXPECT_EQ(Extract(0), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "game"), {}), 1);
}

// A picture edited in the graphics editor waits in a work folder of the launcher's; once the
// archive holds it, the copy goes with its folder, while a file the user dropped stays.
TEST_F(RebuildTest, ALaunchersCopyGoesWithItsFolderOnceWritten) {
  Open({{"ADVMAP.PCX", {'o', 'l', 'd'}, true}});
  const auto work = dir / "vaultic2-open-a";
  std::filesystem::create_directory(work);
  fixtures::WriteFile(work / "ADVMAP.bmp", Bmp8(4, 2));
  archive.table[0].name = "ADVMAP.BMP";
  archive.table[0].second_name = (work / "ADVMAP.bmp").string();
  archive.table[0].state = FileState::fsNewTemp;
  Add("view.bmp", Bmp8(5, 3));
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  EXPECT_EQ(archive.table[0].name, "ADVMAP.PCX");
  EXPECT_EQ(Extract(0), fixtures::ReadFile(dir / "game" / "ADVMAP.PCX"));
  EXPECT_FALSE(std::filesystem::exists(work));
  EXPECT_TRUE(std::filesystem::exists(dir / "view.bmp"));
}

TEST_F(RebuildTest, MasksAreStoredAndDeletedEntriesLeaveTheDirectory) {
  std::vector<fixtures::LodFixtureEntry> entries;
  for (int i = 0; i < 10; ++i)
    entries.push_back({"E" + std::to_string(i) + ".TXT", {static_cast<std::uint8_t>(i)}, true});
  Open(entries);
  for (int i : {2, 5, 9}) {
    archive.table[i].second_name = archive.table[i].name;
    archive.table[i].name = "Deleted";
    archive.table[i].state = FileState::fsDeleted;
  }
  Add("A.MSK", {1, 2, 3});
  Add("b.msg", {4, 5});
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  ASSERT_EQ(archive.FileCount(), 9u);
  std::vector<std::string> names;
  for (const auto& r : archive.table) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"E0.TXT", "E1.TXT", "E3.TXT", "E4.TXT", "E6.TXT",
                                             "E7.TXT", "E8.TXT", "A.MSK", "B.MSG"}));
  EXPECT_EQ(archive.table[7].packed_size, 0u);
  EXPECT_EQ(archive.table[8].packed_size, 0u);
  EXPECT_EQ(Extract(7), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(Extract(6), (std::vector<std::uint8_t>{8}));
}

TEST_F(RebuildTest, PictureNamesAreWrittenInTheSingleByteCodePage) {
  Open({});
  Add("вид.bmp", Bmp8(3, 2));
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  ASSERT_EQ(archive.FileCount(), 1u);
  EXPECT_EQ(archive.table[0].name, "\xE2\xE8\xE4.PCX");  // the letters are not capitalised
}

TEST_F(RebuildTest, LongNamesFromTheArchiveAreWrittenBackWhole) {
  std::string long_name("LONGERNAME12345", 15);  // no dot: the whole field is the name
  Open({{long_name, {'z'}, false}});
  Add("N.TXT", {'n'});
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  EXPECT_EQ(archive.table[0].name, long_name);
  EXPECT_EQ(Extract(0), std::vector<std::uint8_t>{'z'});
}

// Refused rebuilds touch nothing: the archive's bytes and the pending records stay.
TEST_F(RebuildTest, ImpossibleRebuildsAreRefusedBeforeWriting) {
  auto path = Open({{"A.TXT", {'a'}, false}});
  const auto before = fixtures::ReadFile(path);

  Add("much_too_long_name.txt", {'x'});
  auto result = formats::ToolButton2Click(archive, view, options);
  EXPECT_EQ(result.status, MakeStatus::kRefused);
  EXPECT_NE(result.message.find("12"), std::string::npos);
  EXPECT_EQ(fixtures::ReadFile(path), before);
  EXPECT_EQ(archive.table.back().state, FileState::fsNew);

  archive.table.pop_back();
  for (int i = 0; i < 10000; ++i)
    archive.table.push_back({"F.TXT", (dir / "A.TXT").string(), 0, 0, 0, FileState::fsNew});
  EXPECT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kRefused);
  EXPECT_EQ(fixtures::ReadFile(path), before);
}

// Every source is converted and packed before the archive is touched: a bad one late in the
// list refuses "Make", naming the file, and leaves the archive, the game folder and the
// pending records as they were, however often it is tried.
TEST_F(RebuildTest, BadSourceLateInTheListRefusesBeforeWriting) {
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;  // empty: the source is missing
  };
  // Image tools write run-length compressed BMPs by default.
  auto rle = fixtures::MakeBmp({.width = 2, .height = 2, .compression = 1}, {1, 2, 3, 4},
                               fixtures::Pattern(1024));
  const Case cases[] = {{"packed.bmp", rle}, {"missing.txt", {}}};
  for (const Case& c : cases) {
    auto path = Open({{"KEEP.TXT", {'k'}, true}});
    const auto before = fixtures::ReadFile(path);
    Add("ONE.TXT", {'1'});
    Add("good.bmp", Bmp8(3, 2));
    if (c.bytes.empty())
      archive.table.push_back({c.file, (dir / c.file).string(), 0, 0, 0, FileState::fsNew});
    else
      Add(c.file, c.bytes);
    const formats::FileTable pending = archive.table;
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto result = formats::ToolButton2Click(archive, view, options);
      EXPECT_EQ(result.status, MakeStatus::kRefused) << c.file;
      EXPECT_NE(result.message.find(c.file), std::string::npos) << result.message;
      EXPECT_EQ(fixtures::ReadFile(path), before) << c.file;
      ASSERT_EQ(archive.table.size(), pending.size());
      for (std::size_t i = 1; i < pending.size(); ++i) {
        EXPECT_EQ(archive.table[i].state, FileState::fsNew) << c.file;
        EXPECT_EQ(archive.table[i].second_name, pending[i].second_name) << c.file;
      }
      EXPECT_TRUE(std::filesystem::is_empty(dir / "game")) << c.file;
    }
  }
}

// A failure while the entries are appended cuts the archive back to its old length; the old
// directory still describes it and the records stay pending.
TEST_F(RebuildTest, FailureWhileAppendingLeavesTheArchiveAtItsOldLength) {
  auto path = Open({{"KEEP.TXT", {'k'}, true}});
  const auto before = fixtures::ReadFile(path);
  Add("ONE.TXT", std::vector<std::uint8_t>(5000, '1'));
  Add("TWO.TXT", {'2'});
  options.progress = [](std::size_t done, std::size_t) {
    if (done == 1) throw std::runtime_error("No space left on device");
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto result = formats::ToolButton2Click(archive, view, options);
    EXPECT_EQ(result.status, MakeStatus::kFailed);
    EXPECT_NE(result.message.find("No space"), std::string::npos) << result.message;
    EXPECT_EQ(fixtures::ReadFile(path), before);
    EXPECT_EQ(archive.table[1].state, FileState::fsNew);
    EXPECT_EQ(archive.table[2].state, FileState::fsNew);
  }
  formats::OpenArchive reopened;
  ASSERT_TRUE(formats::Opens(reopened, view, path, {}));
  EXPECT_EQ(reopened.FileCount(), 1u);
}

// A "Make" that dies part-way, here a child stopped by the file-size limit while it prepares
// the files after the pictures, leaves the archive as it was and no work file in the game
// folder: the next "Make" leaves there the converted pictures and nothing else, and removes the
// dead run's work folder.
TEST_F(RebuildTest, AMakeThatDiesPartWayLeavesNoWorkFileInTheGameFolder) {
  const auto path = Open({{"KEEP.TXT", {'k'}, true}});
  const auto before = fixtures::ReadFile(path);
  std::set<std::string> pictures;
  for (int i = 0; i < 20; ++i) {
    Add("pic" + std::to_string(i) + ".bmp", Bmp8(40, 30));
    pictures.insert("pic" + std::to_string(i) + ".PCX");
  }
  // Bytes that do not pack: the work file grows past the limit with them.
  std::vector<std::uint8_t> noise(400000);
  std::mt19937 random(7);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  Add("noise.txt", noise);
  // The temporary folder the dead child leaves stays inside the test's folder.
  const auto temp = dir / "tmp";
  std::filesystem::create_directories(temp);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("TMPDIR", temp.c_str(), 1);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    const rlimit size{100000, 100000};
    ::setrlimit(RLIMIT_FSIZE, &size);
    formats::ToolButton2Click(archive, view, options);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << status;
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(fixtures::ReadFile(path), before);

  // The dead run's work folder waits in the temporary folder under the run's id ...
  std::set<std::string> work;
  for (const auto& e : std::filesystem::directory_iterator(temp))
    work.insert(e.path().filename().string());
  ASSERT_EQ(work.size(), 1u);
  EXPECT_EQ(work.begin()->rfind("make." + std::to_string(child) + ".", 0), 0u) << *work.begin();

  // ... until the next "Make", which leaves the temporary folder empty.
  const char* old_tmpdir = std::getenv("TMPDIR");
  const std::string saved_tmpdir = old_tmpdir ? old_tmpdir : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  archive.table.pop_back();
  const auto made = formats::ToolButton2Click(archive, view, options).status;
  if (old_tmpdir)
    ::setenv("TMPDIR", saved_tmpdir.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_EQ(made, MakeStatus::kDone);
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir / "game"))
    left.insert(e.path().filename().string());
  EXPECT_EQ(left, pictures);
  EXPECT_EQ(archive.FileCount(), 21u);
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}

TEST_F(RebuildTest, EmptyTablesAndReadOnlyKindsWriteNothing) {
  archive.kind = formats::ArchiveKind::akLOD;
  EXPECT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kNoFiles);
  archive.table.push_back({"X.BMP", "", 0, 1, 1, FileState::fsNew});
  archive.kind = formats::ArchiveKind::akAggHMMII;
  EXPECT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kNotWritten);
}

}  // namespace
