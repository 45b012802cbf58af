#include "vaultic/settings_store.h"

#include <system_error>
#include <variant>

#include "platform/folders.h"
#include "platform/settings_fields.h"
#include "platform/wine_registry.h"

namespace vaultic {
namespace {

using platform::RegistryValue;
using platform::RootKey;

// The "View Style" items; any other stored number leaves the list in the style it is built
// with, "Small Icons", and that is what memory then holds.
constexpr platform::IntegerRange kViewIconRange{0, 2, 1};

std::string GameFolder(platform::Registry& registry, const char* key,
                       const std::filesystem::path& wine_prefix) {
  // Opened without creating: the game's keys are only ever read.
  if (registry.KeyExists(RootKey::HKEY_LOCAL_MACHINE, key)) {
    auto k = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, key, false);
    if (k) {
      if (auto path = k->ReadString("AppPath")) return platform::WithTrailingSlash(*path);
    }
    return "";
  }
  const auto windows = platform::ReadWineMachineString(wine_prefix, key, "AppPath");
  if (!windows || windows->empty()) return "";
  const auto linux_path = platform::WinePathToLinux(wine_prefix, *windows);
  return linux_path ? platform::WithTrailingSlash(*linux_path) : "";
}

bool IsExistingFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

// Reads the stored values into settings; a missing string reads as empty, a missing
// "ViewIcon" as 0.
void ReadValues(const std::vector<RegistryValue>& values, Settings& s) {
  auto text = [&](const char* name) -> std::string {
    for (const auto& v : values) {
      if (!platform::EqualsNoCase(v.name, name)) continue;
      if (const auto* str = std::get_if<std::string>(&v.data)) return *str;
      return "";
    }
    return "";
  };
  s.ExtractPath = text("ExtractPath");
  s.VersatPath = text("VersatPath");
  s.GraphEditPath = text("GraphEditPath");
  s.MusicPlayPath = text("MusicPlayPath");
  s.HMMIIIPath = text("HMMIIIPath");
  s.LodMask = text("LOD");
  s.H4rMask = text("H4R");
  s.SndMask = text("SND");
  s.VidMask = text("VID");
  s.HMMIVPath = text("HMMIVPath");
  s.HMMIIIDefEditPath = text("HMMIIIDefEditPath");
  s.HMMIVDefEditPath = text("HMMIVDefEditPath");
  s.ViewIcon = 0;
  for (const auto& v : values) {
    if (!platform::EqualsNoCase(v.name, "ViewIcon")) continue;
    if (const auto* n = std::get_if<std::int32_t>(&v.data)) s.ViewIcon = kViewIconRange.Apply(*n);
  }
}

}  // namespace

GameFolders ReadGameFolders(platform::Registry& registry,
                            const std::filesystem::path& wine_prefix) {
  return {GameFolder(registry, kHMMIIIKey, wine_prefix),
          GameFolder(registry, kHMMIVKey, wine_prefix)};
}

std::string OpenDialogFolder(const GameFolders& folders) {
  return folders.HMMIVPath + "Data/";
}

void AppendFirstStartDefaults(const GameFolders& folders, const std::string& open_dialog_folder,
                              std::vector<RegistryValue>& out) {
  // The open dialog's folder already ends in "Data/", so the extraction folder ends in two
  // separators, as it always has; they count as one wherever the path is used.
  out.push_back({"ExtractPath", open_dialog_folder + "/"});
  out.push_back({"HMMIIIPath", folders.HMMIIIPath});
  out.push_back({"HMMIVPath", folders.HMMIVPath});
  for (const char* name :
       {"HMMIIIDefEditPath", "VersatPath", "MusicPlayPath", "GraphEditPath", "DefEditPath"}) {
    out.push_back({name, std::string()});
  }
  out.push_back({"H4R", std::string(kDefaultH4rMask)});
  out.push_back({"LOD", std::string(kDefaultLodMask)});
  out.push_back({"VID", std::string(kDefaultVidMask)});
  out.push_back({"SND", std::string(kDefaultSndMask)});
  out.push_back({"ViewIcon", std::int32_t{0}});
}

