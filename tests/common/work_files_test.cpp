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
    const std::string dead = ".K0182.PCX.modsuite-work-" + std::to_string(child) + "-";
    ASSERT_EQ(Names(dir.path()).size(), 2u);
    const std::string left = *Names(dir.path()).begin();
    EXPECT_EQ(left.rfind(dead, 0), 0u) << left;
    EXPECT_EQ(fixtures::ReadFile(dir / left), new_bytes);
    EXPECT_EQ(fixtures::ReadFile(picture), old_bytes);

    const std::string running = ".K0182.PCX.modsuite-work-" + std::to_string(::getpid()) + "-ff";
    const std::string id = std::to_string(child);
    const std::set<std::string> others = {
        running, ".K0182.PCX.keep", ".notes.1.2", "K0182.PCX.modsuite-work-" + id + "-1",
        dead + "1x", dead, ".K0182.PCX.modsuite-work-0" + id + "-1", "..modsuite-work-" + id + "-1",
        // Without the suite's tag a name is a user's.
        ".thesis.work-" + id + "-12", ".K0182.PCX.work-" + id + "-1"};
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
  EXPECT_EQ(dead.rfind("make." + std::to_string(child) + ".modsuite-run.", 0), 0u) << dead;
  EXPECT_EQ(dead.size(),
            std::string("make." + std::to_string(child) + ".modsuite-run.XXXXXX").size());

  const std::string running = "make." + std::to_string(::getpid()) + ".modsuite-run.abcdef";
  const std::set<std::string> folders = {running, "make.abcdef",
                                         "view." + std::to_string(child) + ".modsuite-run.abcdef",
                                         "make." + std::to_string(child) + ".modsuite-run.abcdefg"};
  for (const auto& name : folders) fs::create_directory(temp / name);
  const std::string file = "make." + std::to_string(child) + ".modsuite-run.zzzzzz";
  fixtures::WriteFile(temp / file, Bytes{1});

  std::string error;
  const auto mine = common::MakeRunFolder(temp.path(), "make.", &error);
  ASSERT_TRUE(mine.has_value()) << error;
  EXPECT_EQ(
      mine->filename().string().rfind("make." + std::to_string(::getpid()) + ".modsuite-run.", 0),
      0u);
  std::set<std::string> expected = folders;
  expected.insert({file, mine->filename().string()});
  EXPECT_EQ(Names(temp.path()), expected);
}

// The tree under dir: each path relative to it, folders ending in "/".
std::set<std::string> Tree(const fs::path& dir) {
  std::set<std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const std::string relative = e.path().lexically_relative(dir).string();
    tree.insert(e.is_directory() && !e.is_symlink() ? relative + "/" : relative);
  }
  return tree;
}

// The sweep of a killed run's leftovers beside a user's files and folders: a name that looks
// like ours, even exactly, is not enough; what goes is a folder that holds the dead run's
// marker, with the files and marked subfolders the run made, file by file. A user's entry, or
// one of another owner, inside such a folder stays, and keeps the folder.
TEST(WorkFiles, ASweepRemovesWhatAKilledRunLeftAndNothingOfTheUsers) {
  for (const std::string prefix : {"make.", "cartivo-", "modsuite-"}) {
    fixtures::TempDir temp;
    const fs::path user = temp / "thesis";
    fs::create_directory(user);
    fixtures::WriteFile(user / "thesis.tex", Bytes{1});
    const fs::path runs = temp / "tmp";
    fs::create_directory(runs);
    const pid_t child = KilledChild([&] {
      const auto whole = common::MakeRunFolder(runs, prefix, nullptr);
      const auto kept = common::MakeRunFolder(runs, prefix, nullptr);
      if (!whole || !kept) return;
      fixtures::WriteFile(*whole / "packed", Bytes(100, 7));
      fixtures::WriteFile(*kept / "packed", Bytes(100, 7));
      const auto view = common::MakeRunSubfolder(*whole, "view-", nullptr);
      if (!view) return;
      fixtures::WriteFile(*view / "entry.h4u", Bytes(10, 1));
      std::string work;
      if (common::CreateWorkFileBeside(*view / "temp.bmp", &work) < 0) return;
      if (common::CreateWorkFileBeside(user / "thesis.tex", &work) < 0) return;
      ::raise(SIGKILL);
    });
    const std::string id = std::to_string(child);
    const std::set<std::string> left = Names(runs);
    ASSERT_EQ(left.size(), 2u);
    fs::path whole = runs / *left.begin();
    fs::path kept = runs / *left.rbegin();
    if (Names(whole).size() < Names(kept).size()) std::swap(whole, kept);
    ASSERT_EQ(Names(whole).size(), 3u);  // the marker, "packed", the view folder
    ASSERT_EQ(Names(kept).size(), 2u);   // the marker, "packed"
    ASSERT_EQ(Names(user).size(), 2u);

    // What a user keeps there, under names that look like ours.
    fixtures::WriteFile(user / (".thesis.work-" + id + "-12"), Bytes{2});
    const std::string tagged = prefix + id + ".modsuite-run.";
    for (const std::string& name : {prefix + id + ".backup", prefix + id + ".abcdef",
                                    tagged + "abcdef", tagged + "ghijkl", tagged + "mnopqr"}) {
      fs::create_directory(runs / name);
      if (name.back() != 'l') fixtures::WriteFile(runs / name / "chapter1.tex", Bytes{3});
    }
    fs::create_directory(runs / (prefix + id + ".empty1"));
    // A marker of another run does not make the folder this one's.
    fixtures::WriteFile(runs / (tagged + "mnopqr") / ".modsuite-run",
                        {'1', '2', '3', '4', '5', '6', '\n'});
    // A user's folder, a file of another owner, and a link, in a folder the run made.
    fs::create_directory(kept / "mine");
    fixtures::WriteFile(kept / "mine" / "notes", Bytes{4});
    fixtures::WriteFile(kept / "theirs", Bytes{5});
    ASSERT_EQ(::chown((kept / "theirs").c_str(), 65534, 65534), 0);
    fs::create_symlink(user / "thesis.tex", kept / "link");
    const std::set<std::string> before = Tree(temp.path());

    std::string error;
    const auto mine = common::MakeRunFolder(runs, prefix, &error);
    ASSERT_TRUE(mine.has_value()) << error;
    ASSERT_TRUE(common::WriteFileAtomic(user / "thesis.pdf", Bytes{6}, /*sync=*/false));

    std::set<std::string> expected;
    const std::string killed_work = ".thesis.tex.modsuite-work-" + id + "-";
    const std::string whole_name = whole.filename().string();
    const std::string kept_name = kept.filename().string();
    for (const std::string& path : before) {
      const bool in_whole = path.rfind("tmp/" + whole_name, 0) == 0;
      const bool killed_work_file = path.rfind("thesis/" + killed_work, 0) == 0;
      if (!in_whole && !killed_work_file && path != "tmp/" + kept_name + "/packed")
        expected.insert(path);
    }
    const std::string mine_name = "tmp/" + mine->filename().string();
    expected.insert({"thesis/thesis.pdf", mine_name + "/", mine_name + "/.modsuite-run"});
    EXPECT_EQ(Tree(temp.path()), expected) << prefix;
    EXPECT_EQ(fixtures::ReadFile(kept / "theirs"), Bytes{5});
    EXPECT_EQ(fixtures::ReadFile(runs / (tagged + "abcdef") / "chapter1.tex"), Bytes{3});

    // Once the user took their things out, the folder goes with the next run.
    fs::remove_all(kept / "mine");
    fs::remove(kept / "theirs");
    fs::remove(kept / "link");
    ASSERT_TRUE(common::MakeRunFolder(runs, prefix, &error).has_value()) << error;
    EXPECT_FALSE(fs::exists(kept));
  }
}

