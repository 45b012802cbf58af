#include "objara/object_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "common/file_io.h"
#include "qz/scratch_folder.h"
#include "record_fixture.h"
#include "support/as_user.h"
#include "support/in_child.h"

namespace objara {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const common::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

TEST(ObjectFile, SaveAndLoadRoundTripByteForByte) {
  qz_test::ScratchFolder folder;
  testing::RecordShape shape;
  shape.size = 100;
  const common::Bytes record = testing::MakeRecord(shape);
  const auto fields = *LoadObjectRecord(record);
  const fs::path path = folder.path() / "Objects" / "tree.jra";  // folder made on saving
  const SavedObjectFile saved = SaveObjectFile(path, record, fields);
  ASSERT_EQ(saved.error, "");
  EXPECT_EQ(saved.record, record);
  const LoadedObjectFile loaded = LoadObjectFile(path);
  ASSERT_EQ(loaded.status, LoadedObjectFile::Status::kLoaded);
  EXPECT_EQ(loaded.record, record);
  EXPECT_EQ(loaded.fields, fields);
}

TEST(ObjectFile, SavedLengthFollowsTheName) {
  qz_test::ScratchFolder folder;
  struct Case {
    std::int64_t loadedSize;
    std::size_t newName;
    std::size_t written;
  } cases[] = {{100, 15, 103}, {4096, 15, 4096}, {4096, 40, 4096}, {46 + 12, 4, 50}};
  for (const auto& c : cases) {
    testing::RecordShape shape;
    shape.size = c.loadedSize;
    const common::Bytes record = testing::MakeRecord(shape);
    auto fields = *LoadObjectRecord(record);
    fields.picture = std::string(c.newName - 4, 'w');
    const fs::path path = folder.path() / "out.jra";
    ASSERT_EQ(SaveObjectFile(path, record, fields).error, "");
    EXPECT_EQ(fs::file_size(path), c.written) << c.loadedSize << " " << c.newName;
  }
}

TEST(ObjectFile, SaveReplacesAReadOnlyFileAndRefusesBadFields) {
  qz_test::ScratchFolder folder;
  const fs::path path = folder.path() / "ro.jra";
  WriteBytes(path, common::Bytes(10, 1));
  fs::permissions(path, fs::perms::owner_read);
  const common::Bytes record = testing::MakeRecord({});
  auto fields = *LoadObjectRecord(record);
  EXPECT_EQ(SaveObjectFile(path, record, fields).error, "");
  EXPECT_EQ(*common::ReadWholeFile(path), record);

  fields.subtypeText = "99999999999";
  const SavedObjectFile refused = SaveObjectFile(folder.path() / "bad.jra", record, fields);
  EXPECT_EQ(refused.error, "Wrong Subtype");
  EXPECT_FALSE(fs::exists(folder.path() / "bad.jra"));
}

// An ordinary user's save over an object file of their own that they made read-only goes
// through (its read-only state is cleared, its other bits stay), directly and through a link;
// one of another owner, which a write could not reach either, is refused and kept, and so is
// one of their own in a folder they may not write, which stays read-only. Each refusal names
// the file once, with the reason.
TEST(ObjectFile, SaveOverAReadOnlyFileClearsItsReadOnlyStateAsItsOwner) {
  // Under the system's temporary folder, which every user may reach, not the build's.
  std::string made = (fs::temp_directory_path() / "objara_read_only.XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  struct Folder {
    fs::path dir;
    const fs::path& path() const { return dir; }
    ~Folder() { fs::remove_all(dir); }
  } folder{made};
  fs::permissions(folder.path(), fs::perms::all);
  fs::create_directory(folder.path() / "locked");
  fs::permissions(folder.path() / "locked", fs::perms::owner_all | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read |
                                                fs::perms::others_exec);
  const common::Bytes old(10, 1);
  struct Case {
    const char* file;
    const char* saved_as;
    bool own;
    bool saved;
    const char* reason;  // after the file's name, when refused
  } cases[] = {{"ro.jra", "ro.jra", true, true, ""},
               {"linked.jra", "link.jra", true, true, ""},
               {"roots.jra", "roots.jra", false, false, ": Permission denied"},
               {"locked/own.jra", "locked/own.jra", true, false,
                ": cannot create a file in its folder: Permission denied"}};
  for (const Case& c : cases) {
    const fs::path file = folder.path() / c.file;
    WriteBytes(file, old);
    if (c.own) {
      ASSERT_EQ(::chown(file.c_str(), fixtures::kOrdinaryUser, fixtures::kOrdinaryUser), 0);
    }
    ::chmod(file.c_str(), 0444);
    if (std::string(c.saved_as) != c.file) fs::create_symlink(c.file, folder.path() / c.saved_as);
  }
  const common::Bytes record = testing::MakeRecord({});
  const auto fields = *LoadObjectRecord(record);
  const auto found = fixtures::RunAsOrdinaryUser([&]() -> std::string {
    std::string what;
    for (const Case& c : cases) {
      const fs::path path = folder.path() / c.saved_as;
      const std::string error = SaveObjectFile(path, record, fields).error;
      if (error != (c.saved ? "" : path.string() + c.reason))
        what += std::string(c.saved_as) + ": '" + error + "' ";
    }
    return what;
  });
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, "");
  for (const Case& c : cases) {
    const fs::path file = folder.path() / c.file;
    EXPECT_EQ(*common::ReadWholeFile(file), c.saved ? record : old) << c.file;
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.saved ? 0644u : 0444u) << c.file;
    EXPECT_TRUE(fs::is_symlink(folder.path() / c.saved_as) || std::string(c.saved_as) == c.file);
  }
}

