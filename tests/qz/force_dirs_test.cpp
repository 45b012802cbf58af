/*
 * Tests qz::ForceDirs, which makes every missing folder of a path and returns false when a file
 * lies on the path, creating nothing below it. Repeated, trailing-slash, doubled-slash, empty and
 * root paths all succeed.
 */
#include "qz/force_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ForceDirs, MakesEveryMissingFolderOfThePath) {
  qz_test::ScratchFolder scratch;
  for (const std::string name : {"one", "a/b/c", "a/b/c", "x/y/", "x//z"}) {
    EXPECT_TRUE(qz::ForceDirs(scratch / name)) << name;
    EXPECT_TRUE(fs::is_directory(scratch / name)) << name;
  }
  EXPECT_TRUE(qz::ForceDirs(""));
  EXPECT_TRUE(qz::ForceDirs("/"));
}

TEST(ForceDirs, FailsOnAPathThroughAFile) {
  qz_test::ScratchFolder scratch;
  std::ofstream(scratch / "file") << "x";
  EXPECT_FALSE(qz::ForceDirs(scratch / "file"));
  EXPECT_FALSE(qz::ForceDirs(scratch / "file/below"));
  EXPECT_FALSE(fs::exists(scratch / "file/below"));
}

}  // namespace
