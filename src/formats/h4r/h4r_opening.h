// The reader of generation IV resource archives (H4R).
#pragma once

#include <filesystem>

#include "formats/archive_view.h"
#include "formats/open_archive.h"

namespace formats {

inline constexpr const char* kH4rReadError = "The archive cannot be read.";
inline constexpr const char* kH4rShortHeader =
    "The archive is damaged: it is shorter than its header.";
inline constexpr const char* kH4rDirectoryPastEnd =
    "The archive is damaged: its directory lies beyond the end of the file.";
inline constexpr const char* kH4rTooManyFiles =
    "The archive lists more than 20000 files and cannot be opened.";
inline constexpr const char* kH4rShortDirectory =
    "The archive is damaged: it lists more files than its directory holds.";

// Reads the H4R at path into the table and prepares the window for it: tree shown, filter
// hidden, the tree loaded from its cache (when the view is also an H4rTreeView and the cache
// holds up and fits the entries) or built with DrawTrees, then TV1Change and Cbchanger.
//
// The directory is always read. With a config_folder the entry cache beside the other
// settings is checked against it and written anew when it is missing or differs, but never
// read in its place (archives of one file name share it); an empty config_folder keeps no
// caches. An entry that runs past the end of the file is listed as the directory gives
// it; extraction copies what the file holds of it and says so, and "Make" refuses to
// rebuild from it. An archive that cannot be read, or whose directory does not fit the
// file, is refused with a message; path, table, kind and window are then left as they were.
bool OpenH4r(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path,
             const std::filesystem::path& config_folder);

}  // namespace formats
