/*
 * Checks that EntryTargetPath joins a name onto the folder only when it is a plain file name, and
 * returns an empty optional for dot names, empty names, either separator, absolute paths and
 * control characters.
 */
#include <gtest/gtest.h>

#include "common/entry_name.h"

namespace {

TEST(EntryTargetPathTest, RefusesNamesThatAreNotPlainFileNames) {
  const std::filesystem::path folder = "/tmp/out";
  struct Case {
    std::string name;
    const char* expected;  // nullptr: refused
  } cases[] = {
      {"HELLO.TXT", "/tmp/out/HELLO.TXT"},
      {"\xCF\xF0.TXT", "/tmp/out/Пр.TXT"},
      {"..", nullptr},
      {".", nullptr},
      {"", nullptr},
      {"../X.TXT", nullptr},
      {"..\\X.TXT", nullptr},
      {"/etc/passwd", nullptr},
      {std::string("A\0B", 3), nullptr},
      {"A\tB", nullptr},
      {"...", "/tmp/out/..."},
  };
  for (const auto& c : cases) {
    auto p = common::EntryTargetPath(folder, c.name);
    if (c.expected) {
      // ASSERT ends the test here, so the dereference below never meets an empty optional.
      ASSERT_TRUE(p.has_value()) << c.name;
      EXPECT_EQ(*p, std::filesystem::path(c.expected));
    } else {
      EXPECT_FALSE(p.has_value()) << c.name;
    }
  }
  // A trailing slash on the folder gives the same joined path.
  EXPECT_EQ(*common::EntryTargetPath("/tmp/out/", "A.TXT"),
            std::filesystem::path("/tmp/out/A.TXT"));
}

}  // namespace
