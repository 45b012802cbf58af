/*
 * Tests that read and write the editor's settings record in a registry stored in a temporary
 * folder. Each test gets a fresh SettingsTest, so nothing stored carries over from one test to the
 * next. The fixture reads the settings key back in two forms: as an ordered list of name and value
 * pairs, or as a map from name to value, where each value is a string or an integer. Replace
 * rewrites the whole key to add or remove one value, so a test can plant values the program would
 * never write. The tests call the versat write and refresh functions and compare the error text
 * they return, what the key holds, and what lands in a Settings record.
 */
#include "versat/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "platform/registry.h"
#include "support/lod_fixture.h"
#include "versat/resize_text.h"

using versat::Settings;

namespace {

using V = std::variant<std::string, std::int32_t>;
using platform::RootKey;

class SettingsTest : public ::testing::Test {
 protected:
  // Looks only under HKEY_LOCAL_MACHINE, the root every test here uses for the settings key.
  bool KeyExists() const { return registry.KeyExists(RootKey::HKEY_LOCAL_MACHINE, Key()); }

  // The stored values in their order.
  std::vector<std::pair<std::string, V>> Stored() {
    std::vector<std::pair<std::string, V>> out;
    auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, Key(), false);
    // A key that does not exist yields an empty list instead of a failure.
    if (!key) return out;
    for (const auto& v : key->values()) out.emplace_back(v.name, v.data);
    return out;
  }
  std::map<std::string, V> Values() {
    const auto stored = Stored();
    // The range constructor keeps the first of any duplicate names, so the map holds one entry per
    // name.
    return {stored.begin(), stored.end()};
  }

  // Puts a value of either kind into the key, or takes it out.
  void Replace(const std::string& name, std::optional<V> value) {
    auto values = Stored();
    // Any value of that name is dropped, and a new one is appended at the end, so a replaced value
    // moves to the last place in the key's order.
    std::erase_if(values, [&](const auto& v) { return v.first == name; });
    if (value) values.emplace_back(name, *value);
    // The key is deleted and written again from the list. A failing ASSERT here returns only from
    // Replace; the calling test goes on and later checks will report the damage.
    ASSERT_TRUE(registry.DeleteKey(RootKey::HKEY_LOCAL_MACHINE, Key()));
    auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, Key(), true);
    ASSERT_TRUE(key);
    for (const auto& [n, v] : values) {
      // The variant's alternative decides the writer. A test can therefore store a text under a
      // name that normally holds an integer, as the hostile "12" case does.
      if (const auto* s = std::get_if<std::string>(&v)) {
        ASSERT_TRUE(key->WriteString(n, *s));
      } else {
        ASSERT_TRUE(key->WriteInteger(n, std::get<std::int32_t>(v)));
      }
    }
  }

  static const char* Key() { return versat::kSettingsKey; }

  fixtures::TempDir dir;
  platform::Registry registry{dir.path()};
};

TEST_F(SettingsTest, FirstStartWritesTheDefaults) {
  Settings current;
  // The field is set to 0 before the refresh. Reading 10 afterwards shows that a first start
  // overwrites the record with the defaults it writes. An empty returned string means no error.
  current.FontSize = 0;
  EXPECT_EQ(versat::RefreshSettings(registry, current), "");
  EXPECT_TRUE(KeyExists());
  // Listed in the order the key must hold them, because Stored keeps the key's order and the
  // vector comparison is order-sensitive.
  const std::vector<std::pair<std::string, V>> expected = {
      {"OpenPath", V{std::string("./")}},
      {"SaveAs", V{0}},
      {"WidthColDefault", V{100}},
      {"ColAutoResize", V{0}},
      {"RowAutoResize", V{0}},
      {"FixedColAutoDetect", V{0}},
      {"FixedRowAutoDetect", V{0}},
      {"LinkTxtFiles", V{0}},
      {"FontName", V{std::string("Default")}},
      {"FontSize", V{10}},
      {"FontStyle", V{std::string("Default")}},
      {"FontColor", V{0}},
  };
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(current.FontSize, 10);
  EXPECT_EQ(current.FontName, "Default");
}

TEST_F(SettingsTest, LaterStartsReadTheStoredValues) {
  Settings written;
  written.OpenPath = "/home/u/tables/";
  written.SaveAs = 2;
  written.FixedRowAutoDetect = true;
  written.FontSize = 12;
  // A full record is written, and the refresh reads each field back. ColAutoResize was never set,
  // so it keeps its default of false.
  ASSERT_EQ(versat::WriteSettings(registry, written), "");
  Settings current;
  EXPECT_EQ(versat::RefreshSettings(registry, current), "");
  EXPECT_EQ(current.OpenPath, "/home/u/tables/");
  EXPECT_EQ(current.SaveAs, 2);
  EXPECT_TRUE(current.FixedRowAutoDetect);
  EXPECT_FALSE(current.ColAutoResize);
  EXPECT_EQ(current.FontSize, 12);

  // Taking one value out of the key makes the next refresh report an error whose text names the
  // missing value.
  Replace("FontColor", std::nullopt);
  const std::string error = versat::RefreshSettings(registry, current);
  EXPECT_NE(error.find("FontColor"), std::string::npos);
}

