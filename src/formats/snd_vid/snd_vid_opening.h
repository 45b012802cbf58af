// The readers of generation III sound (SND) and video (VID) archives.
#pragma once

#include <filesystem>

#include "formats/archive_view.h"
#include "formats/open_archive.h"

namespace formats {

// Messages of a sound or video archive that cannot be opened.
inline constexpr const char* kSndVidReadError = "The archive cannot be read.";
inline constexpr const char* kSndVidTooManyFiles =
    "The archive lists more than 20000 files and cannot be opened.";
inline constexpr const char* kSndVidShortDirectory =
    "The archive is damaged: it lists more files than it holds.";
inline constexpr const char* kVidOffsetsOutOfOrder =
    "The archive is damaged: its entries are not in the order of their data.";

// Read the archive at path into the table and prepare the window for it. A file shorter
// than 4 bytes (a new, empty archive) opens with no entries. An entry that runs past the end
// of the file is listed as the directory gives it: extraction copies what the file holds of
// it and says so, and "Make" refuses to rebuild from it. An archive whose directory cannot
// be trusted (a count the file cannot hold, more than 20000 entries, VID offsets that go
// backwards) is refused with a message; path, table, kind and window are then left exactly
// as they were.
bool OpenSnd(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path);
bool OpenVid(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path);

}  // namespace formats
