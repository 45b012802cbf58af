#include "platform/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

namespace {

TEST(FoldersTest, TempFolderIsPrivateAndStable) {
  const std::string folder = platform::TempFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(platform::TempFolder(), folder);
}

TEST(FoldersTest, ProgramAndUserFolders) {
  const std::string program = platform::ProgramFolder();
  EXPECT_EQ(program.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(program + "platform_tests"));
  ::setenv("XDG_CACHE_HOME", "/cache", 1);
  EXPECT_EQ(platform::UserFolder("Vaultic2"), "/cache/modsuite/Vaultic2/");
  ::setenv("XDG_CACHE_HOME", "relative", 1);  // not absolute: ignored, as XDG says
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(platform::UserFolder("Vaultic2"), "/home/u/.cache/modsuite/Vaultic2/");
  EXPECT_EQ(platform::WithTrailingSlash("/a"), "/a/");
  EXPECT_EQ(platform::WithTrailingSlash("/a/"), "/a/");
  EXPECT_EQ(platform::WithTrailingSlash(""), "");
}

}  // namespace