// The folders a run remembers as swept are few: a folder written into again soon is not
// read again, and one that many other folders pushed out of memory is swept anew.
TEST(WorkFiles, AFolderIsSweptAgainOnceManyOthersPushedItOutOfMemory) {
  fixtures::TempDir temp;
  const fs::path folder = temp / "maps";
  fs::create_directory(folder);
  ASSERT_TRUE(common::WriteFileAtomic(folder / "a.h3m", Bytes{1}, /*sync=*/false));
  const pid_t child = KilledChild([&] {
    std::string work;
    if (common::CreateWorkFileBeside(folder / "b.h3m", &work) >= 0) ::raise(SIGKILL);
  });
  ASSERT_EQ(Names(folder).size(), 2u);
  const std::string left = *Names(folder).begin();
  EXPECT_EQ(left.rfind(".b.h3m.modsuite-work-" + std::to_string(child) + "-", 0), 0u) << left;

  ASSERT_TRUE(common::WriteFileAtomic(folder / "c.h3m", Bytes{1}, /*sync=*/false));
  EXPECT_TRUE(fs::exists(folder / left)) << "a folder swept lately is not read again";

  for (int i = 0; i < 128; ++i) {
    const fs::path other = temp / ("out" + std::to_string(i));
    fs::create_directory(other);
    ASSERT_TRUE(common::WriteFileAtomic(other / "x", Bytes{1}, /*sync=*/false));
    fs::remove_all(other);
  }
  ASSERT_TRUE(common::WriteFileAtomic(folder / "d.h3m", Bytes{1}, /*sync=*/false));
  EXPECT_EQ(Names(folder), (std::set<std::string>{"a.h3m", "c.h3m", "d.h3m"}));
}

// An archive written in place ("Make" of a LOD or an H4R) is a write into its folder as well:
// opening it for writing removes what a killed writer left beside it.
TEST(WorkFiles, AWriteInPlaceRemovesWhatAKilledWriterLeftInTheFolder) {
  fixtures::TempDir temp;
  const fs::path archive = temp / "game.lod";
  fixtures::WriteFile(archive, Bytes{'L', 'O', 'D', 0});
  const pid_t child = KilledChild([&] {
    std::string work;
    if (common::CreateWorkFileBeside(temp / "BIG4.TXT", &work) >= 0) ::raise(SIGKILL);
  });
  ASSERT_EQ(Names(temp.path()).size(), 2u) << child;
  ASSERT_TRUE(common::OutputFile::OpenExisting(archive).is_open());
  EXPECT_EQ(Names(temp.path()), (std::set<std::string>{"game.lod"}));
  EXPECT_EQ(fixtures::ReadFile(archive), (Bytes{'L', 'O', 'D', 0}));
}

}  // namespace
