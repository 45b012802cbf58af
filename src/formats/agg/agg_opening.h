// The reader of AGG archives of generations I and II. They are only read, never written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "formats/agg/agg_generation.h"
#include "formats/archive_view.h"
#include "formats/open_archive.h"

namespace formats {

// Messages of an AGG archive that cannot be opened.
inline constexpr const char* kAggReadError = "The archive cannot be read.";
inline constexpr const char* kAggTooManyFiles =
    "The archive lists more than 20000 files and cannot be opened.";
inline constexpr const char* kAggShortDirectory =
    "The archive is damaged: it lists more files than it holds.";

// The table an AGG file lists, with its generation, or the message that refuses it.
struct AggDirectory {
  AggGeneration generation = AggGeneration::kHMMI;
  FileTable table;
};
std::variant<AggDirectory, const char*> ReadAggDirectory(const std::filesystem::path& path);

// Reads the AGG archive at path into the table and prepares the window for it. The
// generation is told by the value at offset 4 where that value is clear; where it is not,
// by which of the two table layouts agrees with the file. An entry that runs past the end of the
// file is listed as the table gives it; extraction copies what the file holds of it and says so. A
// file too short to hold that value, and a directory that cannot be trusted (a file too short for
// its table or its names, more than 20000 entries), are refused with a message; path, table, kind
// and window are then left exactly as they were.
bool OpenAGG(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path);

}  // namespace formats
