/*
 * Checks how command-line arguments are joined into one path and when that path is opened as a
 * table.
 */
#include "versat/command_line.h"

#include <gtest/gtest.h>

#include "support/lod_fixture.h"

using versat::CommandLineTable;
using versat::JoinCommandLine;

namespace {

TEST(CommandLineTest, JoinsUpToFourNonEmptyArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string joined;
  };
  // At most four non-empty arguments are joined with single spaces and the empty ones are skipped,
  // but an empty first argument gives an empty result.
  const Case cases[] = {
      {{"C:\\My", "Tables\\one", "two", "file.txt"}, "C:\\My Tables\\one two file.txt"},
      {{"a", "", "b"}, "a b"},
      {{"a", "b", "c", "d", "e"}, "a b c d"},
      {{"a", "", "", "b", "", "c", "d"}, "a b c d"},
      {{"", "a"}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinCommandLine(c.args), c.joined);
}

TEST(CommandLineTest, OpensOnlyAnExistingFile) {
  fixtures::TempDir dir;
  const auto file = dir / "My Tables one.txt";
  fixtures::WriteFile(file, {'a', '\r', '\n'});
  const std::string folder = dir.path().string();
  // A name with spaces, split over three arguments, is joined again and found; a missing file, a
  // folder or no arguments at all give nullopt.
  EXPECT_EQ(CommandLineTable({folder + "/My", "Tables", "one.txt"}), file);
  EXPECT_EQ(CommandLineTable({folder + "/none.txt"}), std::nullopt);
  EXPECT_EQ(CommandLineTable({folder}), std::nullopt);
  EXPECT_EQ(CommandLineTable({}), std::nullopt);
}

}  // namespace
