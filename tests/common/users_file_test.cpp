// Saving the user's file through symbolic links: the real file is replaced in its own folder
// and keeps its permission bits; a link that leads nowhere is refused.
#include "common/users_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "common/file_io.h"
#include "support/as_user.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class UsersFileTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "users_file_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::create_directories(dir / "game" / "Maps");
    fs::create_directories(dir / "work");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Every link and file under the folder (hidden ones included): a link as "-> target", a file
  // as its bytes followed by its permission bits.
  std::map<std::string, std::string> Tree() const {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string name = e.path().lexically_relative(dir).string();
      if (e.is_symlink()) {
        tree[name] = "-> " + fs::read_symlink(e.path()).string();
      } else if (e.is_regular_file()) {
        const auto bytes = *common::ReadWholeFile(e.path());
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        char mode[8];
        std::snprintf(mode, sizeof mode, " %04o", st.st_mode & 07777);
        tree[name] = std::string(bytes.begin(), bytes.end()) + mode;
      }
    }
    return tree;
  }

  void Put(const fs::path& path, const std::string& text, mode_t mode = 0644) {
    ASSERT_TRUE(common::WriteFileAtomic(path, Bytes(text.begin(), text.end()), false));
    fs::permissions(path, static_cast<fs::perms>(mode));
  }
};

struct LinkCase {
  const char* what;
  std::function<void(const fs::path& dir)> make;  // builds what the save meets
  const char* save;                               // the name saved, under dir
  std::map<std::string, std::string> after;       // the tree after saving "new"
};

TEST_F(UsersFileTest, SavesGoThroughLinksToTheRealFileAndKeepItsBits) {
  const mode_t old_mask = ::umask(022);
  const std::vector<LinkCase> cases = {
      {"a link to a file in another folder",
       [this](const fs::path& d) {
         Put(d / "game/Maps/Arena.h3m", "old");
         fs::create_symlink(d / "game/Maps/Arena.h3m", d / "work/Arena.h3m");
       },
       "work/Arena.h3m",
       {{"game/Maps/Arena.h3m", "new 0644"},
        {"work/Arena.h3m", "-> " + (dir / "game/Maps/Arena.h3m").string()}}},
      {"a chain of relative links",
       [this](const fs::path& d) {
         Put(d / "game/Maps/Степь.h3m", "old", 0600);
         fs::create_symlink("../game/Maps/Степь.h3m", d / "work/b.h3m");
         fs::create_symlink("b.h3m", d / "work/a.h3m");
       },
       "work/a.h3m",
       {{"game/Maps/Степь.h3m", "new 0600"},
        {"work/a.h3m", "-> b.h3m"},
        {"work/b.h3m", "-> ../game/Maps/Степь.h3m"}}},
      {"a private file with no link",
       [this](const fs::path& d) { Put(d / "work/own.h3m", "old", 0600); },
       "work/own.h3m",
       {{"work/own.h3m", "new 0600"}}},
      {"a new file", nullptr, "work/new.h3m", {{"work/new.h3m", "new 0644"}}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir / "game/Maps");
    fs::remove_all(dir / "work");
    fs::create_directories(dir / "game/Maps");
    fs::create_directories(dir / "work");
    if (c.make) c.make(dir);
    std::string error;
    EXPECT_TRUE(common::WriteUsersFileAtomic(dir / c.save, Bytes{'n', 'e', 'w'}, &error))
        << c.what << ": " << error;
    EXPECT_EQ(Tree(), c.after) << c.what;
  }
  ::umask(old_mask);
}

// A link whose file is gone is refused with a message and nothing is written anywhere; a
// plain write (extraction, work files) still replaces a link planted at its name.
TEST_F(UsersFileTest, DanglingLinkIsRefusedWhileAPlainWriteReplacesTheLink) {
  fs::create_symlink("gone/Arena.h3m", dir / "work/Arena.h3m");
  const auto before = Tree();
  std::string error;
  EXPECT_FALSE(common::WriteUsersFileAtomic(dir / "work/Arena.h3m", Bytes{1}, &error));
  EXPECT_EQ(error, (dir / "work/Arena.h3m").string() + " is a symbolic link to " +
                       (dir / "work/gone/Arena.h3m").string() + ", which does not exist");
  EXPECT_EQ(Tree(), before);

  common::AtomicFileWriter writer(dir / "work/Arena.h3m", common::kUsersFile);
  EXPECT_FALSE(writer.is_open());
  EXPECT_FALSE(writer.error().empty());

  fs::create_symlink("loop.h3m", dir / "work/loop.h3m");
  EXPECT_FALSE(common::WriteUsersFileAtomic(dir / "work/loop.h3m", Bytes{1}, &error));
  EXPECT_NE(error.find("loop.h3m"), std::string::npos) << error;
  fs::remove(dir / "work/loop.h3m");

  Put(dir / "game/planted.bin", "game");
  fs::create_symlink(dir / "game/planted.bin", dir / "work/entry.bin");
  ASSERT_TRUE(common::WriteFileAtomic(dir / "work/entry.bin", Bytes{'x'}, false));
  EXPECT_FALSE(fs::is_symlink(dir / "work/entry.bin"));
  EXPECT_EQ(Tree().at("game/planted.bin"), "game 0644");
}

