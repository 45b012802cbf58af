/*
 * Looks up a stored value by name and writes a list of values into a registry key, reporting only
 * the first write that fails.
 */
#include "platform/settings_fields.h"

namespace platform {

const RegistryValue* FindValue(const std::vector<RegistryValue>& values, std::string_view name) {
  for (const auto& v : values) {
    // The first match wins, so of two names that differ only in case the earlier one is returned.
    if (EqualsNoCase(v.name, name)) return &v;
  }
  return nullptr;
}

std::optional<WriteFailure> WriteValues(RegistryKey& key, const std::vector<RegistryValue>& values,
                                        OnWriteFailure on_failure) {
  std::optional<WriteFailure> first;
  for (const auto& v : values) {
    const auto* text = std::get_if<std::string>(&v.data);
    const bool ok = text ? key.WriteString(v.name, *text)
                         : key.WriteInteger(v.name, std::get<std::int32_t>(v.data));
    if (ok) continue;
    // Only the first failure is kept: with kGoOn later values are still tried, but their failures
    // go unreported.
    if (!first) first = WriteFailure{v.name, key.error()};
    if (on_failure == OnWriteFailure::kStop) break;
  }
  return first;
}

}  // namespace platform