// An object file named through links is saved into the real file, which keeps its bits; a
// link to nothing is refused with a message naming it.
TEST(ObjectFile, SaveWritesThroughLinksToTheRealFile) {
  qz_test::ScratchFolder folder;
  const fs::path game = folder.path() / "game" / "дерево.jra";
  fs::create_directories(game.parent_path());
  WriteBytes(game, common::Bytes(10, 1));
  fs::permissions(game, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(game, folder.path() / "second.jra");
  fs::create_symlink("second.jra", folder.path() / "tree.jra");
  const common::Bytes record = testing::MakeRecord({});
  const auto fields = *LoadObjectRecord(record);
  ASSERT_EQ(SaveObjectFile(folder.path() / "tree.jra", record, fields).error, "");
  EXPECT_EQ(*common::ReadWholeFile(game), record);
  EXPECT_EQ(fs::status(game).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(fs::is_symlink(folder.path() / "tree.jra"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "second.jra"));

  fs::create_symlink("gone.jra", folder.path() / "dangling.jra");
  const auto refused = SaveObjectFile(folder.path() / "dangling.jra", record, fields);
  EXPECT_NE(refused.error.find("which does not exist"), std::string::npos) << refused.error;
  EXPECT_FALSE(fs::exists(folder.path() / "gone.jra"));
}

TEST(ObjectFile, LoadFailures) {
  qz_test::ScratchFolder folder;
  EXPECT_EQ(LoadObjectFile(folder.path() / "missing.jra").status, LoadedObjectFile::Status::kError);
  WriteBytes(folder.path() / "short.jra", common::Bytes(45, 0));
  EXPECT_EQ(LoadObjectFile(folder.path() / "short.jra").status,
            LoadedObjectFile::Status::kWrongData);
  common::Bytes huge(kMaxObjectFileSize + 1, 0);
  WriteBytes(folder.path() / "huge.jra", huge);
  const LoadedObjectFile tooLarge = LoadObjectFile(folder.path() / "huge.jra");
  EXPECT_EQ(tooLarge.status, LoadedObjectFile::Status::kError);
  EXPECT_NE(tooLarge.error, "");
}

// Loading a named pipe or a folder says that it is not a regular file, at once (the load runs in
// a child that an alarm would end), and a missing file says that it is missing.
TEST(ObjectFile, LoadRefusesWhatIsNotARegularFileWithoutWaiting) {
  qz_test::ScratchFolder folder;
  const fs::path pipe = folder.path() / "pipe.jra";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(folder.path() / "Objects");
  const std::pair<fs::path, std::string> cases[] = {
      {pipe, pipe.string() + " is not a regular file"},
      {folder.path() / "Objects", (folder.path() / "Objects").string() + " is not a regular file"},
      {folder.path() / "none.jra",
       (folder.path() / "none.jra").string() + ": No such file or directory"}};
  for (const auto& [path, message] : cases) {
    const auto said = fixtures::RunInChildWithin(5, [&] {
      const LoadedObjectFile loaded = LoadObjectFile(path);
      return loaded.status == LoadedObjectFile::Status::kError ? loaded.error : "loaded";
    });
    ASSERT_TRUE(said.has_value()) << path << " was waited on";
    EXPECT_EQ(*said, message);
  }
}

TEST(ObjectFile, JraExtensionForChosenNames) {
  qz_test::ScratchFolder folder;
  WriteBytes(folder.path() / "plain", common::Bytes(1, 0));
  struct Case {
    const char* chosen;
    const char* load;
    const char* save;
  } cases[] = {
      {"wall", "wall.jra", "wall.jra"},
      {"wall.bin", "wall.bin", "wall.bin"},
      {"plain", "plain", "plain.jra"},  // an existing file of the chosen name is loaded as it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ObjectFileNameForLoad(folder.path() / c.chosen), folder.path() / c.load);
    EXPECT_EQ(ObjectFileNameForSave(folder.path() / c.chosen), folder.path() / c.save);
  }
}

}  // namespace
}  // namespace objara
