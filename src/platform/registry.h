// Per-user store of registry keys and their typed values. Each key is one small text file
// under the store's folder; every write replaces that file atomically, so a crash leaves the
// old or the new values, never a mix. Value names are compared without regard to case, as the
// registry does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

enum class RootKey { HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT };

struct RegistryValue {
  std::string name;
  std::variant<std::string, std::int32_t> data;
};

// One open key. Reads come from what was loaded when the key was opened; writes go to disk at
// once.
class RegistryKey {
 public:
  bool ValueExists(std::string_view name) const;
  // Nothing when the value is missing or holds an integer.
  std::optional<std::string> ReadString(std::string_view name) const;
  // Nothing when the value is missing or holds a string.
  std::optional<std::int32_t> ReadInteger(std::string_view name) const;
  // False when the key's file cannot be written; error() then says why and the stored
  // values are unchanged.
  bool WriteString(std::string_view name, std::string_view value);
  bool WriteInteger(std::string_view name, std::int32_t value);
  const std::vector<RegistryValue>& values() const { return values_; }
  const std::string& error() const { return error_; }

 private:
  friend class Registry;
  bool Write(std::string_view name, std::variant<std::string, std::int32_t> data);
  bool Store();

  std::filesystem::path file_;
  std::vector<RegistryValue> values_;
  std::string error_;
};

class Registry {
 public:
  // Tests point the store at a folder of their own through this variable.
  static constexpr const char* kFolderVariable = "MODSUITE_REGISTRY_DIR";

  // The store under DefaultFolder().
  Registry();
  explicit Registry(std::filesystem::path folder);

  // $MODSUITE_REGISTRY_DIR, else $XDG_CONFIG_HOME/modsuite/registry, else
  // ~/.config/modsuite/registry.
  static std::filesystem::path DefaultFolder();

  // key: the registry path, parts separated by "\" (leading and trailing ones ignored).
  bool KeyExists(RootKey root, std::string_view key) const;
  // Opens key; with create, makes a missing key first. Nothing when the key is missing (and
  // create is false), its path is not a valid key path, or it cannot be created; error()
  // then says why.
  std::optional<RegistryKey> OpenKey(RootKey root, std::string_view key, bool create);
  // Deletes key with all its sub-keys. True when the key is gone (also when it never
  // existed); false when its path is not a valid key path or it cannot be removed, and
  // error() then says why.
  bool DeleteKey(RootKey root, std::string_view key);

  const std::filesystem::path& folder() const { return folder_; }
  const std::string& error() const { return error_; }

 private:
  std::optional<std::filesystem::path> KeyFile(RootKey root, std::string_view key) const;

  std::filesystem::path folder_;
  std::string error_;
};

// Equality of ASCII text without regard to case (value names, key names).
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace platform