TEST_F(SettingsTest, PreferencesWriteTheirEightValuesAndTheFontItsFour) {
  Settings s;
  s.OpenPath = "/data/";
  s.SaveAs = 2;
  s.WidthColDefault = 10;
  s.LinkTxtFiles = true;
  s.FixedRowAutoDetect = true;
  // Writes only the eight preference values: booleans become the integers 1 and 0, and none of the
  // four font values is written.
  ASSERT_EQ(versat::WritePreferences(registry, s), "");
  EXPECT_TRUE(KeyExists());
  auto values = Values();
  EXPECT_EQ(values.size(), 8u);
  EXPECT_EQ(std::get<std::string>(values["OpenPath"]), "/data/");
  EXPECT_EQ(std::get<std::int32_t>(values["SaveAs"]), 2);
  EXPECT_EQ(std::get<std::int32_t>(values["WidthColDefault"]), 10);
  EXPECT_EQ(std::get<std::int32_t>(values["LinkTxtFiles"]), 1);
  EXPECT_EQ(std::get<std::int32_t>(values["FixedRowAutoDetect"]), 1);
  EXPECT_EQ(std::get<std::int32_t>(values["ColAutoResize"]), 0);
  EXPECT_FALSE(values.count("FontName"));

  // Name, size and colour are stored as given, and the style is stored as "Courier" whatever the
  // font name is.
  ASSERT_EQ(versat::WriteFontSettings(registry, "Mono", 12, 0xFF), "");
  values = Values();
  EXPECT_EQ(std::get<std::string>(values["FontName"]), "Mono");
  EXPECT_EQ(std::get<std::int32_t>(values["FontSize"]), 12);
  EXPECT_EQ(std::get<std::string>(values["FontStyle"]), "Courier");
  EXPECT_EQ(std::get<std::int32_t>(values["FontColor"]), 0xFF);

  // The colour choice writes the colour alone.
  ASSERT_EQ(versat::WriteFontColor(registry, 0x908012), "");
  values = Values();
  // The key now holds 12 values, the eight preferences plus the four font values. The colour write
  // changed only FontColor.
  EXPECT_EQ(values.size(), 12u);
  EXPECT_EQ(std::get<std::int32_t>(values["FontColor"]), 0x908012);
  EXPECT_EQ(std::get<std::string>(values["FontName"]), "Mono");
  EXPECT_EQ(std::get<std::int32_t>(values["FontSize"]), 12);
}

// Each integer of the record against stored values no control would give.
TEST_F(SettingsTest, StoredIntegersAreBroughtIntoTheirControlsRange) {
  // The four planted values, in order: the largest 32-bit integer, the smallest, -1, and a text
  // where an integer belongs.
  const V hostile[] = {V{INT32_MAX}, V{INT32_MIN}, V{-1}, V{std::string("12")}};
  const struct {
    const char* name;
    std::int32_t Settings::*field;
    // For example, WidthColDefault reads 10000 for INT32_MAX and 10 for INT32_MIN or -1, so it is
    // clamped to 10..10000. The text "12" is not parsed and falls back to the default 100.
    // FontSize clamps to 1..512 and falls back to 10.
    std::int32_t read[4];  // for each hostile value in turn
  } fields[] = {
      {"SaveAs", &Settings::SaveAs, {0, 0, 0, 0}},
      {"WidthColDefault", &Settings::WidthColDefault, {10000, 10, 10, 100}},
      {"FontSize", &Settings::FontSize, {512, 1, 1, 10}},
      {"FontColor", &Settings::FontColor, {0, 0, 0, 0}},
  };
  for (const auto& f : fields) {
    for (int i = 0; i < 4; ++i) {
      // Every case starts from a freshly written default record, so one planted value cannot leak
      // into the next case.
      ASSERT_EQ(versat::WriteSettings(registry, Settings{}), "");
      Replace(f.name, hostile[i]);
      Settings current;
      const std::string error = versat::RefreshSettings(registry, current);
      // The member pointer reads whichever field this row of the table tests.
      EXPECT_EQ(current.*f.field, f.read[i]) << f.name << " case " << i;
      // Out of range is brought in silently; a text is named.
      EXPECT_EQ(error.find(f.name) != std::string::npos, i == 3) << error;
    }
  }
}

// The font size a store holds is what the automatic sizing multiplies with.
TEST_F(SettingsTest, AHugeStoredFontSizeSizesTheGridAsTheLargestFont) {
  Settings stored;
  stored.ColAutoResize = true;
  stored.RowAutoResize = true;
  ASSERT_EQ(versat::WriteSettings(registry, stored), "");
  // On refresh, INT32_MAX is silently clamped to 512, the largest size. ResizeText then sizes the
  // single cell "abc" as 3 bytes times the per-byte width at size 512, and the row height as the
  // automatic height for 512.
  Replace("FontSize", V{INT32_MAX});
  Settings current;
  ASSERT_EQ(versat::RefreshSettings(registry, current), "");
  versat::Table table;
  table.SetRowCount(1);
  table.SetColCount(1);
  table.SetCell(0, 0, "abc");
  const auto sizing = versat::ResizeText(table, current, 100);
  EXPECT_EQ(sizing.col_widths, std::vector<int>{3 * versat::ColumnPixelsPerByte(512)});
  EXPECT_EQ(sizing.row_height, versat::AutoRowHeight(512));
}

}  // namespace
