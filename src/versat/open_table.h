// The table in work: the grid's table, the format it came in (`LoadedMode`) and the name of
// its file. The window owns one and hands it to these commands; each returns an empty string
// on success and the message to show otherwise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "versat/table.h"
#include "versat/table_format.h"

namespace versat {

struct OpenTable {
  Table table;
  std::int32_t LoadedMode = kLoadedNone;
  std::filesystem::path FileName;  // empty: nothing open
  // The table holds edits that no file has: set by the window on every change of cells, rows
  // or columns; cleared by a load, a save that wrote the file, and Close.
  bool Modified = false;
};

// Message and caption when Save or Save as cannot write; a failed write adds its reason on a
// line of its own.
inline constexpr const char* kCantSaveMessage = "Can`t save file becouse it was`nt opend";
inline constexpr const char* kCantSaveCaption = "Sorry";
// Save "as opened" while the grid holds no table read from a file.
inline constexpr const char* kFormatUnknownMessage =
    "The table was not loaded from a file, so its format is not known. "
    "Use Save As to choose one.";

// Reads the file into the grid. The fixed rows and columns stay as they were (within the new
// table). On any failure the table, file name and mode are left exactly as they were.
std::string OpenTableFile(OpenTable& doc, const std::filesystem::path& path);

// The format of Save for the setting `SaveAs` (0 as opened, 1 HMMIII, 2 HMMIV).
std::optional<TableFormat> SaveFormatFor(std::int32_t save_as, std::int32_t loaded_mode);

// Save: writes the table over its own file in the format of `SaveAs`.
std::string SaveTable(OpenTable& doc, std::int32_t save_as);

// Save as: the name the table is saved under. The name keeps its case (file names are case
// sensitive here); ".txt" is appended unless it occurs anywhere in the name in any case.
std::filesystem::path SaveAsName(const std::filesystem::path& chosen);

// The save dialog's filter index for the table in work: 1 HMMIII, 2 HMMIV, else `current`.
int SaveFilterIndex(std::int32_t loaded_mode, int current);

// Save as with the dialog's chosen name and filter index (1 HMMIII, 2 HMMIV). On success the
// saved name becomes the file in work.
std::string SaveTableAs(OpenTable& doc, const std::filesystem::path& chosen, int filter_index);

// Where the open dialog starts: in the folder of the file in work with that file's name
// chosen, or, with no file in work, in the folder of the "OpenPath" setting.
struct OpenDialogStart {
  std::filesystem::path folder;
  std::string file_name;  // a bare name inside folder, or empty
};
OpenDialogStart OpenDialogStartFor(const std::string& open_path,
                                   const std::filesystem::path& file_in_work);

// Close: an empty 100 x 100 grid with one fixed row, no file and no mode.
void CloseTable(OpenTable& doc);

}  // namespace versat