struct ReadOnlyCase {
  const char* what;
  const char* save;     // the name saved, under dir
  const char* written;  // the file that holds what was saved, under dir
  mode_t mode;
  bool owned;         // the file belongs to the ordinary user
  std::string error;  // after the name saved; empty when the save goes through
};

// A user's file that the user may not write is refused, as a direct write would be, even though
// the folder lets a rename replace it; nothing is written and no work file is left. Root, whom
// permission bits do not stop, still saves it.
TEST_F(UsersFileTest, AFileTheUserMayNotWriteIsRefusedThoughTheFolderIsWritable) {
  const std::string game = (dir / "work/../game/Maps/real.def").string();
  const std::vector<ReadOnlyCase> cases = {
      {"a read-only file", "work/real.def", "work/real.def", 0444, false, ": Permission denied"},
      {"a read-only file of the user's own", "work/real.def", "work/real.def", 0444, true,
       ": Permission denied"},
      {"a read-only file through a link", "work/link.def", "game/Maps/real.def", 0444, false,
       " is a symbolic link to " + game + ": Permission denied"},
      {"a file the user may write", "work/real.def", "work/real.def", 0644, true, ""},
      {"a file the user may write through a link", "work/link.def", "game/Maps/real.def", 0666,
       false, ""},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir / "game/Maps");
    fs::remove_all(dir / "work");
    fs::create_directories(dir / "game/Maps");
    fs::create_directories(dir / "work");
    for (const fs::path& folder : {dir, dir / "game", dir / "game/Maps", dir / "work"})
      fs::permissions(folder, fs::perms::all);
    const fs::path written = dir / c.written;
    Put(written, "old", c.mode);
    if (c.owned && ::geteuid() == 0) {
      ASSERT_EQ(::chown(written.c_str(), fixtures::kOrdinaryUser, -1), 0);
    }
    fs::create_symlink("../game/Maps/real.def", dir / "work/link.def");
    const auto before = Tree();
    const fs::path saved = dir / c.save;
    const auto found = fixtures::RunAsOrdinaryUser([&] {
      std::string error;
      const bool ok = common::WriteUsersFileAtomic(saved, Bytes{'n', 'e', 'w'}, &error);
      std::ostringstream out;
      if (!c.error.empty() && (ok || error != saved.string() + c.error || Tree() != before))
        out << "not refused as expected: " << error;
      if (c.error.empty() && (!ok || common::ReadWholeFile(written) != Bytes{'n', 'e', 'w'}))
        out << "not saved: " << error;
      return out.str();
    });
    EXPECT_EQ(found, std::optional<std::string>("")) << c.what;
    if (c.error.empty() || ::geteuid() != 0) continue;
    std::string error;
    EXPECT_TRUE(common::WriteUsersFileAtomic(saved, Bytes{'r', 'o', 'o', 't'}, &error)) << error;
    EXPECT_EQ(*common::ReadWholeFile(written), (Bytes{'r', 'o', 'o', 't'})) << c.what;
  }
}

// A save never puts a file in place of what is no file: a named pipe named as the file to save
// (directly or through a link) stays as it is, and so does a folder.
TEST_F(UsersFileTest, WhatIsNoRegularFileIsRefusedAndStays) {
  ASSERT_EQ(::mkfifo((dir / "work/pipe.h3l").c_str(), 0644), 0);
  fs::create_symlink("pipe.h3l", dir / "work/to-pipe.h3l");
  fs::create_directories(dir / "work/folder.jra");
  const std::string work = (dir / "work").string();
  const struct {
    const char* save;
    std::string error;
  } cases[] = {
      {"pipe.h3l", work + "/pipe.h3l is not a regular file"},
      {"to-pipe.h3l", work + "/to-pipe.h3l is a symbolic link to " + work +
                          "/pipe.h3l, which is not a regular file"},
      {"folder.jra", work + "/folder.jra: Is a directory"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(common::WriteUsersFileAtomic(dir / "work" / c.save, Bytes{'x'}, &error)) << c.save;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(fs::status(dir / "work/pipe.h3l").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_directory(dir / "work/folder.jra"));
  EXPECT_TRUE(fs::is_empty(dir / "work/folder.jra"));
}

}  // namespace
