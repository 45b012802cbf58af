// "Make" on LOD archives that are damaged, cannot be written, fill the disk or were left by a
// "Make" that was killed: the archive, the game folder and the pending work stay sound.
#include "formats/lod/lod_make.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include "fake_view.h"
#include "file_size_limit.h"
#include "formats/archive_opening.h"
#include "formats/rebuild.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using formats::FileState;
using formats::MakeStatus;

// Bytes that do not pack.
Bytes Noise(std::size_t n, unsigned seed) {
  Bytes b(n);
  std::mt19937 random(seed);
  for (auto& x : b) x = static_cast<std::uint8_t>(random());
  return b;
}

// Makes a file that cannot be opened for writing while it lives: read-only for a user,
// immutable for root, whom permission bits do not stop.
class Unwritable {
 public:
  explicit Unwritable(const std::filesystem::path& path) : path_(path) {
    if (::geteuid() != 0) {
      ok_ = ::chmod(path.c_str(), 0444) == 0;
      error_ = EACCES;
      return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      ok_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) ::close(fd);
    error_ = EPERM;
  }
  ~Unwritable() {
    if (!ok_) return;
    if (::geteuid() != 0) {
      ::chmod(path_.c_str(), 0644);
      return;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  bool ok() const { return ok_; }
  // What opening it for writing fails with.
  int error() const { return error_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
  int error_ = 0;
};

class LodMakeTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;
  formats::MakeOptions options;
  std::filesystem::path path = dir / "game.lod";

  void SetUp() override {
    std::filesystem::create_directories(dir / "game");
    options.HMMIIIPath = dir / "game";
  }

  void Open(const Bytes& bytes) {
    fixtures::WriteFile(path, bytes);
    ASSERT_TRUE(formats::Opens(archive, view, path, {}));
  }

  void Add(const std::string& file, const Bytes& bytes) {
    fixtures::WriteFile(dir / file, bytes);
    archive.table.push_back({file, (dir / file).string(), 0, 0, 0, FileState::fsNew});
  }

  void Delete(std::size_t i) {
    archive.table[i].second_name = archive.table[i].name;
    archive.table[i].name = "Deleted";
    archive.table[i].state = FileState::fsDeleted;
  }

  Bytes Extract(formats::OpenArchive& a, std::uint32_t i) {
    EXPECT_TRUE(a.LOD1.ExtractEntry(i, 0, {})) << i;
    return {a.LOD1.data().begin(), a.LOD1.data().end()};
  }

  // A "Make" that fails or is refused leaves the archive's bytes and the pending records.
  void ExpectNothingWritten(const Bytes& before, const formats::FileTable& pending) {
    EXPECT_EQ(fixtures::ReadFile(path), before);
    ASSERT_EQ(archive.table.size(), pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
      EXPECT_EQ(archive.table[i].state, pending[i].state) << i;
      EXPECT_EQ(archive.table[i].second_name, pending[i].second_name) << i;
    }
  }
};

// Entries that run past the end of the file refuse "Make", as with the other kinds: new data
// would go where their directory entries point. Once they are deleted, "Make" goes ahead.
TEST_F(LodMakeTest, EntriesRunningPastTheEndRefuseMakeUntilDeleted) {
  const Bytes keep = fixtures::Pattern(300, 3);
  Bytes file = fixtures::BuildLod({{"KEEP.TXT", keep, true},
                                   {"SUNSET.PCX", fixtures::Pattern(2000, 5), false},
                                   {"NOTES.DAT", fixtures::Pattern(500, 7), true}});
  Open(file);
  const std::uint32_t cut = archive.table[1].offset + 100;
  file.resize(cut);
  Open(file);
  Add("readme.txt", {'r', 'e', 'a', 'd'});
  const formats::FileTable pending = archive.table;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto result = formats::ToolButton2Click(archive, view, options);
    EXPECT_EQ(result.status, MakeStatus::kRefused);
    EXPECT_EQ(result.message,
              "The entry SUNSET.PCX runs past the end of game.lod: only 100 of its 2000 bytes are "
              "there. Delete or replace it before \"Make\".");
    ExpectNothingWritten(file, pending);
  }

  Delete(1);
  Delete(2);
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  ASSERT_EQ(archive.FileCount(), 2u);
  EXPECT_EQ(archive.table[1].name, "README.TXT");
  EXPECT_EQ(Extract(archive, 0), keep);
  EXPECT_EQ(Extract(archive, 1), (Bytes{'r', 'e', 'a', 'd'}));
}

// Entries whose data runs past the end of the file. A packed one whose stream ends inside the
// file with the entry's size is extracted whole, and "Make" keeps it so: the bytes its stream
// uses stay where they are, their count becomes its packed size, and new data follows them.
// Any other (a stream the file cuts off or that gives fewer bytes, stored bytes cut off)
// refuses "Make" and the file stays as it was.
TEST_F(LodMakeTest, PackedEntriesRunningPastTheEndAreKeptWhenTheirStreamEndsInTheFile) {
  constexpr std::uint32_t kHuge = 0x7FFFFFFF;
  struct Case {
    const char* what;
    bool packed;              // HUGEPS.TXT as a zlib stream, or stored
    std::uint32_t claimed;    // its packed size field; 0: the stream's length plus one
    std::uint32_t size_more;  // added to its size field
    bool followed;            // another entry's data follows its data
    bool twin;                // a second entry lists the same data
    std::size_t junk;         // bytes no entry uses at the end of the file
    std::size_t cut;          // bytes cut off the end of the file
    bool made;
  } cases[] = {
      {"whole stream ends the file", true, kHuge, 0, false, false, 0, 0, true},
      {"packed size one too many", true, 0, 0, false, false, 0, 0, true},
      {"bytes no entry uses follow the stream", true, kHuge, 0, false, false, 700, 0, true},
      {"another entry's data follows the stream", true, kHuge, 0, true, false, 0, 0, true},
      {"two entries list the one stream", true, kHuge, 0, false, true, 0, 0, true},
      {"the file cuts the stream off", true, kHuge, 0, false, false, 0, 40, false},
      {"the file cuts the stream's check off", true, kHuge, 0, false, false, 0, 2, false},
      {"the stream gives fewer bytes than listed", true, kHuge, 1, false, false, 0, 0, false},
      {"stored bytes cut off", false, 0, 0, false, false, 0, 100, false},
      {"stored bytes listed past the end", false, 0, 5, false, false, 0, 0, false},
  };
  const Bytes keep = fixtures::Pattern(300, 3);
  const Bytes text = fixtures::Pattern(4000, 5);
  const Bytes last = fixtures::Pattern(500, 7);
  constexpr std::size_t kEntry = formats::kLodHeaderSize + formats::kLodEntrySize;  // HUGEPS
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<fixtures::LodFixtureEntry> entries = {{"KEEP.TXT", keep, true},
                                                      {"HUGEPS.TXT", text, c.packed}};
    if (c.followed) entries.push_back({"LAST.TXT", last, true});
    Bytes file = fixtures::BuildLod(entries);
    const std::uint32_t offset = common::GetU32(file.data() + kEntry + 16);
    const std::uint32_t stream = c.packed ? common::GetU32(file.data() + kEntry + 28)
                                          : static_cast<std::uint32_t>(text.size());
    if (c.packed) common::PutU32(file.data() + kEntry + 28, c.claimed ? c.claimed : stream + 1);
    common::PutU32(file.data() + kEntry + 20,
                   static_cast<std::uint32_t>(text.size()) + c.size_more);
    if (c.twin) {
      std::memcpy(file.data() + kEntry + formats::kLodEntrySize, file.data() + kEntry,
                  formats::kLodEntrySize);
      std::memcpy(file.data() + kEntry + formats::kLodEntrySize, "TWIN.TXT\0", 9);
      common::PutU32(file.data() + 8, 3);
    }
    file.insert(file.end(), c.junk, 0xA5);
    ASSERT_LT(c.cut, stream);
    file.resize(file.size() - c.cut);
    Open(file);
    const std::uint32_t count = archive.FileCount();
    Add("readme.txt", {'r', 'e', 'a', 'd'});
    const formats::FileTable pending = archive.table;
    const auto result = formats::ToolButton2Click(archive, view, options);

    if (!c.made) {
      const std::uint64_t listed =
          c.packed ? common::GetU32(file.data() + kEntry + 28) : text.size() + c.size_more;
      EXPECT_EQ(result.status, MakeStatus::kRefused);
      EXPECT_EQ(result.message, "The entry HUGEPS.TXT runs past the end of game.lod: only " +
                                    std::to_string(file.size() - offset) + " of its " +
                                    std::to_string(listed) +
                                    " bytes are there. Delete or replace it before \"Make\".");
      ExpectNothingWritten(file, pending);
      continue;
    }
    ASSERT_EQ(result.status, MakeStatus::kDone) << result.message;
    formats::OpenArchive reopened;
    ASSERT_TRUE(formats::Opens(reopened, view, path, {}));
    ASSERT_EQ(reopened.FileCount(), count + 1);
    const std::uint64_t file_size = std::filesystem::file_size(path);
    for (std::uint32_t i = 0; i < reopened.FileCount(); ++i) {
      const formats::FileRecord& r = reopened.table[i];
      EXPECT_LE(std::uint64_t{r.offset} + (r.packed_size ? r.packed_size : r.size), file_size)
          << r.name;
    }
    for (std::uint32_t i : {1u, c.twin ? 2u : 1u}) {
      EXPECT_EQ(reopened.table[i].offset, offset);
      EXPECT_EQ(reopened.table[i].packed_size, stream);
      EXPECT_EQ(Extract(reopened, i), text);
    }
    EXPECT_EQ(Extract(reopened, 0), keep);
    std::uint64_t data_end = std::uint64_t{offset} + stream;
    if (c.followed) {
      EXPECT_EQ(Extract(reopened, 2), last);
      data_end = std::uint64_t{reopened.table[2].offset} + reopened.table[2].packed_size;
    }
    const formats::FileRecord& added = reopened.table[count];
    EXPECT_EQ(added.name, "README.TXT");
    EXPECT_EQ(Extract(reopened, count), (Bytes{'r', 'e', 'a', 'd'}));
    // New data follows the last byte an entry uses: the stream's end, not the end of the file.
    EXPECT_EQ(added.offset, data_end);
    EXPECT_EQ(file_size, std::uint64_t{added.offset} + added.packed_size);
  }
}

