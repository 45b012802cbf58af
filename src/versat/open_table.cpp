/*
 * Opens, saves and closes the table document held in an `OpenTable`: its table, loaded mode, file
 * name and modified flag. Each action returns an empty string on success and a message otherwise,
 * and changes the document only when it succeeds. Opening keeps the previous table's fixed counts.
 * Save takes its format from the save setting or the loaded mode. Save As takes it from the
 * dialog's filter and makes sure the name contains ".txt".
 */
#include "versat/open_table.h"

#include "common/bytes.h"
#include "common/file_io.h"
#include "versat/table_file.h"

namespace versat {

std::string OpenTableFile(OpenTable& doc, const std::filesystem::path& path) {
  auto read = ReadTableFile(path);
  if (!read.table) return read.error;
  // The fixed row and column counts carry over from the table being replaced.
  read.table->SetFixedRows(doc.table.FixedRows());
  read.table->SetFixedCols(doc.table.FixedCols());
  doc.table = std::move(*read.table);
  doc.LoadedMode = LoadedModeOf(read.format);
  doc.FileName = path;
  doc.Modified = false;
  return {};
}

// `save_as` 1 means HMM3 and 2 means HMM4. Any other value follows the loaded mode, and a table
// with no known mode gets no format, which `SaveTable` reports as unknown.
std::optional<TableFormat> SaveFormatFor(std::int32_t save_as, std::int32_t loaded_mode) {
  switch (save_as) {
    case 1:
      return TableFormat::kHmm3;
    case 2:
      return TableFormat::kHmm4;
    default:
      if (loaded_mode == kLoadedHmm3) return TableFormat::kHmm3;
      if (loaded_mode == kLoadedHmm4) return TableFormat::kHmm4;
      return std::nullopt;
  }
}

std::string SaveTable(OpenTable& doc, std::int32_t save_as) {
  if (doc.FileName.empty()) return kCantSaveMessage;
  const auto format = SaveFormatFor(save_as, doc.LoadedMode);
  if (!format) return kFormatUnknownMessage;
  std::string error = WriteTableFile(doc.FileName, doc.table, *format);
  if (!error.empty()) return error;
  doc.LoadedMode = LoadedModeOf(*format);
  doc.Modified = false;
  return {};
}

std::filesystem::path SaveAsName(const std::filesystem::path& chosen) {
  const std::string name = chosen.string();
  // The check is case-insensitive and looks anywhere in the path: "A.TXT" and "a.txt.bak" are kept
  // as chosen, while "a" becomes "a.txt".
  if (common::AsciiLower(name).find(".txt") != std::string::npos) return chosen;
  return name + ".txt";
}

int SaveFilterIndex(std::int32_t loaded_mode, int current) {
  if (loaded_mode == kLoadedHmm3) return 1;
  if (loaded_mode == kLoadedHmm4) return 2;
  return current;
}

std::string SaveTableAs(OpenTable& doc, const std::filesystem::path& chosen, int filter_index) {
  const auto name = SaveAsName(chosen);
  // Any filter index other than 2 writes HMM3.
  const auto format = filter_index == 2 ? TableFormat::kHmm4 : TableFormat::kHmm3;
  // A table the format cannot hold is reported with its reason; a write that fails with the
  // usual message.
  std::string error;
  const auto bytes = EncodeTable(doc.table, format, error);
  if (!bytes) return error;
  std::string why;
  if (!common::WriteUsersFileAtomic(name, *bytes, &why))
    return std::string(kCantSaveMessage) + "\n" + why;
  doc.LoadedMode = LoadedModeOf(format);
  doc.FileName = name;
  doc.Modified = false;
  return {};
}

OpenDialogStart OpenDialogStartFor(const std::string& open_path,
                                   const std::filesystem::path& file_in_work) {
  // With no working file, the dialog starts in `open_path` with no name. Otherwise it starts in
  // the file's own folder with its name filled in.
  if (file_in_work.empty() || !file_in_work.has_filename()) return {open_path, {}};
  return {file_in_work.parent_path(), file_in_work.filename().string()};
}

void CloseTable(OpenTable& doc) {
  doc.table = Table();
  doc.LoadedMode = kLoadedNone;
  doc.FileName.clear();
  doc.Modified = false;
}

}  // namespace versat
