// Work files of runs that were killed: each carries its writer's process id, and the next run
// writing into the same folder removes those whose writer no longer runs, and nothing else.
#include "common/work_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "common/file_io.h"
#include "support/lod_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Runs body in a child that body ends with SIGKILL, as a user's kill would; the child's id.
pid_t KilledChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the child ended with " << status;
  return child;
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A writer killed while the new file has its hidden name alone (when it replaces a file, and
// when it writes a work file beside one) leaves that name, with its id, and the old file as it
// was; the next write into the folder removes the name. Work names of a writer that runs, and
// whatever is not exactly a work file's name, stay.
TEST(WorkFiles, AWriterKilledMidWayLeavesNothingForGood) {
  const Bytes old_bytes = {'o', 'l', 'd'};
  const Bytes new_bytes = {'n', 'e', 'w'};
  const std::function<void(const fs::path&)> deaths[] = {
      [&](const fs::path& target) {
        common::g_between_link_and_rename = [] { ::raise(SIGKILL); };
        common::WriteFileAtomic(target, new_bytes, /*sync=*/false);
      },
      [&](const fs::path& target) {
        std::string work;
        const int fd = common::CreateWorkFileBeside(target, &work);
        if (fd >= 0 && ::write(fd, new_bytes.data(), new_bytes.size()) == 3) ::raise(SIGKILL);
      }};
  for (const auto& die : deaths) {
    fixtures::TempDir dir;
    const fs::path picture = dir / "K0182.PCX";
    fixtures::WriteFile(picture, old_bytes);
    const pid_t child = KilledChild([&] { die(picture); });
    const std::string dead = ".K0182.PCX.work-" + std::to_string(child) + "-";
    ASSERT_EQ(Names(dir.path()).size(), 2u);
    const std::string left = *Names(dir.path()).begin();
    EXPECT_EQ(left.rfind(dead, 0), 0u) << left;
    EXPECT_EQ(fixtures::ReadFile(dir / left), new_bytes);
    EXPECT_EQ(fixtures::ReadFile(picture), old_bytes);

    const std::string running = ".K0182.PCX.work-" + std::to_string(::getpid()) + "-ff";
    const std::set<std::string> others = {running,
                                          ".K0182.PCX.keep",
                                          ".notes.1.2",
                                          "K0182.PCX.work-" + std::to_string(child) + "-1",
                                          dead + "1x",
                                          dead,
                                          ".K0182.PCX.work-0" + std::to_string(child) + "-1",
                                          "..work-" + std::to_string(child) + "-1"};
    for (const auto& name : others) fixtures::WriteFile(dir / name, old_bytes);
    // A folder of the work-name form is nobody's work file.
    fs::create_directory(dir / (dead + "2"));

    ASSERT_TRUE(common::WriteFileAtomic(dir / "K0183.PCX", new_bytes, /*sync=*/false));
    std::set<std::string> expected = others;
    expected.insert({"K0182.PCX", "K0183.PCX", dead + "2"});
    EXPECT_EQ(Names(dir.path()), expected);
  }
}

// A run folder carries its run's id; making the next one removes the folders of runs that
// died, with what they held, and leaves those of running runs and other names alone.
TEST(WorkFiles, TheNextRunFolderRemovesTheFoldersOfRunsThatDied) {
  fixtures::TempDir temp;
  const pid_t child = KilledChild([&] {
    const auto folder = common::MakeRunFolder(temp.path(), "make.", nullptr);
    if (folder) fixtures::WriteFile(*folder / "packed", Bytes(1000, 7));
    ::raise(SIGKILL);
  });
  ASSERT_EQ(Names(temp.path()).size(), 1u);
  const std::string dead = *Names(temp.path()).begin();
  EXPECT_EQ(dead.rfind("make." + std::to_string(child) + ".", 0), 0u) << dead;
  EXPECT_EQ(dead.size(), std::string("make." + std::to_string(child) + ".XXXXXX").size());

  const std::string running = "make." + std::to_string(::getpid()) + ".abcdef";
  const std::set<std::string> folders = {running, "make.abcdef",
                                         "view." + std::to_string(child) + ".abcdef",
                                         "make." + std::to_string(child) + ".abcdefg"};
  for (const auto& name : folders) fs::create_directory(temp / name);
  const std::string file = "make." + std::to_string(child) + ".zzzzzz";
  fixtures::WriteFile(temp / file, Bytes{1});

  std::string error;
  const auto mine = common::MakeRunFolder(temp.path(), "make.", &error);
  ASSERT_TRUE(mine.has_value()) << error;
  EXPECT_EQ(mine->filename().string().rfind("make." + std::to_string(::getpid()) + ".", 0), 0u);
  std::set<std::string> expected = folders;
  expected.insert({file, mine->filename().string()});
  EXPECT_EQ(Names(temp.path()), expected);
}

}  // namespace
