#include "versat/settings.h"

#include <gtest/gtest.h>

#include "versat/resize_text.h"

#include <map>
#include <variant>

using versat::Settings;

namespace {

class MemoryStore : public versat::SettingsStore {
 public:
  bool exists = false;
  std::map<std::string, std::variant<std::string, std::int32_t>> values;

  bool KeyExists() override { return exists; }
  bool CreateKey() override { return exists = true; }
  std::optional<std::string> ReadString(const std::string& name) override {
    auto it = values.find(name);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
  }
  std::optional<std::int32_t> ReadInteger(const std::string& name) override {
    auto it = values.find(name);
    if (it == values.end() || !std::holds_alternative<std::int32_t>(it->second))
      return std::nullopt;
    return std::get<std::int32_t>(it->second);
  }
  bool WriteString(const std::string& name, const std::string& value) override {
    values[name] = value;
    return true;
  }
  bool WriteInteger(const std::string& name, std::int32_t value) override {
    values[name] = value;
    return true;
  }
};

TEST(SettingsTest, FirstStartWritesTheDefaults) {
  MemoryStore store;
  Settings current;
  current.FontSize = 0;
  EXPECT_EQ(versat::RefreshSettings(store, current), "");
  EXPECT_TRUE(store.exists);
  using V = std::variant<std::string, std::int32_t>;
  const std::map<std::string, V> expected = {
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
  EXPECT_EQ(store.values, expected);
  EXPECT_EQ(current.FontSize, 10);
  EXPECT_EQ(current.FontName, "Default");
}

TEST(SettingsTest, LaterStartsReadTheStoredValues) {
  MemoryStore store;
  Settings written;
  written.OpenPath = "/home/u/tables/";
  written.SaveAs = 2;
  written.FixedRowAutoDetect = true;
  written.FontSize = 12;
  store.exists = true;
  ASSERT_EQ(versat::WriteSettings(store, written), "");
  Settings current;
  EXPECT_EQ(versat::RefreshSettings(store, current), "");
  EXPECT_EQ(current.OpenPath, "/home/u/tables/");
  EXPECT_EQ(current.SaveAs, 2);
  EXPECT_TRUE(current.FixedRowAutoDetect);
  EXPECT_FALSE(current.ColAutoResize);
  EXPECT_EQ(current.FontSize, 12);

  store.values.erase("FontColor");
  const std::string error = versat::RefreshSettings(store, current);
  EXPECT_NE(error.find("FontColor"), std::string::npos);
}

}  // namespace

namespace {

TEST(SettingsTest, PreferencesWriteTheirEightValuesAndTheFontItsFour) {
  MemoryStore store;
  Settings s;
  s.OpenPath = "/data/";
  s.SaveAs = 2;
  s.WidthColDefault = 10;
  s.LinkTxtFiles = true;
  s.FixedRowAutoDetect = true;
  ASSERT_EQ(versat::WritePreferences(store, s), "");
  EXPECT_TRUE(store.exists);
  EXPECT_EQ(store.values.size(), 8u);
  EXPECT_EQ(std::get<std::string>(store.values["OpenPath"]), "/data/");
  EXPECT_EQ(std::get<std::int32_t>(store.values["SaveAs"]), 2);
  EXPECT_EQ(std::get<std::int32_t>(store.values["WidthColDefault"]), 10);
  EXPECT_EQ(std::get<std::int32_t>(store.values["LinkTxtFiles"]), 1);
  EXPECT_EQ(std::get<std::int32_t>(store.values["FixedRowAutoDetect"]), 1);
  EXPECT_EQ(std::get<std::int32_t>(store.values["ColAutoResize"]), 0);
  EXPECT_FALSE(store.values.count("FontName"));

  ASSERT_EQ(versat::WriteFontSettings(store, "Mono", 12, 0xFF), "");
  EXPECT_EQ(std::get<std::string>(store.values["FontName"]), "Mono");
  EXPECT_EQ(std::get<std::int32_t>(store.values["FontSize"]), 12);
  EXPECT_EQ(std::get<std::string>(store.values["FontStyle"]), "Courier");
  EXPECT_EQ(std::get<std::int32_t>(store.values["FontColor"]), 0xFF);
}

}  // namespace

namespace {

// Each integer of the record against stored values no control would give.
TEST(SettingsTest, StoredIntegersAreBroughtIntoTheirControlsRange) {
  using V = std::variant<std::string, std::int32_t>;
  const V hostile[] = {V{INT32_MAX}, V{INT32_MIN}, V{-1}, V{std::string("12")}};
  const struct {
    const char* name;
    std::int32_t Settings::*field;
    std::int32_t read[4];  // for each hostile value in turn
  } fields[] = {
      {"SaveAs", &Settings::SaveAs, {0, 0, 0, 0}},
      {"WidthColDefault", &Settings::WidthColDefault, {10000, 10, 10, 100}},
      {"FontSize", &Settings::FontSize, {512, 1, 1, 10}},
      {"FontColor", &Settings::FontColor, {0, 0, 0, 0}},
  };
  for (const auto& f : fields) {
    for (int i = 0; i < 4; ++i) {
      MemoryStore store;
      store.exists = true;
      ASSERT_EQ(versat::WriteSettings(store, Settings{}), "");
      store.values[f.name] = hostile[i];
      Settings current;
      versat::RefreshSettings(store, current);
      EXPECT_EQ(current.*f.field, f.read[i]) << f.name << " case " << i;
    }
  }
}

}  // namespace

namespace {

// The font size a store holds is what the automatic sizing multiplies with.
TEST(SettingsTest, AHugeStoredFontSizeSizesTheGridAsTheLargestFont) {
  MemoryStore store;
  store.exists = true;
  Settings stored;
  stored.ColAutoResize = true;
  stored.RowAutoResize = true;
  ASSERT_EQ(versat::WriteSettings(store, stored), "");
  store.values["FontSize"] = INT32_MAX;
  Settings current;
  ASSERT_EQ(versat::RefreshSettings(store, current), "");
  versat::Table table;
  table.SetRowCount(1);
  table.SetColCount(1);
  table.SetCell(0, 0, "abc");
  const auto sizing = versat::ResizeText(table, current, 100);
  EXPECT_EQ(sizing.col_widths, std::vector<int>{3 * versat::ColumnPixelsPerByte(512)});
  EXPECT_EQ(sizing.row_height, versat::AutoRowHeight(512));
}

}  // namespace
