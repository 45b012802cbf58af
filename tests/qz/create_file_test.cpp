/*
 * Tests qz::CreateFileForcingDirs, which opens a path with access, share and disposition flags in
 * the style of CreateFile. It returns a FileHandle that holds either an fd or an error. The table
 * runs each disposition against a missing folder, an empty folder, or a file holding "old". In
 * these cases only CREATE_ALWAYS and OPEN_ALWAYS make a missing folder; the other dispositions
 * fail there with ENOENT. Further tests check that reads and writes follow the access flags, that
 * share modes turn a second opener away with EWOULDBLOCK, and that a destroyed handle frees the
 * file again.
 */
#include "qz/create_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using qz::CreateFileForcingDirs;

constexpr std::uint32_t kReadWrite = qz::GENERIC_READ | qz::GENERIC_WRITE;

struct DispositionCase {
  const char* name;
  std::uint32_t access;
  std::uint32_t disposition;
  // When file_exists is true, folder_exists must also be true, since the file is written into the
  // folder.
  bool file_exists;    // the file is there with "old" in it (in its folder)
  bool folder_exists;  // else neither the folder nor the file are there
  int error;           // 0 when it opens
  bool folder_made;    // the missing folder is there afterwards
  // Expected size in bytes when the file opens: 3 where "old" is kept, 0 where the file is new or
  // emptied.
  std::uintmax_t size_after;
};

void PrintTo(const DispositionCase& c, std::ostream* os) {
  *os << c.name;
}

class CreateFileForcingDirsTable : public testing::TestWithParam<DispositionCase> {};

