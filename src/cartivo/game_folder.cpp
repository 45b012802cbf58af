#include "cartivo/game_folder.h"

#include <optional>

#include "platform/folders.h"
#include "platform/wine_registry.h"

namespace cartivo {
namespace {

std::string InMaps(const std::string& app_path) {
  std::string folder = app_path;
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + "Maps/";
}

// Nothing when the key gives no folder and the next key is to be asked.
std::optional<std::string> FolderOfKey(platform::Registry& store, const char* key,
                                       const std::filesystem::path& wine_prefix) {
  if (store.KeyExists(platform::RootKey::HKEY_LOCAL_MACHINE, key)) {
    // Opened without creating: the game's keys are only ever read.
    const auto k = store.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, key, false);
    if (!k) return std::nullopt;
    const auto path = k->ReadString("AppPath");
    // A number where the path belongs is a failure; a missing value reads as empty.
    if (!path && k->ValueExists("AppPath")) return std::nullopt;
    return InMaps(path.value_or(""));
  }
  const auto windows = platform::ReadWineMachineString(wine_prefix, key, "AppPath");
  if (!windows) return std::nullopt;
  if (windows->empty()) return InMaps("");
  const auto linux_path = platform::WinePathToLinux(wine_prefix, *windows);
  if (!linux_path) return std::nullopt;
  return InMaps(*linux_path);
}

}  // namespace

std::string MapsFolder(platform::Registry& store, const std::filesystem::path& wine_prefix) {
  for (const char* key : {kExtensionKey, kGameKey}) {
    if (auto folder = FolderOfKey(store, key, wine_prefix)) return *folder;
  }
  return "";
}

}  // namespace cartivo
