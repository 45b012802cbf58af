/*
 * Keeps the editor's settings under one fixed key of HKEY_LOCAL_MACHINE; the key is opened on
 * first use and the handle is kept in key_ for every later call.
 */
#include "versat/registry_settings.h"

namespace versat {

namespace {
constexpr auto kRoot = platform::RootKey::HKEY_LOCAL_MACHINE;
}

bool RegistrySettingsStore::KeyExists() {
  return registry_.KeyExists(kRoot, kSettingsKey);
}

// Opens only once: while a handle is held, later calls return true without touching the registry
// and ignore `create`. A failed open is tried again on the next call.
bool RegistrySettingsStore::Open(bool create) {
  if (!key_) key_ = registry_.OpenKey(kRoot, kSettingsKey, create);
  return key_.has_value();
}

bool RegistrySettingsStore::CreateKey() {
  return Open(true);
}

std::optional<std::string> RegistrySettingsStore::ReadString(const std::string& name) {
  if (!Open(false)) return std::nullopt;
  return key_->ReadString(name);
}

std::optional<std::int32_t> RegistrySettingsStore::ReadInteger(const std::string& name) {
  if (!Open(false)) return std::nullopt;
  return key_->ReadInteger(name);
}

// Writes never create the key, so before CreateKey they fail when it is missing.
bool RegistrySettingsStore::WriteString(const std::string& name, const std::string& value) {
  return Open(false) && key_->WriteString(name, value);
}

bool RegistrySettingsStore::WriteInteger(const std::string& name, std::int32_t value) {
  return Open(false) && key_->WriteInteger(name, value);
}

}  // namespace versat
