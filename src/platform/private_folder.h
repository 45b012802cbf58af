// A folder of its own (mode 0700) made inside another, for work files whose names come from
// archive entries: nothing else writes there, so such a file never meets a file of the user
// or of another run under the same name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Makes a new folder in parent whose name starts with prefix; nothing when it cannot be made
// (error then says why).
std::optional<std::filesystem::path> MakePrivateFolder(const std::filesystem::path& parent,
                                                       const std::string& prefix,
                                                       std::string* error);

// Removes a file made in such a folder, and the folder too once it is empty; a missing file
// is no failure.
void RemoveWorkFile(const std::filesystem::path& file);

}  // namespace platform
