/*
 * Tests reading a string from the machine registry file of a Wine prefix, and turning a Windows
 * path into a host path through the prefix's drive links. Each test builds a throwaway prefix
 * (Prefix) holding a system.reg text and a c: link, then calls ReadWineMachineString or
 * WinePathToLinux on it. The cases cover escaped bytes in keys, the 32-bit key view, drive
 * mapping, and values whose escapes or NUL bytes make them count as missing.
 */
#include "platform/wine_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/lod_fixture.h"

namespace {

// Stores the text's bytes unchanged, so escapes in the test strings reach the file exactly as
// written.
void WriteText(const std::filesystem::path& p, const std::string& text) {
  fixtures::WriteFile(p, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A prefix as Wine leaves it: the machine keys in system.reg, drive c: linked to drive_c.
struct Prefix {
  fixtures::TempDir dir;
  Prefix(const std::string& system_reg) {
    std::filesystem::create_directories(dir.path() / "drive_c/Games/Heroes3");
    std::filesystem::create_directories(dir.path() / "dosdevices");
    // The link is relative, so drive c: resolves to drive_c inside this prefix wherever the
    // temporary folder lies.
    std::filesystem::create_directory_symlink("../drive_c", dir.path() / "dosdevices/c:");
    WriteText(dir.path() / "system.reg", system_reg);
  }
};

// The raw byte in this key has to match the escape written for it in system.reg.
const char* kGameKeyBytes = "Software\\New World Computing\\Heroes of Might and Magic\xAE III\\1.0";

TEST(WineRegistryTest, FindsTheGameKeyWithItsEscapedByteAndMapsTheDrive) {
  // The file stores the value name as "apppath" while the lookup asks for "AppPath", so names
  // match without regard to case. The same name under the other key must not be picked.
  Prefix prefix(
      "WINE REGISTRY Version 2\n"
      ";; All keys relative to \\\\Machine\n\n"
      "[Software\\\\New World Computing\\\\Heroes of Might and Magic\\xae III\\\\1.0] 1700000000\n"
      "#time=1d9a6f0c6e3b2a0\n"
      "\"apppath\"=\"C:\\\\Games\\\\Heroes3\"\n"
      "\"Other\"=dword:00000001\n\n"
      "[Software\\\\Other] 1700000000\n"
      "\"AppPath\"=\"D:\\\\Wrong\"\n");
  const auto value = platform::ReadWineMachineString(prefix.dir.path(), kGameKeyBytes, "AppPath");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, "C:\\Games\\Heroes3");
  // "Other" exists but holds a dword, so as a string it counts as missing.
  EXPECT_FALSE(platform::ReadWineMachineString(prefix.dir.path(), kGameKeyBytes, "Other"));
  const auto linux_path = platform::WinePathToLinux(prefix.dir.path(), *value);
  ASSERT_TRUE(linux_path.has_value());
  // canonical resolves the c: link and drive_c, so the expected path is the real folder plus the
  // rest of the Windows path written with slashes.
  EXPECT_EQ(*linux_path,
            std::filesystem::canonical(prefix.dir.path() / "drive_c").string() + "/Games/Heroes3");
}

TEST(WineRegistryTest, FindsA32BitKeyOfA64BitPrefix) {
  Prefix prefix(
      "[Software\\\\Wow6432Node\\\\New World Computing\\\\Heroes of Might and Magic IV\\\\1.0]\n"
      "\"AppPath\"=str(2):\"c:\\\\h4\\\\\"\n");
  // The key is asked for without the Wow6432Node part and with a leading backslash, yet it is
  // found under Wow6432Node. The str(2) typed value is read as a plain string.
  EXPECT_EQ(platform::ReadWineMachineString(
                prefix.dir.path(),
                "\\Software\\New World Computing\\Heroes of Might and Magic IV\\1.0", "AppPath"),
            "c:\\h4\\");
}

TEST(WineRegistryTest, PathsWithoutAMappedDriveGiveNothing) {
  Prefix prefix("");
  struct Case {
    const char* windows;
    const char* rest;  // nullptr: nothing
  } cases[] = {
      {"C:\\Games\\\\Heroes3\\", "/Games/Heroes3/"},
      {"c:", "/"},
      {"E:\\x", nullptr},
      {"Games", nullptr},
      {"", nullptr},
  };
  // Doubled backslashes fold into one slash and a trailing one is kept, and a bare "c:" maps to
  // the drive's root. An unmapped letter, a path with no drive and an empty path all give nothing.
  const std::string root = std::filesystem::canonical(prefix.dir.path() / "drive_c").string();
  for (const auto& c : cases) {
    const auto p = platform::WinePathToLinux(prefix.dir.path(), c.windows);
    if (c.rest) {
      EXPECT_EQ(p, root + c.rest) << c.windows;
    } else {
      EXPECT_FALSE(p.has_value()) << c.windows;
    }
  }
  // A prefix folder that does not exist gives no value rather than an error.
  EXPECT_FALSE(platform::ReadWineMachineString(prefix.dir.path() / "none", "Software\\X", "A"));
}

// Each case is the text between the quotes of a stored value as it stands in system.reg.
TEST(WineRegistryTest, ValuesWithDamagedEscapesOrANulReadAsMissing) {
  // Hex escapes take up to four digits, so "\x0041b" reads as 'A' then 'b'. Octal and letter
  // escapes are read too. Any of these makes the whole value missing: a NUL however it is written,
  // a "\x" with no digit, or one half of a surrogate pair without the other.
  struct Case {
    std::string stored;
    std::optional<std::string> read;  // nothing: the value counts as missing
  } cases[] = {
      {R"(C:\\Games)", "C:\\Games"},
      {R"(a\x0041b)", "aAb"},
      {R"(\xae)", "\xC2\xAE"},
      {R"(\x00e9z)", "\xC3\xA9z"},
      {R"(\x41\x42)", "AB"},
      {R"(\101\n\t\r)", "A\n\t\r"},
      {R"(\xd83d\xde00)", "\xF0\x9F\x98\x80"},
      {R"(\"q\")", "\"q\""},
      {R"(C:\xGames)", std::nullopt},
      {R"(C:\x)", std::nullopt},
      {R"(C:\x\\Games)", std::nullopt},
      {R"(C:\x0\\Games)", std::nullopt},
      {R"(C:\x0000)", std::nullopt},
      {R"(C:\0)", std::nullopt},
      {R"(C:\000Games)", std::nullopt},
      {std::string("C:\0Games", 8), std::nullopt},
      {std::string("C:\\\0", 4), std::nullopt},
      {R"(\xd83d)", std::nullopt},
      {R"(\xd83dA)", std::nullopt},
      {R"(\xd83d\x41)", std::nullopt},
      {R"(\xde00)", std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh prefix, so no value from an earlier case can be read back.
    Prefix prefix("[Software\\\\Game]\n\"AppPath\"=\"" + c.stored + "\"\n");
    EXPECT_EQ(platform::ReadWineMachineString(prefix.dir.path(), "Software\\Game", "AppPath"),
              c.read)
        << c.stored;
  }
}

TEST(WineRegistryTest, KeysAndNamesWithDamagedEscapesDoNotMatch) {
  // A key or a name with a bad escape is not taken as the name asked for, and a value whose quote
  // never closes on its line is not read.
  Prefix prefix(
      "[Software\\\\Ga\\xme]\n\"AppPath\"=\"key\"\n"
      "[Software\\\\Game]\n\"App\\xPath\"=\"name\"\n\"A\\x0ppPath\"=\"nul\"\n"
      "\"Unclosed\"=\"C:\\\\Games\n");
  // The only plain "AppPath" lies under the damaged key, so nothing is found.
  EXPECT_FALSE(platform::ReadWineMachineString(prefix.dir.path(), "Software\\Game", "AppPath"));
  EXPECT_FALSE(platform::ReadWineMachineString(prefix.dir.path(), "Software\\Game", "Unclosed"));
}

}  // namespace