// An archive that cannot be opened for writing is found out before the first file is
// written: the converted pictures do not replace those in the game folder.
TEST_F(LodMakeTest, AnArchiveThatCannotBeWrittenLeavesTheGameFolderAlone) {
  Open(fixtures::BuildLod({{"KEEP.TXT", {'k'}, true}}));
  const Bytes before = fixtures::ReadFile(path);
  Add("new1.bmp",
      fixtures::MakeBmp({.width = 4, .height = 3}, fixtures::Pattern(12), fixtures::Pattern(1024)));
  const formats::FileTable pending = archive.table;
  const Unwritable locked(path);
  if (!locked.ok()) GTEST_SKIP() << "this file system cannot lock the archive";
  const auto result = formats::ToolButton2Click(archive, view, options);
  EXPECT_EQ(result.status, MakeStatus::kFailed);
  EXPECT_EQ(result.message, "Cannot open " + path.string() +
                                " for writing: " + std::strerror(locked.error()) + ".");
  EXPECT_TRUE(std::filesystem::is_empty(dir / "game"));
  ExpectNothingWritten(before, pending);
}

// A write that the disk refuses says why, and the archive keeps its old length.
TEST_F(LodMakeTest, AFullDiskSaysWhy) {
  Open(fixtures::BuildLod({{"KEEP.TXT", {'k'}, true}}));
  const Bytes before = fixtures::ReadFile(path);
  Add("zbig.txt", Noise(100000, 1));
  const formats::FileTable pending = archive.table;
  formats::MakeResult result;
  {
    // Room for the work file of the packed bytes, not for the grown archive.
    const fixtures::FileSizeLimit limit(before.size() + 1000);
    result = formats::ToolButton2Click(archive, view, options);
  }
  EXPECT_EQ(result.status, MakeStatus::kFailed);
  EXPECT_EQ(result.message, "Cannot append " + (dir / "zbig.txt").string() +
                                " to the archive: " + std::strerror(EFBIG) + ".");
  ExpectNothingWritten(before, pending);
}

