#include "common/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "support/in_child.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class AtomicFileWriterTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "file_io_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Every file in the folder (hidden ones included) with its bytes.
  std::map<std::string, Bytes> Files() const {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::directory_iterator(dir))
      files[e.path().filename().string()] = *common::ReadWholeFile(e.path());
    return files;
  }
};

// The file gets the ordinary permissions of a user's file as the umask leaves them, whether
// it is new or replaces one, and no work file stays beside it.
TEST_F(AtomicFileWriterTest, WrittenFilesTakeThePermissionsTheUmaskLeaves) {
  const Bytes data = {1, 2, 3};
  for (const mode_t mask : {022, 077, 002}) {
    const mode_t old_mask = ::umask(mask);
    for (const bool replace : {false, true}) {
      const fs::path path = dir / "out.bin";
      if (!replace) fs::remove(path);
      ASSERT_TRUE(common::WriteFileAtomic(path, data, /*sync=*/replace)) << mask;
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << mask << " " << replace;
      EXPECT_EQ(Files(), (std::map<std::string, Bytes>{{"out.bin", data}})) << mask;
    }
    std::string work;
    const int fd = common::CreateWorkFileBeside(dir / "x.bin", &work);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << mask;
    EXPECT_EQ(fs::path(work).parent_path(), dir);
    EXPECT_EQ(fs::path(work).filename().string().rfind(".x.bin.", 0), 0u) << work;
    ::close(fd);
    fs::remove(work);
    ::umask(old_mask);
  }
}

// A writer that is not committed, or whose writes fail half-way (the file size limit), leaves
// the old file as it was and nothing else; a new name stays absent.
TEST_F(AtomicFileWriterTest, AnUnfinishedWriteLeavesNoPartialFile) {
  const Bytes old = {'o', 'l', 'd'};
  const Bytes big(64 * 1024, 7);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  for (const bool exists : {true, false}) {
    const fs::path path = dir / "keep.bin";
    fs::remove(path);
    if (exists) {
      ASSERT_TRUE(common::WriteFileAtomic(path, old));
    }
    const auto before = Files();
    {
      common::AtomicFileWriter out(path);
      ASSERT_TRUE(out.is_open());
      ASSERT_TRUE(out.Write(big.data(), big.size()));
    }
    EXPECT_EQ(Files(), before) << exists;

    rlimit cut = limit;
    cut.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
    std::string error;
    const bool written = common::WriteFileAtomic(path, big, /*sync=*/false, &error);
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_FALSE(written) << exists;
    // Named by the file the user asked for, not the hidden work name.
    EXPECT_EQ(error, path.string() + ": " + std::strerror(EFBIG));
    EXPECT_EQ(Files(), before) << exists;
  }
  std::signal(SIGXFSZ, old_handler);
}

// A path that is not a regular file is refused at once with its own reason: a named pipe is
// not waited on (the read runs in a child that an alarm would end), and a folder is not said
// to be missing.
TEST_F(AtomicFileWriterTest, OnlyRegularFilesAreOpenedForReading) {
  ASSERT_EQ(::mkfifo((dir / "pipe.jra").c_str(), 0600), 0);
  fs::create_directory(dir / "Objects");
  ASSERT_TRUE(common::WriteFileAtomic(dir / "tree.jra", Bytes{1, 2}));
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"pipe.jra", " is not a regular file"},
               {"Objects", " is not a regular file"},
               {"none.jra", ": No such file or directory"},
               {"tree.jra", ""}};
  for (const auto& c : cases) {
    const fs::path path = dir / c.name;
    const auto said = fixtures::RunInChildWithin(5, [&] {
      const common::InputFile in(path);
      if (in.is_open()) return "open " + std::to_string(in.size());
      return in.error() + (common::ReadWholeFile(path) ? " but read whole" : "");
    });
    ASSERT_TRUE(said.has_value()) << c.name << " was waited on";
    EXPECT_EQ(*said, *c.reason ? path.string() + c.reason : "open 2");
  }
}

}  // namespace