TEST_P(CreateFileForcingDirsTable, OpensAndMakesFoldersByDisposition) {
  const DispositionCase& c = GetParam();
  qz_test::ScratchFolder scratch;
  // Two missing levels, "deep" and "er", so making the folder needs a recursive create.
  const std::string folder = scratch / "deep/er";
  const std::string file = folder + "/work.bin";
  if (c.folder_exists) fs::create_directories(folder);
  if (c.file_exists) std::ofstream(file) << "old";

  const qz::FileHandle handle = CreateFileForcingDirs(file, c.access, 0, c.disposition);
  if (c.error == 0) {
    ASSERT_TRUE(handle.valid()) << handle.error().message();
    EXPECT_EQ(fs::file_size(file), c.size_after);
    // Every handle that opens is expected to have close-on-exec set.
    EXPECT_EQ(::fcntl(handle.fd(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  } else {
    EXPECT_FALSE(handle.valid());
    EXPECT_EQ(handle.error().value(), c.error);
  }
  // folder_made is only checked when the folder was missing at the start.
  if (!c.folder_exists) {
    EXPECT_EQ(fs::is_directory(folder), c.folder_made);
  }
}

// For example, TruncateWithoutWriting expects EINVAL because TRUNCATE_EXISTING is asked with only
// GENERIC_READ. The unknown disposition 9 also gives EINVAL, and it makes no folder.
INSTANTIATE_TEST_SUITE_P(
    Dispositions, CreateFileForcingDirsTable,
    testing::Values(
        DispositionCase{"CreateNewMissingFolder", kReadWrite, qz::CREATE_NEW, false, false, ENOENT,
                        false, 0},
        DispositionCase{"CreateNewExisting", kReadWrite, qz::CREATE_NEW, true, true, EEXIST, false,
                        0},
        DispositionCase{"CreateNewFresh", kReadWrite, qz::CREATE_NEW, false, true, 0, false, 0},
        DispositionCase{"CreateAlwaysMissingFolder", kReadWrite, qz::CREATE_ALWAYS, false, false, 0,
                        true, 0},
        DispositionCase{"CreateAlwaysEmptiesOld", qz::GENERIC_WRITE, qz::CREATE_ALWAYS, true, true,
                        0, false, 0},
        DispositionCase{"OpenAlwaysMissingFolder", kReadWrite, qz::OPEN_ALWAYS, false, false, 0,
                        true, 0},
        DispositionCase{"OpenAlwaysKeepsOld", qz::GENERIC_READ, qz::OPEN_ALWAYS, true, true, 0,
                        false, 3},
        DispositionCase{"OpenExistingMissingFolder", kReadWrite, qz::OPEN_EXISTING, false, false,
                        ENOENT, false, 0},
        DispositionCase{"OpenExistingKeepsOld", kReadWrite, qz::OPEN_EXISTING, true, true, 0, false,
                        3},
        DispositionCase{"TruncateExistingMissingFolder", kReadWrite, qz::TRUNCATE_EXISTING, false,
                        false, ENOENT, false, 0},
        DispositionCase{"TruncateExisting", qz::GENERIC_WRITE, qz::TRUNCATE_EXISTING, true, true, 0,
                        false, 0},
        DispositionCase{"TruncateWithoutWriting", qz::GENERIC_READ, qz::TRUNCATE_EXISTING, true,
                        true, EINVAL, false, 0},
        DispositionCase{"UnknownDisposition", kReadWrite, 9, false, false, EINVAL, false, 0}),
    [](const testing::TestParamInfo<DispositionCase>& info) { return info.param.name; });

// CREATE_ALWAYS empties the 16-byte "older and longer", so after writing "abc" the size is 3.
// pread at offset 0 reads the bytes back through the same fd, which needs read access as well.
TEST(CreateFileForcingDirs, ReadsAndWritesAsAsked) {
  qz_test::ScratchFolder scratch;
  const std::string file = scratch / "rw.bin";
  std::ofstream(file) << "older and longer";
  {
    const qz::FileHandle handle = CreateFileForcingDirs(file, kReadWrite, 0, qz::CREATE_ALWAYS);
    ASSERT_TRUE(handle);
    ASSERT_EQ(::write(handle.fd(), "abc", 3), 3);
    char back[3] = {};
    ASSERT_EQ(::pread(handle.fd(), back, 3, 0), 3);
    EXPECT_EQ(std::string(back, 3), "abc");
  }
  EXPECT_EQ(fs::file_size(file), 3u);
  const qz::FileHandle reader = CreateFileForcingDirs(file, qz::GENERIC_READ, 0, qz::OPEN_EXISTING);
  ASSERT_TRUE(reader);
  // The handle opened with GENERIC_READ only must refuse a write, returning a negative result.
  EXPECT_LT(::write(reader.fd(), "x", 1), 0);
}

struct ShareCase {
  std::uint32_t first, second;
  bool second_opens;
};

void PrintTo(const ShareCase& c, std::ostream* os) {
  *os << "share " << c.first << " then " << c.second;
}

class CreateFileForcingDirsShare : public testing::TestWithParam<ShareCase> {};

TEST_P(CreateFileForcingDirsShare, ANotSharedFileIsHeldAlone) {
  const ShareCase& c = GetParam();
  qz_test::ScratchFolder scratch;
  const std::string file = scratch / "shared.bin";
  std::ofstream(file) << "keep";
  // The first holder opens with share c.first. The second asks CREATE_ALWAYS with share c.second,
  // and would empty the file if it were let in.
  const qz::FileHandle first = CreateFileForcingDirs(file, kReadWrite, c.first, qz::OPEN_EXISTING);
  ASSERT_TRUE(first);
  const qz::FileHandle second =
      CreateFileForcingDirs(file, kReadWrite, c.second, qz::CREATE_ALWAYS);
  EXPECT_EQ(second.valid(), c.second_opens);
  if (!c.second_opens) {
    EXPECT_EQ(second.error().value(), EWOULDBLOCK);
    // The file still holds the 4 bytes of "keep".
    EXPECT_EQ(fs::file_size(file), 4u);  // a refused opener empties nothing
  }
}

constexpr std::uint32_t kShareAll = qz::FILE_SHARE_READ | qz::FILE_SHARE_WRITE;

// The second opener gets in only when both openers share. {0, kShareAll} shows that the first
// holder's refusal wins, {kShareAll, 0} shows that the second's refusal also counts, and
// FILE_SHARE_READ on both opens even though both ask for read and write access.
INSTANTIATE_TEST_SUITE_P(ShareModes, CreateFileForcingDirsShare,
                         testing::Values(ShareCase{0, 0, false}, ShareCase{0, kShareAll, false},
                                         ShareCase{kShareAll, 0, false},
                                         ShareCase{qz::FILE_SHARE_READ, qz::FILE_SHARE_READ, true},
                                         ShareCase{kShareAll, kShareAll, true}));

TEST(CreateFileForcingDirs, AClosedFileIsFreeAgain) {
  qz_test::ScratchFolder scratch;
  const std::string file = scratch / "again.bin";
  { ASSERT_TRUE(CreateFileForcingDirs(file, kReadWrite, 0, qz::CREATE_ALWAYS)); }
  EXPECT_TRUE(CreateFileForcingDirs(file, kReadWrite, 0, qz::CREATE_ALWAYS));
}

}  // namespace
