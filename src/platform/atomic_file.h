// Replacing a small file as a whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes text to a fresh file beside path, flushes it to disk and renames it over path.
// False (with a reason in *error) when any step fails; path is then as it was.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view text,
                         std::string* error);

}  // namespace platform
