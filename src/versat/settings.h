// The editor's settings record `Settings` and its twelve values under the settings key.
#pragma once

#include <cstdint>
#include <string>

#include "platform/registry.h"

namespace versat {

struct Settings {
  std::string OpenPath = "./";  // initial folder of the open dialog
  std::int32_t SaveAs = 0;      // format of Save: 0 as opened, 1 HMMIII, 2 HMMIV
  std::int32_t WidthColDefault = 100;
  bool ColAutoResize = false;
  bool RowAutoResize = false;
  bool FixedColAutoDetect = false;
  bool FixedRowAutoDetect = false;
  bool LinkTxtFiles = false;
  std::string FontName = "Default";
  std::int32_t FontSize = 10;
  std::string FontStyle = "Default";  // stored only
  std::int32_t FontColor = 0;
};

// The settings key (HKEY_LOCAL_MACHINE); it also holds the recent-file values.
inline constexpr const char* kSettingsKey = "\\Software\\Korvath\\Versator\\";

// `RefreshSettings`: reads all twelve values into `current` when the key exists; otherwise
// creates the key, writes the defaults and takes them as the current settings. Returns an
// empty string on success, the message to show otherwise. A value missing from the key or of
// the wrong kind reads as its default and the first such value is named; values written
// before a failed write stay.
std::string RefreshSettings(platform::Registry& registry, Settings& current);

// Writes all twelve values of `settings` (booleans as 0 and 1), creating the key when missing.
std::string WriteSettings(platform::Registry& registry, const Settings& settings);

// The preferences dialog's OK: creates the key when missing and writes the eight values the
// dialog edits (not the font). Stops at the first value that cannot be written and says
// which; the values written before it stay.
std::string WritePreferences(platform::Registry& registry, const Settings& settings);

// What the preferences dialog's font choice stores; the style is always written as "Courier".
inline constexpr const char* kChosenFontStyle = "Courier";
std::string WriteFontSettings(platform::Registry& registry, const std::string& name,
                              std::int32_t size, std::int32_t color);
// What the preferences dialog's colour choice stores: "FontColor" alone, so that the face and
// size stay as the settings had them.
std::string WriteFontColor(platform::Registry& registry, std::int32_t color);

}  // namespace versat
