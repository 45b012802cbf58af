#include "common/entry_name.h"

#include "common/cp1251.h"

namespace common {

std::optional<std::filesystem::path> EntryTargetPath(const std::filesystem::path& folder,
                                                     std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == '/' || c == '\\') return std::nullopt;
  }
  std::filesystem::path file(Cp1251ToUtf8(name));
  // A single plain component cannot climb out of the folder; check it all the same.
  if (file.has_parent_path() || !file.has_filename()) return std::nullopt;
  return folder / file;
}

}  // namespace common
