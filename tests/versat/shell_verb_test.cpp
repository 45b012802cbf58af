/*
 * Tests three things: building the quoted command line for the entry that opens a file with the
 * program, locating the user's applications folder from XDG_DATA_HOME, and writing nothing when
 * the program path cannot be put into an entry.
 */
#include "versat/shell_verb.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/lod_fixture.h"

namespace {

TEST(ShellVerbTest, TheCommandQuotesTheProgramPath) {
  // An expected value of nullopt means no command can be built, which is the case for a path with
  // a newline, a path with a tab, or an empty path. A percent sign in the path comes out doubled,
  // and non-ASCII bytes pass through unchanged.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"/usr/bin/Versat", "\"/usr/bin/Versat\" %f"},
      {"/a b/Versat", "\"/a b/Versat\" %f"},
      // A quote, backquote, dollar sign and backslash take a backslash inside the quotes, and
      // every backslash is written twice in the entry file.
      {"/a\"b", "\"/a\\\\\"b\" %f"},
      {"/a$b`c", "\"/a\\\\$b\\\\`c\" %f"},
      {"/a\\b", "\"/a\\\\\\\\b\" %f"},
      {"/100%1/Versat", "\"/100%%1/Versat\" %f"},
      {"/\xD0\x9F/Versat", "\"/\xD0\x9F/Versat\" %f"},
      {"/a\nb", std::nullopt},
      {"/a\tb", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [path, command] : cases)
    EXPECT_EQ(versat::ShellVerbCommand(path), command) << path;
}

TEST(ShellVerbTest, TheApplicationsFolderFollowsTheDataHome) {
  const char* old_data = std::getenv("XDG_DATA_HOME");
  // The old value is kept and put back at the end, so later tests see the environment as it was.
  // The test uses only EXPECT checks, so the restore always runs.
  const std::optional<std::string> saved =
      old_data ? std::optional<std::string>(old_data) : std::nullopt;
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(versat::UserApplicationsFolder(), "/data/home/applications");
  const std::filesystem::path home = std::getenv("HOME") ? std::getenv("HOME") : "/";
  // An empty value and a relative path are both ignored. The folder then falls back to
  // HOME/.local/share/applications, with "/" as home if HOME is unset.
  for (const char* ignored : {"", "relative/data"}) {
    setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(versat::UserApplicationsFolder(), home / ".local/share/applications") << ignored;
  }
  if (saved)
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

TEST(ShellVerbTest, APathNoEntryCanCarryWritesNothingAndSaysWhy) {
  fixtures::TempDir dir;
  // A checked box with a path holding a newline returns a nonempty message, and no entry file is
  // created.
  EXPECT_NE(versat::UpdateShellVerb(dir.path(), true, "/a\nb"), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / versat::kShellVerbFileName));
  // Unchecked with no entry there: nothing to do.
  EXPECT_EQ(versat::UpdateShellVerb(dir.path() / "none", false, "/a"), "");
}

}  // namespace
