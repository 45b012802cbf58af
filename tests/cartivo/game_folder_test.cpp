/*
 * These tests check MapsFolder against a registry store and a Wine prefix built afresh in a
 * temporary folder for each case. A case writes the extension's key, the game's key, or both into
 * the store, the prefix's system.reg, or neither. The tests then compare the folder MapsFolder
 * returns, which shows the order the keys are asked in, which values count as an answer, and that
 * an unmapped drive gives nothing. The tests also check that the lookup never creates the
 * extension's key in the store.
 */
#include "cartivo/game_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "support/lod_fixture.h"

namespace cartivo {
namespace {

using platform::RootKey;
using Stored = std::variant<std::monostate, std::string, std::int32_t>;  // monostate: key only

// Each side of a key is optional on its own, so a case can put it in the store, in the prefix, in
// both or in neither.
struct KeyState {
  std::optional<Stored> store;           // nothing: the store lacks the key
  std::optional<std::string> wine_path;  // nothing: the prefix lacks the key
};

// `extension` and `game` describe the two keys MapsFolder reads, written under kExtensionKey and
// kGameKey.
struct FolderCase {
  const char* what;
  KeyState extension;
  KeyState game;
  std::string expected;  // "C:" stands for the prefix's drive
};

// A Wine prefix whose drive C holds the listed keys' "AppPath" values.
void WritePrefix(const std::filesystem::path& prefix, const FolderCase& c) {
  std::filesystem::create_directories(prefix / "drive_c");
  std::filesystem::create_directories(prefix / "dosdevices");
  // The dosdevices link maps drive C to drive_c, so prefix paths such as C:\H3X resolve inside the
  // prefix. No other drive letter is linked, which leaves Q: unmapped.
  std::filesystem::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  // Backslashes in the key names and values are doubled, as the registry file text holds them.
  std::string text = "WINE REGISTRY Version 2\n";
  if (c.extension.wine_path) {
    text += "[Software\\\\Orvenmoor\\\\Heroes of Might and Magic III\\\\3.5] 1\n\"AppPath\"=\"" +
            *c.extension.wine_path + "\"\n";
  }
  if (c.game.wine_path) {
    text +=
        "[Software\\\\New World Computing\\\\Heroes of Might and Magic\\xae III\\\\1.0] 1\n"
        "\"AppPath\"=\"" +
        *c.game.wine_path + "\"\n";
  }
  fixtures::WriteFile(prefix / "system.reg", std::vector<std::uint8_t>(text.begin(), text.end()));
}

void WriteStore(platform::Registry& store, const char* key, const KeyState& state) {
  // With no store value at all the key is not created, so the key stays missing.
  if (!state.store) return;
  // The key is opened with creation allowed. For a monostate neither write below runs, which
  // leaves a key without the "AppPath" value.
  auto k = store.OpenKey(RootKey::HKEY_LOCAL_MACHINE, key, true);
  ASSERT_TRUE(k);
  if (const auto* s = std::get_if<std::string>(&*state.store)) k->WriteString("AppPath", *s);
  if (const auto* i = std::get_if<std::int32_t>(&*state.store)) k->WriteInteger("AppPath", *i);
}

TEST(MapsFolder, AsksEachKeyInTheStoreThenInThePrefixInOrder) {
  const std::optional<Stored> none;
  const std::optional<std::string> absent;
  // A "C:" at the start of an expected path is replaced below by the canonical drive_c path. The
  // cases show that an empty string, or a key with no value, still ends the search, while an
  // integer value does not.
  const FolderCase cases[] = {
      {"nothing anywhere", {none, absent}, {none, absent}, ""},
      {"the extension's key first",
       {Stored{"/h3x"}, absent},
       {Stored{"/h3"}, absent},
       "/h3x/Maps/"},
      {"the game's key without the extension's",
       {none, absent},
       {Stored{"/h3/"}, absent},
       "/h3/Maps/"},
      {"an empty path still answers", {Stored{""}, absent}, {Stored{"/h3"}, absent}, "/Maps/"},
      {"a key without the value answers too",
       {Stored{}, absent},
       {Stored{"/h3"}, absent},
       "/Maps/"},
      {"a number is a failure", {Stored{7}, absent}, {Stored{"/h3"}, absent}, "/h3/Maps/"},
      {"the store before the prefix",
       {Stored{"/mine"}, "C:\\\\H3X"},
       {none, absent},
       "/mine/Maps/"},
      {"the prefix's extension key", {none, "C:\\\\H3X"}, {Stored{"/h3"}, absent}, "C:/H3X/Maps/"},
      {"the prefix's game key", {none, absent}, {none, "C:\\\\Games\\\\H3"}, "C:/Games/H3/Maps/"},
      {"an unmapped drive gives nothing", {none, "Q:\\\\H3X"}, {none, "C:\\\\H3"}, "C:/H3/Maps/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folder, so no case sees another's keys or prefix.
    fixtures::TempDir dir;
    const auto prefix = dir.path() / "wine";
    WritePrefix(prefix, c);
    platform::Registry store(dir.path() / "registry");
    WriteStore(store, kExtensionKey, c.extension);
    WriteStore(store, kGameKey, c.game);
    std::string expected = c.expected;
    if (expected.starts_with("C:")) {
      // For example, "C:/H3X/Maps/" becomes the canonical path of the prefix's drive_c followed by
      // "/H3X/Maps/".
      expected = std::filesystem::canonical(prefix / "drive_c").string() + expected.substr(2);
    }
    EXPECT_EQ(MapsFolder(store, prefix), expected);
    // The game's keys are only read, never made.
    EXPECT_EQ(store.KeyExists(RootKey::HKEY_LOCAL_MACHINE, kExtensionKey),
              c.extension.store.has_value());
  }
}

}  // namespace
}  // namespace cartivo
