// The editor's two remembered check boxes, kept in a small text file in the user's
// configuration folder (the program's own folder is not writable once installed).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace objara {

struct EditorSettings {
  bool trayIcon = false;
  bool typesAlphabetical = false;
  friend bool operator==(const EditorSettings&, const EditorSettings&) = default;
};

// $XDG_CONFIG_HOME/modsuite/objara/objara.cfg, else ~/.config/modsuite/objara/objara.cfg.
std::filesystem::path SettingsFilePath();

// Applies the settings text to settings line by line: line 1 "1" checks the tray icon, line 2
// "1" the alphabetical types. The first line that is missing or not a number ends the reading;
// what was read before stays applied.
void ParseSettings(std::string_view text, EditorSettings& settings);
std::string FormatSettings(const EditorSettings& settings);

// Reading never fails loudly: a missing or unreadable file leaves settings as they were.
void ReadSettingsFile(const std::filesystem::path& path, EditorSettings& settings);
// Writes the file (its folders made) by a temporary file renamed into place; false on failure,
// which the closing window ignores.
bool WriteSettingsFile(const std::filesystem::path& path, const EditorSettings& settings);

// The object file named on the command line (its first argument), when there is one.
std::optional<std::string> CommandLineObjectFile(int argc, const char* const* argv);

}  // namespace objara
