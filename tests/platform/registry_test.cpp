/*
 * Tests the file-backed registry: typed values survive reopening and value names ignore case. The
 * store's folder comes from an environment variable or from XDG_CONFIG_HOME. A failed write leaves
 * the old values both in the key and on disk. Key paths that could escape the store are refused.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/lod_fixture.h"

namespace {

using platform::Registry;
using platform::RootKey;

constexpr const char* kKey = "\\Software\\Korvath\\Vaultic2\\";

TEST(RegistryTest, TypedValuesSurviveReopeningAndNamesIgnoreCase) {
  fixtures::TempDir dir;
  Registry reg(dir.path());
  EXPECT_FALSE(reg.KeyExists(RootKey::HKEY_LOCAL_MACHINE, kKey));
  // Opening without create on a missing key gives no key.
  EXPECT_FALSE(reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kKey, false).has_value());
  {
    auto key = reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kKey, true);
    ASSERT_TRUE(key.has_value());
    // Quotes, backslashes and a newline must come back unchanged after the key is reopened at the
    // end of the test.
    ASSERT_TRUE(key->WriteString("Open1", "/home/a \"quoted\"\\back\nslash.lod"));
    ASSERT_TRUE(key->WriteInteger("ViewIcon", -2));
    // A name differing only in case overwrites the same value and keeps the first spelling, so two
    // values remain and the first is still "Open1".
    ASSERT_TRUE(key->WriteString("open1", "/second.lod"));  // the same value
  }
  // Leading and trailing backslashes do not change which key is meant.
  EXPECT_TRUE(reg.KeyExists(RootKey::HKEY_LOCAL_MACHINE, "Software\\Korvath\\Vaultic2"));
  EXPECT_FALSE(reg.KeyExists(RootKey::HKEY_CURRENT_USER, kKey));
  auto key = reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kKey, false);
  ASSERT_TRUE(key.has_value());
  ASSERT_EQ(key->values().size(), 2u);
  EXPECT_EQ(key->values()[0].name, "Open1");
  EXPECT_EQ(key->ReadString("OPEN1"), "/second.lod");
  EXPECT_EQ(key->ReadInteger("viewicon"), -2);
  // A read of the wrong type gives nothing rather than a converted value.
  EXPECT_FALSE(key->ReadInteger("Open1").has_value());  // a string, not an integer
  EXPECT_FALSE(key->ReadString("Missing").has_value());
  ASSERT_TRUE(key->WriteString("Open1", "/home/a \"quoted\"\\back\nslash.lod"));
  EXPECT_EQ(reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kKey, false)->ReadString("Open1"),
            "/home/a \"quoted\"\\back\nslash.lod");
}

TEST(RegistryTest, FolderFollowsTheVariable) {
  fixtures::TempDir dir;
  ::setenv(Registry::kFolderVariable, dir.path().c_str(), 1);
  EXPECT_EQ(Registry::DefaultFolder(), dir.path());
  ::unsetenv(Registry::kFolderVariable);
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  // Without the variable, the folder is modsuite/registry under XDG_CONFIG_HOME.
  EXPECT_EQ(Registry::DefaultFolder(), std::filesystem::path("/xdg/modsuite/registry"));
}

TEST(RegistryTest, FailedWriteKeepsTheOldValuesAndSaysWhy) {
  fixtures::TempDir dir;
  Registry reg(dir.path());
  auto key = reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kKey, true);
  ASSERT_TRUE(key->WriteString("A", "old"));
  // The key's folder turns into a file: nothing can be written beside the values any more.
  const auto folder = dir.path() / "HKEY_LOCAL_MACHINE/Software/Korvath/Vaultic2";
  std::filesystem::rename(folder, dir.path() / "moved");
  fixtures::WriteFile(folder, {'x'});
  // The write fails, records why, and keeps "old" in the open key.
  EXPECT_FALSE(key->WriteString("A", "new"));
  EXPECT_FALSE(key->error().empty());
  EXPECT_EQ(key->ReadString("A"), "old");
  // No half-written file is left beside the old one.
  std::filesystem::remove(folder);
  std::filesystem::rename(dir.path() / "moved", folder);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file();
  // The key's folder holds one regular file, the old one, with no temporary left beside it.
  EXPECT_EQ(files, 1);
  EXPECT_EQ(reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kKey, false)->ReadString("a"), "old");
}

TEST(RegistryTest, KeyPathsCannotLeaveTheStore) {
  fixtures::TempDir dir;
  Registry reg(dir.path());
  // These are an empty path, a lone separator, a path climbing out with "..", a forward slash and
  // a bare dot.
  for (const char* bad : {"", "\\", "Software\\..\\..\\x", "a/b", "."}) {
    EXPECT_FALSE(reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, bad, true).has_value()) << bad;
    EXPECT_FALSE(reg.error().empty());
  }
}

}  // namespace
