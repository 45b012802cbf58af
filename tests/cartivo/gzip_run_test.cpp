// Loading through a gzip that is missing, fails, warns, hangs or unpacks too much.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "cartivo/gzip_tool.h"
#include "cartivo/load_map.h"
#include "cartivo/map_error.h"
#include "common/work_files.h"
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
  // A run killed with its work folder full, and a live one (this test) with a folder of its own.
  const pid_t dead = ::fork();
  if (dead == 0) {
    WorkFolder work;
    std::ofstream(work.Packed()) << "packed";
    ::raise(SIGKILL);
  }
  ASSERT_GT(dead, 0);
  int status = 0;
  ::waitpid(dead, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  std::filesystem::path left;
  for (const auto& e : std::filesystem::directory_iterator(temp.path())) left = e.path();
  EXPECT_EQ(left.filename().string().rfind("cartivo-" + std::to_string(dead) + ".", 0), 0u) << left;
  ASSERT_TRUE(std::filesystem::exists(left / kPackedWorkName));
  const auto alive = common::MakeRunFolder(temp.path(), "cartivo-", nullptr);
  ASSERT_TRUE(alive.has_value());
  std::ofstream(*alive / kPackedWorkName) << "packed";
  {
    WorkFolder work;
    EXPECT_EQ(
        work.path().filename().string().rfind("cartivo-" + std::to_string(::getpid()) + ".", 0), 0u)
        << work.path();
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(*alive / kPackedWorkName));
  }
  if (old)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace cartivo_test
