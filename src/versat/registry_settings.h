// The settings key of the editor in the registry store.
#pragma once

#include <optional>

#include "platform/registry.h"
#include "versat/settings.h"

namespace versat {

// A SettingsStore over platform::Registry; it keeps a reference to the registry, which must
// outlive it.
class RegistrySettingsStore : public SettingsStore {
 public:
  explicit RegistrySettingsStore(platform::Registry& registry) : registry_(registry) {}

  bool KeyExists() override;
  bool CreateKey() override;
  std::optional<std::string> ReadString(const std::string& name) override;
  std::optional<std::int32_t> ReadInteger(const std::string& name) override;
  bool WriteString(const std::string& name, const std::string& value) override;
  bool WriteInteger(const std::string& name, std::int32_t value) override;

 private:
  bool Open(bool create);

  platform::Registry& registry_;
  // The open key, empty until an Open succeeds; once set it serves every read and write.
  std::optional<platform::RegistryKey> key_;
};

}  // namespace versat