LoadResult LoadSettings(platform::Registry& registry, const GameFolders& folders,
                        const std::string& open_dialog_folder, Settings& s) {
  LoadResult result;
  std::vector<RegistryValue> values;
  if (!registry.KeyExists(RootKey::HKEY_LOCAL_MACHINE, kSettingsKey)) {
    result.first_start = true;
    std::vector<RegistryValue> defaults;
    AppendFirstStartDefaults(folders, open_dialog_folder, defaults);
    auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kSettingsKey, true);
    if (!key) result.error = registry.error();
    for (const auto& v : defaults) {
      if (!key || result.error) break;
      const bool ok = std::holds_alternative<std::string>(v.data)
                          ? key->WriteString(v.name, std::get<std::string>(v.data))
                          : key->WriteInteger(v.name, std::get<std::int32_t>(v.data));
      if (!ok) result.error = key->error();
    }
    if (result.error) values = defaults;
  }
  if (values.empty()) {
    if (auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kSettingsKey, false)) {
      values = key->values();
    }
  }
  s.ProgramFolder = platform::ProgramFolder();
  ReadValues(values, s);
  for (std::string* tool : {&s.VersatPath, &s.GraphEditPath, &s.MusicPlayPath}) {
    if (!IsExistingFile(*tool)) tool->clear();
  }
  return result;
}

std::optional<std::string> SaveSettings(platform::Registry& registry, const Settings& s) {
  auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kSettingsKey, true);
  if (!key) return registry.error();
  std::optional<std::string> error;
  auto note = [&](bool ok) {
    if (!ok && !error) error = key->error();
  };
  note(key->WriteInteger("ViewIcon", s.ViewIcon));
  const std::pair<const char*, const std::string*> strings[] = {
      {"HMMIIIPath", &s.HMMIIIPath},
      {"HMMIVPath", &s.HMMIVPath},
      {"HMMIIIDefEditPath", &s.HMMIIIDefEditPath},
      {"HMMIVDefEditPath", &s.HMMIVDefEditPath},
      {"ExtractPath", &s.ExtractPath},
      {"VersatPath", &s.VersatPath},
      {"MusicPlayPath", &s.MusicPlayPath},
      {"GraphEditPath", &s.GraphEditPath},
      {"H4R", &s.H4rMask},
      {"LOD", &s.LodMask},
      {"VID", &s.VidMask},
      {"SND", &s.SndMask},
  };
  // Each value is tried, so one that cannot be written costs only itself.
  for (const auto& [name, value] : strings) note(key->WriteString(name, *value));
  return error;
}

std::optional<std::string> RestoreDefaultSettings(platform::Registry& registry,
                                                  const std::string& extract_path, Settings& s) {
  auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kSettingsKey, true);
  if (!key) return registry.error();
  const RegistryValue values[] = {
      {"ExtractPath", extract_path},
      {"HMMIIIPath", s.HMMIIIPath},
      {"HMMIVPath", s.HMMIVPath},
      {"HMMIIIDefEditPath", std::string()},
      {"HMMIVDefEditPath", std::string()},
      {"VersatPath", std::string()},
      {"MusicPlayPath", std::string()},
      {"GraphEditPath", std::string()},
      {"DefEditPath", std::string()},
      {"H4R", std::string(kDefaultH4rMask)},
      {"LOD", std::string(kRestoreLodMask)},
      {"VID", std::string(kDefaultVidMask)},
      {"SND", std::string(kDefaultSndMask)},
      {"ViewIcon", std::int32_t{0}},
  };
  for (const auto& v : values) {
    const bool ok = std::holds_alternative<std::string>(v.data)
                        ? key->WriteString(v.name, std::get<std::string>(v.data))
                        : key->WriteInteger(v.name, std::get<std::int32_t>(v.data));
    if (!ok) return key->error();
  }
  // Read back from the key itself, so memory holds exactly what was stored.
  auto stored = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kSettingsKey, false);
  if (!stored) return registry.error();
  ReadValues(stored->values(), s);
  return std::nullopt;
}

bool AnyToolSet(const Settings& s) {
  return !s.VersatPath.empty() || !s.GraphEditPath.empty() || !s.MusicPlayPath.empty();
}

}  // namespace vaultic
