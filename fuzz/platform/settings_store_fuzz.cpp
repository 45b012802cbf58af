// Reads arbitrary bytes as the file of one key of the settings store, then writes a value
// into it and reads the key again: every value that was read must come back unchanged, with
// only the written one set (the store's writer and reader must agree on any text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/registry.h"
#include "work_folder.h"

namespace {

constexpr platform::RootKey kRoot = platform::RootKey::HKEY_CURRENT_USER;
constexpr const char* kKey = "Software\\Korvath\\Fuzz";

struct Store {
  platform::Registry registry{fuzzing::WorkFolder() / "registry"};
  std::filesystem::path file;  // the key's file, as the store made it
  Store() {
    if (!registry.OpenKey(kRoot, kKey, true)) std::abort();
    for (const auto& e : std::filesystem::recursive_directory_iterator(registry.folder())) {
      if (e.is_regular_file()) file = e.path();
    }
    if (file.empty()) std::abort();
  }
};

bool SameValues(const std::vector<platform::RegistryValue>& a,
                const std::vector<platform::RegistryValue>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].data != b[i].data) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Store store;
  if (!fuzzing::WriteInput(store.file, {data, size}, 0)) return 0;
  auto key = store.registry.OpenKey(kRoot, kKey, false);
  if (!key) std::abort();  // the file is there and readable

  // Every value read is found by its name (the first of a name wins, as in the registry).
  for (const auto& v : key->values()) {
    if (!key->ValueExists(v.name)) std::abort();
  }

  // One write, of a kind and name taken from the input, as the programs write settings.
  std::vector<platform::RegistryValue> expected = key->values();
  const std::string name = size > 0 && (data[0] & 1) ? "FontSize" : "ExtractPath";
  std::variant<std::string, std::int32_t> written;
  if (size > 1 && (data[1] & 1)) {
    written = static_cast<std::int32_t>(size * 2654435761u);
  } else {
    written = std::string(reinterpret_cast<const char*>(data), size / 2);
  }
  bool found = false;
  for (auto& v : expected) {
    if (platform::EqualsNoCase(v.name, name)) {
      v.data = written;
      found = true;
      break;
    }
  }
  if (!found) expected.push_back({name, written});
  const bool ok = std::holds_alternative<std::string>(written)
                      ? key->WriteString(name, std::get<std::string>(written))
                      : key->WriteInteger(name, std::get<std::int32_t>(written));
  if (!ok) return 0;
  if (!SameValues(key->values(), expected)) std::abort();

  const auto again = store.registry.OpenKey(kRoot, kKey, false);
  if (!again || !SameValues(again->values(), expected)) std::abort();
  return 0;
}
