/*
 * Tests how the settings are read from and written to the registry store, each test on a Registry
 * over a fresh temporary folder. A first start finds no settings key, writes a fixed list of
 * defaults in a fixed order and fills the Settings from them. Later starts read the stored values
 * back, with missing ones as "" or 0, and tool paths that name a missing file or a folder are
 * cleared. Closing writes a different fixed list of names. Game folders come from the store's own
 * key first, else from a Wine prefix's system.reg.
 */
#include "vaultic/settings_store.h"

#include <gtest/gtest.h>

#include "support/lod_fixture.h"

namespace {

using platform::Registry;
using platform::RegistryValue;
using platform::RootKey;
using vaultic::GameFolders;
using vaultic::Settings;

// Renders each value as name="text" or name=number on its own line, in the order values() returns
// them, so one string comparison checks both the contents and the order; anything that is not a
// string is read as a 32-bit integer.
std::string Describe(const std::vector<RegistryValue>& values) {
  std::string out;
  for (const auto& v : values) {
    out += v.name + "=";
    if (const auto* s = std::get_if<std::string>(&v.data)) {
      out += "\"" + *s + "\"\n";
    } else {
      out += std::to_string(std::get<std::int32_t>(v.data)) + "\n";
    }
  }
  return out;
}

// The part of the first-start defaults that does not depend on the game folders; each case's head
// holds the three paths that do.
const char* kDefaultsTail =
    "HMMIIIDefEditPath=\"\"\nVersatPath=\"\"\nMusicPlayPath=\"\"\nGraphEditPath=\"\"\n"
    "DefEditPath=\"\"\n"
    "H4R=\"*.bmp;*.wav;*.df2;*.txt;*.spr;*.h4c;*.fnt\"\n"
    "LOD=\"*.bmp;*.def;*.82M;*.msk;*.msg;*.txt;*.h3c;*.pal;*.fnt;*.xmi;\"\n"
    "VID=\"*.smk;*.bik\"\nSND=\"*.wav\"\nViewIcon=0\n";

TEST(SettingsStoreTest, FirstStartWritesExactlyTheDefaults) {
  struct Case {
    GameFolders folders;
    std::string head;
  } cases[] = {
      // Without the game: the open dialog starts in "Data/" of the current folder.
      {{"", ""}, "ExtractPath=\"Data//\"\nHMMIIIPath=\"\"\nHMMIVPath=\"\"\n"},
      {{"/g/h3/", "/g/h4/"},
       "ExtractPath=\"/g/h4/Data//\"\nHMMIIIPath=\"/g/h3/\"\nHMMIVPath=\"/g/h4/\"\n"},
  };
  // Each case gets its own empty store so that first_start holds; with no game folders the dialog
  // folder is "Data/", and ExtractPath adds one '/', giving "Data//".
  for (const auto& c : cases) {
    fixtures::TempDir dir;
    Registry reg(dir.path());
    Settings s;
    const auto result =
        vaultic::LoadSettings(reg, c.folders, vaultic::OpenDialogFolder(c.folders), s);
    EXPECT_TRUE(result.first_start);
    EXPECT_FALSE(result.error);
    // Opened with create set to false, so the ASSERT shows that LoadSettings itself created the
    // key.
    auto key = reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, vaultic::kSettingsKey, false);
    ASSERT_TRUE(key);
    EXPECT_EQ(Describe(key->values()), c.head + kDefaultsTail);
    EXPECT_EQ(s.ExtractPath, key->ReadString("ExtractPath"));
    EXPECT_EQ(s.LodMask, vaultic::kDefaultLodMask);
    EXPECT_EQ(s.HMMIVDefEditPath, "");
    EXPECT_EQ(s.ViewIcon, 0);
    // The second start reads what the first one wrote.
    EXPECT_FALSE(vaultic::LoadSettings(reg, c.folders, "", s).first_start);
  }
}

TEST(SettingsStoreTest, MissingValuesReadAsEmptyOrZeroAndMissingToolsAreCleared) {
  fixtures::TempDir dir;
  Registry reg(dir.path());
  const auto tool = dir.path() / "versat";
  // A real one-byte file, so this tool path survives loading, while a missing path and a folder
  // are cleared.
  fixtures::WriteFile(tool, {'#'});
  {
    auto key = reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, vaultic::kSettingsKey, true);
    key->WriteString("VersatPath", tool.string());
    key->WriteString("GraphEditPath", (dir.path() / "gone").string());
    key->WriteString("MusicPlayPath", dir.path().string());  // a folder is no program
    key->WriteString("LOD", "*.def");
  }
  Settings s;
  // Values left in s beforehand must not survive: absent names overwrite them with 0 or "".
  s.ViewIcon = 5;
  s.HMMIVDefEditPath = "stale";
  // The key already exists, so the game folders passed here do not fill HMMIIIPath.
  const auto result = vaultic::LoadSettings(reg, {"/h3/", "/h4/"}, "Data/", s);
  EXPECT_FALSE(result.first_start);
  EXPECT_EQ(s.ViewIcon, 0);
  EXPECT_EQ(s.HMMIVDefEditPath, "");
  EXPECT_EQ(s.HMMIIIPath, "");  // the stored value, not the game's folder
  EXPECT_EQ(s.VersatPath, tool.string());
  EXPECT_EQ(s.GraphEditPath, "");
  EXPECT_EQ(s.MusicPlayPath, "");
  EXPECT_EQ(s.LodMask, "*.def");
  // Here only VersatPath is non-empty after loading, so clearing it turns the answer to false.
  EXPECT_TRUE(vaultic::AnyToolSet(s));
  s.VersatPath.clear();
  EXPECT_FALSE(vaultic::AnyToolSet(s));
}

