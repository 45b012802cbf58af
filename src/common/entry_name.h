// The only way an entry name from an archive becomes a file name on disk.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace common {

// folder / name, with the single-byte name shown through the Windows-1251 table. Nothing
// when the name could step outside folder or is not a plain file name: empty, "." or "..",
// or holding "/", "\", NUL or another control character.
std::optional<std::filesystem::path> EntryTargetPath(const std::filesystem::path& folder,
                                                     std::string_view name);

}  // namespace common
