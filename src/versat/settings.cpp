#include "versat/settings.h"

#include "platform/settings_fields.h"

namespace versat {

namespace {

using platform::IntegerRange;

// What the controls accept: the save format is one of the three radio items (anything else
// saves as opened); the column width is the preferences' spin box; the font size is what the
// font dialog accepts; the colour is a Windows colour value (anything else is black).
constexpr IntegerRange kSaveAsRange{0, 2, 0};
constexpr IntegerRange kWidthColDefaultRange{10, 10000, std::nullopt};
constexpr IntegerRange kFontSizeRange{1, 512, std::nullopt};
constexpr IntegerRange kFontColorRange{0, 0xFFFFFF, 0};

// Walks the twelve fields in one order for reading and writing.
template <typename Visitor>
bool VisitFields(Settings& s, Visitor&& v) {
  return v.Text("OpenPath", s.OpenPath) && v.Integer("SaveAs", s.SaveAs, kSaveAsRange) &&
         v.Integer("WidthColDefault", s.WidthColDefault, kWidthColDefaultRange) &&
         v.Flag("ColAutoResize", s.ColAutoResize) && v.Flag("RowAutoResize", s.RowAutoResize) &&
         v.Flag("FixedColAutoDetect", s.FixedColAutoDetect) &&
         v.Flag("FixedRowAutoDetect", s.FixedRowAutoDetect) &&
         v.Flag("LinkTxtFiles", s.LinkTxtFiles) && v.Text("FontName", s.FontName) &&
         v.Integer("FontSize", s.FontSize, kFontSizeRange) && v.Text("FontStyle", s.FontStyle) &&
         v.Integer("FontColor", s.FontColor, kFontColorRange);
}

struct Reader {
  SettingsStore& store;
  std::string failed;
  bool Text(const char* name, std::string& field) {
    auto v = store.ReadString(name);
    if (!v) return Fail(name);
    field = *v;
    return true;
  }
  bool Integer(const char* name, std::int32_t& field, const IntegerRange& range) {
    auto v = store.ReadInteger(name);
    if (!v) return Fail(name);
    field = range.Apply(*v);
    return true;
  }
  bool Flag(const char* name, bool& field) {
    auto v = store.ReadInteger(name);
    if (!v) return Fail(name);
    field = *v != 0;
    return true;
  }
  bool Fail(const char* name) {
    failed = name;
    return false;
  }
};

struct Writer {
  SettingsStore& store;
  std::string failed;
  bool Text(const char* name, std::string& field) {
    return store.WriteString(name, field) || Fail(name);
  }
  bool Integer(const char* name, std::int32_t& field) {
    return store.WriteInteger(name, field) || Fail(name);
  }
  bool Integer(const char* name, std::int32_t& field, const IntegerRange&) {
    return Integer(name, field);
  }
  bool Flag(const char* name, bool& field) {
    return store.WriteInteger(name, field ? 1 : 0) || Fail(name);
  }
  bool Fail(const char* name) {
    failed = name;
    return false;
  }
};

}  // namespace

std::string WriteSettings(SettingsStore& store, const Settings& settings) {
  Settings copy = settings;
  Writer writer{store, {}};
  if (!VisitFields(copy, writer)) return "Can't write the setting \"" + writer.failed + "\".";
  return {};
}

std::string WritePreferences(SettingsStore& store, const Settings& settings) {
  if (!store.KeyExists() && !store.CreateKey()) return "Can't create the settings key.";
  Settings copy = settings;
  Writer w{store, {}};
  const bool ok = w.Text("OpenPath", copy.OpenPath) && w.Integer("SaveAs", copy.SaveAs) &&
                  w.Integer("WidthColDefault", copy.WidthColDefault) &&
                  w.Flag("LinkTxtFiles", copy.LinkTxtFiles) &&
                  w.Flag("ColAutoResize", copy.ColAutoResize) &&
                  w.Flag("RowAutoResize", copy.RowAutoResize) &&
                  w.Flag("FixedColAutoDetect", copy.FixedColAutoDetect) &&
                  w.Flag("FixedRowAutoDetect", copy.FixedRowAutoDetect);
  if (!ok) return "Can't write the setting \"" + w.failed + "\".";
  return {};
}

std::string WriteFontSettings(SettingsStore& store, const std::string& name, std::int32_t size,
                              std::int32_t color) {
  if (!store.KeyExists() && !store.CreateKey()) return "Can't create the settings key.";
  std::string face = name;
  std::string style = kChosenFontStyle;
  Writer w{store, {}};
  const bool ok = w.Text("FontName", face) && w.Integer("FontSize", size) &&
                  w.Text("FontStyle", style) && w.Integer("FontColor", color);
  if (!ok) return "Can't write the setting \"" + w.failed + "\".";
  return {};
}

std::string RefreshSettings(SettingsStore& store, Settings& current) {
  if (!store.KeyExists()) {
    if (!store.CreateKey()) return "Can't create the settings key.";
    const Settings defaults;
    std::string error = WriteSettings(store, defaults);
    if (error.empty()) current = defaults;
    return error;
  }
  Reader reader{store, {}};
  if (!VisitFields(current, reader)) return "The setting \"" + reader.failed + "\" is missing.";
  return {};
}

}  // namespace versat
