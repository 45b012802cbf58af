// The builder's frame-list files (".h3l"): one frame file name per line, relative to the
// list's folder; a line ending in '+' is the last frame of its group.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace spritana {

// The frame list of a list file's text, frames given folder in front. '\' becomes '/',
// CR LF ends a line as LF does, empty lines are skipped, and so is a separator line before
// any frame.
std::vector<std::string> ParseDefList(std::string_view text, const std::filesystem::path& folder);

// The list file's text for lines: frames inside folder are written relative to it, a frame
// followed by a separator gets its '+'.
std::string FormatDefList(const std::vector<std::string>& lines,
                          const std::filesystem::path& folder);

// The folder the names in the list file at list are relative to: the folder of the file at the
// end of its symbolic links, where the text really lies, so that a list reads the same through
// a link and directly.
std::filesystem::path ListFolder(const std::filesystem::path& list);

// The DEF name offered for a list file: its name with ".def" in place of its extension.
std::string DefNameForList(const std::filesystem::path& list);

}  // namespace spritana
