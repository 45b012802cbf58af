#include "versat/settings.h"

#include "platform/settings_fields.h"

namespace versat {

namespace {

using platform::IntegerRange;
using platform::OnWriteFailure;
using Field = platform::SettingField<Settings>;

constexpr auto kRoot = platform::RootKey::HKEY_LOCAL_MACHINE;

// What the controls accept: the save format is one of the three radio items (anything else
// saves as opened); the column width is the preferences' spin box; the font size is what the
// font dialog accepts; the colour is a Windows colour value (anything else is black).
constexpr IntegerRange kSaveAsRange{0, 2, 0};
constexpr IntegerRange kWidthColDefaultRange{10, 10000, std::nullopt};
constexpr IntegerRange kFontSizeRange{1, 512, std::nullopt};
constexpr IntegerRange kFontColorRange{0, 0xFFFFFF, 0};

// The twelve values in the order they are written.
constexpr Field kFields[] = {
    Field::Text("OpenPath", &Settings::OpenPath),
    Field::Integer("SaveAs", &Settings::SaveAs, kSaveAsRange),
    Field::Integer("WidthColDefault", &Settings::WidthColDefault, kWidthColDefaultRange),
    Field::Flag("ColAutoResize", &Settings::ColAutoResize),
    Field::Flag("RowAutoResize", &Settings::RowAutoResize),
    Field::Flag("FixedColAutoDetect", &Settings::FixedColAutoDetect),
    Field::Flag("FixedRowAutoDetect", &Settings::FixedRowAutoDetect),
    Field::Flag("LinkTxtFiles", &Settings::LinkTxtFiles),
    Field::Text("FontName", &Settings::FontName),
    Field::Integer("FontSize", &Settings::FontSize, kFontSizeRange),
    Field::Text("FontStyle", &Settings::FontStyle),
    Field::Integer("FontColor", &Settings::FontColor, kFontColorRange),
};

// Opens the key, creating it when missing, and writes the values in their order; stops at
// the first that cannot be written.
std::string WriteToKey(platform::Registry& registry,
                       const std::vector<platform::RegistryValue>& values) {
  auto key = registry.OpenKey(kRoot, kSettingsKey, true);
  if (!key) return "Can't create the settings key.";
  if (auto failure = platform::WriteValues(*key, values, OnWriteFailure::kStop)) {
    return "Can't write the setting \"" + failure->name + "\".";
  }
  return {};
}

}  // namespace

std::string WriteSettings(platform::Registry& registry, const Settings& settings) {
  return WriteToKey(registry, platform::FieldValues(settings, kFields));
}

std::string WritePreferences(platform::Registry& registry, const Settings& settings) {
  return WriteToKey(registry,
                    platform::FieldValues(
                        settings, kFields,
                        {"OpenPath", "SaveAs", "WidthColDefault", "LinkTxtFiles", "ColAutoResize",
                         "RowAutoResize", "FixedColAutoDetect", "FixedRowAutoDetect"}));
}

std::string WriteFontSettings(platform::Registry& registry, const std::string& name,
                              std::int32_t size, std::int32_t color) {
  Settings font;
  font.FontName = name;
  font.FontSize = size;
  font.FontStyle = kChosenFontStyle;
  font.FontColor = color;
  return WriteToKey(
      registry,
      platform::FieldValues(font, kFields, {"FontName", "FontSize", "FontStyle", "FontColor"}));
}

std::string WriteFontColor(platform::Registry& registry, std::int32_t color) {
  Settings font;
  font.FontColor = color;
  return WriteToKey(registry, platform::FieldValues(font, kFields, {"FontColor"}));
}

std::string RefreshSettings(platform::Registry& registry, Settings& current) {
  const Settings defaults;
  if (!registry.KeyExists(kRoot, kSettingsKey)) {
    std::string error = WriteSettings(registry, defaults);
    if (error.empty()) current = defaults;
    return error;
  }
  auto key = registry.OpenKey(kRoot, kSettingsKey, false);
  if (!key) return "Can't read the settings: " + registry.error();
  const auto unread = platform::ReadFields(key->values(), kFields, defaults, current);
  if (unread.empty()) return {};
  const auto& first = unread.front();
  return "The setting \"" + first.name + "\" " +
         (first.problem == platform::UnreadValue::kMissing ? "is missing."
                                                           : "holds a value of the wrong kind.");
}

}  // namespace versat
