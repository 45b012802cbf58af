// Loading through a gzip that is missing, fails, warns, hangs or unpacks too much.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "cartivo/gzip_tool.h"
#include "cartivo/load_map.h"
#include "cartivo/map_error.h"
#include "fake_view.h"
#include "map_fixture.h"
#include "packed_files.h"

namespace cartivo_test {
namespace {

using namespace cartivo;

class GzipRun : public ::testing::Test {
 protected:
  void SetUp() override {
    tilecopa_fixtures::FixtureMap fixture;
    fixture.size = 18;
    file_ = folder_.path() / "map.h3m";
    WritePackedMap(file_, tilecopa_fixtures::BuildMap(fixture));
    view_.fileName = file_.string();
  }

  // The message of the error LoadMap raised; the map must be closed afterwards.
  std::string LoadFailure(const std::string& gzip) {
    std::string message = "(no error)";
    try {
      LoadMap(view_, map_, gzip);
    } catch (const std::exception& error) {
      message = error.what();
    }
    EXPECT_EQ(view_.fileName, "");
    EXPECT_FALSE(map_.IsOpen());
    return message;
  }

  TempFolder folder_;
  std::filesystem::path file_;
  FakeView view_;
  LoadedMap map_;
};

TEST_F(GzipRun, MissingProgramIsAFailure) {
  EXPECT_NE(LoadFailure((folder_.path() / "no-gzip-here").string()), "(no error)");
}

TEST_F(GzipRun, NonZeroExitIsAFailure) {
  const auto gzip = WriteScript(folder_.path(), "failing", "gzip \"$@\"\nexit 1");
  EXPECT_EQ(LoadFailure(gzip), "gzip failed with exit status 1");
}

TEST_F(GzipRun, WarningStatusStillLoads) {
  const auto gzip = WriteScript(folder_.path(), "warning", "gzip \"$@\"\nexit 2");
  EXPECT_EQ(LoadMap(view_, map_, gzip), LoadResult::Loaded);
  EXPECT_TRUE(map_.IsOpen());
}

TEST_F(GzipRun, NoUnpackedFileIsReported) {
  const auto gzip = WriteScript(folder_.path(), "idle", "exit 0");
  EXPECT_EQ(LoadFailure(gzip), kExtractedNotFoundMessage);
}

TEST_F(GzipRun, SleepingPastTheTimeoutIsAbandoned) {
  const auto gzip = WriteScript(folder_.path(), "sleeping", "sleep 30");
  EXPECT_EQ(LoadFailure(gzip), kGzipTimeoutMessage);
}

TEST_F(GzipRun, UnpackedSizeAboveTheCapIsRefusedUnread) {
  // A sparse file: no disk or memory is spent on it unless it is read.
  const auto gzip = WriteScript(folder_.path(), "bomb",
                                "truncate -s " + std::to_string(kMaxUnpackedSize + 1) + " 8675309");
  EXPECT_EQ(LoadFailure(gzip), "");
}

// gzip is watched while it unpacks: one whose output passes the cap is ended then, not left to
// fill the disk until the time-out.
TEST_F(GzipRun, UnpackingPastTheCapIsEndedAtOnce) {
  const auto gzip =
      WriteScript(folder_.path(), "slow-bomb",
                  "truncate -s " + std::to_string(kMaxUnpackedSize + 1) + " 8675309\nsleep 30");
  EXPECT_EQ(LoadFailure(gzip), "");
}

TEST(FindGzip, PrefersTheOneBesideTheProgram) {
  TempFolder folder;
  const std::string program_folder = folder.path().string() + "/";
  EXPECT_EQ(FindGzip(program_folder), "gzip");
  WriteScript(folder.path(), "gzip", "exit 0");
  EXPECT_EQ(FindGzip(program_folder), program_folder + "gzip");
}

TEST(GzipWorkFolder, RemovesTheFolderAKilledRunLeft) {
  TempFolder temp;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  // A process that has ended, and a live one (this test), each with a folder of their own.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const auto left = temp.path() / ("cartivo-" + std::to_string(dead) + ".a1b2c3");
  const auto alive = temp.path() / ("cartivo-" + std::to_string(::getpid()) + ".d4e5f6");
  for (const auto& folder : {left, alive}) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "map.h3m.gz") << "packed";
  }
  {
    WorkFolder work;
    EXPECT_EQ(
        work.path().filename().string().rfind("cartivo-" + std::to_string(::getpid()) + ".", 0), 0u)
        << work.path();
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(alive / "map.h3m.gz"));
  }
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace cartivo_test