TEST(SettingsStoreTest, CloseWritesTheSettingsInOrderWithoutDefEditPath) {
  fixtures::TempDir dir;
  Registry reg(dir.path());
  Settings s;
  s.ViewIcon = 2;
  s.HMMIIIPath = "/h3/";
  s.ExtractPath = "/out/";
  s.H4rMask = "*.h4";
  // SaveSettings returns an empty optional when the write succeeds; the list below omits
  // DefEditPath, which the first start does write.
  ASSERT_FALSE(vaultic::SaveSettings(reg, s));
  auto key = reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, vaultic::kSettingsKey, false);
  std::vector<std::string> names;
  for (const auto& v : key->values()) names.push_back(v.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ViewIcon", "HMMIIIPath", "HMMIVPath",
                                             "HMMIIIDefEditPath", "HMMIVDefEditPath", "ExtractPath",
                                             "VersatPath", "MusicPlayPath", "GraphEditPath", "H4R",
                                             "LOD", "VID", "SND"}));
  EXPECT_EQ(key->ReadInteger("ViewIcon"), 2);
  EXPECT_EQ(key->ReadString("H4R"), "*.h4");
}

TEST(SettingsStoreTest, AStoreThatCannotBeWrittenIsReportedAndTheDefaultsStillApply) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir.path() / "file", {'x'});
  // The store's root lies under a regular file, so no key can be created there.
  Registry reg(dir.path() / "file" / "registry");
  Settings s;
  // Loading still fills s with the defaults and reports the error; ExtractPath becomes "/h4/Data/"
  // plus '/'.
  const auto result = vaultic::LoadSettings(reg, {"", "/h4/"}, "/h4/Data/", s);
  EXPECT_TRUE(result.first_start);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(s.ExtractPath, "/h4/Data//");
  EXPECT_EQ(s.SndMask, "*.wav");
  EXPECT_EQ(s.HMMIVPath, "/h4/");
  EXPECT_TRUE(vaultic::SaveSettings(reg, s).has_value());
}

TEST(SettingsStoreTest, GameFoldersFromTheStoreOrTheWinePrefix) {
  fixtures::TempDir dir;
  const auto prefix = dir.path() / "wine";
  std::filesystem::create_directories(prefix / "drive_c/H3");
  std::filesystem::create_directories(prefix / "dosdevices");
  // The c: link under dosdevices lets the "C:\H3" in system.reg resolve to drive_c/H3; the
  // expected path is the canonical drive folder with "/H3/" added.
  std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  const std::string reg_text =
      "WINE REGISTRY Version 2\n"
      "[Software\\\\New World Computing\\\\Heroes of Might and Magic\\xae III\\\\1.0] 1\n"
      "\"AppPath\"=\"C:\\\\H3\"\n";
  fixtures::WriteFile(prefix / "system.reg",
                      std::vector<std::uint8_t>(reg_text.begin(), reg_text.end()));
  Registry reg(dir.path() / "registry");
  auto folders = vaultic::ReadGameFolders(reg, prefix);
  EXPECT_EQ(folders.HMMIIIPath, std::filesystem::canonical(prefix / "drive_c").string() + "/H3/");
  EXPECT_EQ(folders.HMMIVPath, "");
  // Reading the prefix leaves the store untouched: no key for the other game is created.
  EXPECT_FALSE(reg.KeyExists(RootKey::HKEY_LOCAL_MACHINE, vaultic::kHMMIVKey));
  // A key in the store itself comes first.
  reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, vaultic::kHMMIVKey, true)
      ->WriteString("AppPath", "/games/h4");
  folders = vaultic::ReadGameFolders(reg, prefix);
  // The stored "/games/h4" gets a trailing '/', and the open dialog folder adds "Data/" to it.
  EXPECT_EQ(folders.HMMIVPath, "/games/h4/");
  EXPECT_EQ(vaultic::OpenDialogFolder(folders), "/games/h4/Data/");
}

}  // namespace

namespace {

// Stored integers other than 2 read as 1 here (3, -1 and both 32-bit extremes), 2 stays 2, and a
// text value reads as 0 like a missing one.
TEST(SettingsStoreTest, AStoredViewStyleOutsideTheMenuReadsAsSmallIcons) {
  using V = std::variant<std::string, std::int32_t>;
  const struct {
    V stored;
    std::int32_t read;
  } cases[] = {
      {V{INT32_MAX}, 1}, {V{INT32_MIN}, 1},        {V{-1}, 1}, {V{3}, 1},
      {V{2}, 2},         {V{std::string("2")}, 0},  // a text is no number: as if missing
  };
  for (const auto& c : cases) {
    fixtures::TempDir dir;
    Registry reg(dir.path());
    {
      auto key = reg.OpenKey(RootKey::HKEY_LOCAL_MACHINE, vaultic::kSettingsKey, true);
      if (const auto* n = std::get_if<std::int32_t>(&c.stored)) {
        key->WriteInteger("ViewIcon", *n);
      } else {
        key->WriteString("ViewIcon", std::get<std::string>(c.stored));
      }
    }
    Settings s;
    vaultic::LoadSettings(reg, {"", ""}, "Data/", s);
    EXPECT_EQ(s.ViewIcon, c.read) << Describe({{"ViewIcon", c.stored}});
  }
}

}  // namespace
