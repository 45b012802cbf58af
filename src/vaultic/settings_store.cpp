#include "vaultic/settings_store.h"

#include <system_error>
#include <variant>

#include "platform/folders.h"
#include "platform/settings_fields.h"
#include "platform/wine_registry.h"

namespace vaultic {
namespace {

using platform::OnWriteFailure;
using platform::RegistryValue;
using platform::RootKey;

// The "View Style" items; any other stored number leaves the list in the style it is built
// with, "Small Icons", and that is what memory then holds.
constexpr platform::IntegerRange kViewIconRange{0, 2, 1};

using Field = platform::SettingField<Settings>;

// The stored settings, in the order the window's close writes them. "DefEditPath" is written
// at the first start and by the restore, but no setting reads it.
constexpr Field kFields[] = {
    Field::Integer("ViewIcon", &Settings::ViewIcon, kViewIconRange),
    Field::Text("HMMIIIPath", &Settings::HMMIIIPath),
    Field::Text("HMMIVPath", &Settings::HMMIVPath),
    Field::Text("HMMIIIDefEditPath", &Settings::HMMIIIDefEditPath),
    Field::Text("HMMIVDefEditPath", &Settings::HMMIVDefEditPath),
    Field::Text("ExtractPath", &Settings::ExtractPath),
    Field::Text("VersatPath", &Settings::VersatPath),
    Field::Text("MusicPlayPath", &Settings::MusicPlayPath),
    Field::Text("GraphEditPath", &Settings::GraphEditPath),
    Field::Text("H4R", &Settings::H4rMask),
    Field::Text("LOD", &Settings::LodMask),
    Field::Text("VID", &Settings::VidMask),
    Field::Text("SND", &Settings::SndMask),
};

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

// Reads the stored values into settings; a missing or unusable string reads as empty, such a
// "ViewIcon" as 0.
void ReadValues(const std::vector<RegistryValue>& values, Settings& s) {
  platform::ReadFields(values, kFields, Settings{}, s);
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
    if (!key) {
      result.error = registry.error();
    } else if (auto failure = platform::WriteValues(*key, defaults, OnWriteFailure::kStop)) {
      result.error = failure->error;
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
  if (auto failure =
          platform::WriteValues(*key, platform::FieldValues(s, kFields), OnWriteFailure::kGoOn)) {
    return failure->error;
  }
  return std::nullopt;
}

std::optional<std::string> RestoreDefaultSettings(platform::Registry& registry,
                                                  const std::string& extract_path, Settings& s) {
  auto key = registry.OpenKey(RootKey::HKEY_LOCAL_MACHINE, kSettingsKey, true);
  if (!key) return registry.error();
  const std::vector<RegistryValue> values = {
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
  if (auto failure = platform::WriteValues(*key, values, OnWriteFailure::kStop)) {
    return failure->error;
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
