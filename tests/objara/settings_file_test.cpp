/*
 * Checks the editor settings: two lines, each read as one flag, parsed from text, written to a
 * file under the user config folder and read back. It also checks how the object file is taken
 * from the command line.
 */
#include "objara/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "qz/scratch_folder.h"

namespace objara {
namespace {

TEST(EditorSettingsFile, Parsing) {
  struct Case {
    const char* text;
    // Each line is read as a number, with leading blanks and trailing words allowed, and only 1
    // gives true. A missing line leaves false. A first line that is not a number stops the
    // parsing, so "x\n1\n" gives false for both, while "2\n1\n" still reads the second line.
    EditorSettings expected;
  } cases[] = {
      {"1\n1\n", {true, true}},   {"1\r\n0\r\n", {true, false}},
      {"0\n1\n", {false, true}},  {"1\n", {true, false}},
      {"1", {true, false}},       {"2\n1\n", {false, true}},
      {"x\n1\n", {false, false}}, {"1\nabc\n", {true, false}},
      {"", {false, false}},       {"  1 trailing words\n 1\n", {true, true}},
  };
  for (const auto& c : cases) {
    EditorSettings settings;
    ParseSettings(c.text, settings);
    EXPECT_EQ(settings, c.expected) << c.text;
  }
}

TEST(EditorSettingsFile, WrittenAndReadBack) {
  qz_test::ScratchFolder folder;
  const auto path = folder.path() / "config" / "objara.cfg";
  EditorSettings settings;
  ReadSettingsFile(path, settings);  // missing: defaults stay
  EXPECT_EQ(settings, EditorSettings{});
  settings = {true, false};
  // The "config" folder does not exist yet, so writing has to create it.
  ASSERT_TRUE(WriteSettingsFile(path, settings));
  EditorSettings read;
  ReadSettingsFile(path, read);
  EXPECT_EQ(read, settings);
  EXPECT_EQ(FormatSettings({false, true}), "0\n1\n");
}

TEST(EditorSettingsFile, LivesInTheUserConfigFolder) {
  // The variable is saved and restored so that later tests see the environment unchanged.
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/home/u/.cfghome", 1);
  // The path is XDG_CONFIG_HOME followed by modsuite/objara/objara.cfg.
  EXPECT_EQ(SettingsFilePath(), "/home/u/.cfghome/modsuite/objara/objara.cfg");
  if (old) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

TEST(EditorCommandLine, FirstArgumentNamesTheObjectFile) {
  const char* none[] = {"objara"};
  const char* empty[] = {"objara", ""};
  // Only the first argument counts; an empty one means no file, and spaces in it are kept.
  const char* file[] = {"objara", "/tmp/a b.jra", "more"};
  EXPECT_FALSE(CommandLineObjectFile(1, none));
  EXPECT_FALSE(CommandLineObjectFile(2, empty));
  EXPECT_EQ(CommandLineObjectFile(3, file), "/tmp/a b.jra");
}

}  // namespace
}  // namespace objara