// A "Make" killed while it appends leaves the old archive whole, its directory (with the
// entry it was to delete) in force. The next "Make" writes its data from the end of the bytes
// that directory uses, over the bytes the killed one left, and cuts off what lies beyond.
TEST_F(LodMakeTest, TheMakeAfterAKilledOneWritesOverItsBytesAndCutsTheRest) {
  const std::vector<fixtures::LodFixtureEntry> entries = {
      {"E0.TXT", fixtures::Pattern(400, 1), true},
      {"E1.TXT", fixtures::Pattern(300, 2), false},
      {"E2.TXT", fixtures::Pattern(500, 3), true}};
  Open(fixtures::BuildLod(entries));
  const Bytes before = fixtures::ReadFile(path);
  Delete(2);
  Add("big.txt", Noise(20000, 2));
  Add("two.txt", {'2'});

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    options.progress = [](std::size_t done, std::size_t) {
      if (done == 1) ::raise(SIGKILL);
    };
    formats::ToolButton2Click(archive, view, options);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << status;
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  const Bytes killed = fixtures::ReadFile(path);
  ASSERT_GT(killed.size(), before.size() + 20000);
  EXPECT_EQ(Bytes(killed.begin(), killed.begin() + static_cast<std::ptrdiff_t>(before.size())),
            before);

  formats::OpenArchive reopened;
  ASSERT_TRUE(formats::Opens(reopened, view, path, {}));
  ASSERT_EQ(reopened.FileCount(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Extract(reopened, i), entries[i].data) << i;

  // The user opens the archive again and drops a small file in place of the lost work.
  ASSERT_TRUE(formats::Opens(archive, view, path, {}));
  Add("small.txt", {'s'});
  ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
  ASSERT_EQ(archive.FileCount(), 4u);
  const formats::FileRecord& small = archive.table[3];
  EXPECT_EQ(small.offset, before.size());
  EXPECT_EQ(std::filesystem::file_size(path),
            std::uint64_t{small.offset} + (small.packed_size ? small.packed_size : small.size));
  EXPECT_EQ(Extract(archive, 3), Bytes{'s'});
  for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Extract(archive, i), entries[i].data) << i;
}

}  // namespace
