// Reading and writing the archive editor's settings. A value that cannot be written is
// reported once to the caller, and the rest of the work goes on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "vaultic/settings.h"

namespace vaultic {

struct GameFolders {
  std::string HMMIIIPath;  // empty, or ending in "/"
  std::string HMMIVPath;
};

// "AppPath" of the game's keys: from the settings store when it has them, else from the Wine
// prefix (with its drive letters mapped). A missing key or value gives an empty folder.
GameFolders ReadGameFolders(platform::Registry& registry, const std::filesystem::path& wine_prefix);

// The open dialog's first folder: the fourth generation's "Data/" folder, or "Data/" of the
// current folder without the game.
std::string OpenDialogFolder(const GameFolders& folders);

// The values written at the very first start, in the order they are written.
void AppendFirstStartDefaults(const GameFolders& folders, const std::string& open_dialog_folder,
                              std::vector<platform::RegistryValue>& out);

struct LoadResult {
  bool first_start = false;
  // The first failure to write the defaults, if any.
  std::optional<std::string> error;
};

// RefreshSettings without the window: writes the defaults when the key is missing, then reads
// the values into settings (a missing string reads as empty, a missing "ViewIcon" as 0) and
// clears each tool path that names no existing file. When the defaults could not be stored,
// they are used as they were meant to be written.
LoadResult LoadSettings(platform::Registry& registry, const GameFolders& folders,
                        const std::string& open_dialog_folder, Settings& settings);

// Writes the settings as the window's close does. Nothing on success, else the first failure.
std::optional<std::string> SaveSettings(platform::Registry& registry, const Settings& settings);

// "Restore default settings": writes the defaults into the key at once (the game folders as
// they are set now, the tool paths empty, the default masks, "ViewIcon" 0, extract_path as the
// extraction folder), then reads them back into settings. Tool paths are taken as read, and
// the view style is not applied. Stops at the first value that cannot be written and returns
// why; settings are then unchanged.
std::optional<std::string> RestoreDefaultSettings(platform::Registry& registry,
                                                  const std::string& extract_path,
                                                  Settings& settings);

// Whether any of the three outside tools is set (the list's "Open" command shows then).
bool AnyToolSet(const Settings& settings);

}  // namespace vaultic
