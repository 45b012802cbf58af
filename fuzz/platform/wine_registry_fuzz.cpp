// Reads arbitrary bytes as a Wine prefix's "system.reg" and looks up the game folders the
// programs ask for. A value that is found never holds a NUL (it would cut a path short),
// and a folder mapped through the prefix's drive stays below that drive's folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/wine_registry.h"
#include "work_folder.h"

namespace {

struct Prefix {
  std::filesystem::path dir = fuzzing::WorkFolder() / "prefix";
  std::string drive_c;  // what "C:\" maps to, ending in "/"
  Prefix() {
    std::filesystem::create_directories(dir / "drive_c");
    std::filesystem::create_directories(dir / "dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", dir / "dosdevices/c:");
    drive_c = std::filesystem::canonical(dir / "drive_c").string() + "/";
  }
};

constexpr struct {
  const char* key;
  const char* value;
} kLookups[] = {
    {"\\Software\\New World Computing\\Heroes of Might and Magic\xAE III\\1.0\\", "AppPath"},
    {"\\Software\\New World Computing\\Heroes of Might and Magic IV\\1.0\\", "AppPath"},
    {"Software\\Fuzz", "A"},
};

void CheckMapped(const Prefix& prefix, std::string_view windows_path) {
  const auto path = platform::WinePathToLinux(prefix.dir, windows_path);
  if (!path) return;
  const bool on_c = windows_path[0] == 'c' || windows_path[0] == 'C';
  if (on_c && path->compare(0, prefix.drive_c.size(), prefix.drive_c) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Prefix prefix;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!fuzzing::WriteInput(prefix.dir / "system.reg", {data, size}, 0)) return 0;
  for (const auto& lookup : kLookups) {
    const auto value = platform::ReadWineMachineString(prefix.dir, lookup.key, lookup.value);
    if (!value) continue;
    if (value->find('\0') != std::string::npos) std::abort();
    CheckMapped(prefix, *value);
  }
  CheckMapped(prefix, text.substr(0, 256));
  return 0;
}
