// Reading and writing table files: the file is only ever opened for reading, and a save
// builds the whole text in memory and renames it into place, so the target holds either its
// old bytes or all of the new ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "versat/table.h"
#include "versat/table_format.h"

namespace versat {

// Tables far beyond any the game ships; larger files are refused rather than read whole.
inline constexpr std::uint64_t kMaxTableFileSize = 16u << 20;

struct TableFileResult {
  std::optional<Table> table;  // set on success
  TableFormat format = TableFormat::kHmm3;
  std::string error;
};

// Reads, detects and parses a table file.
TableFileResult ReadTableFile(const std::filesystem::path& path);

// The file's bytes for the table in the given format, or nothing (and the reason in error)
// when the format cannot hold the table.
std::optional<std::vector<std::uint8_t>> EncodeTable(const Table& table, TableFormat format,
                                                     std::string& error);

// Writes the table in the given format; returns an empty string on success, the reason
// otherwise (the target is then unchanged): a failed write says "Can't write file: " and the
// path, then why on a line of its own.
std::string WriteTableFile(const std::filesystem::path& path, const Table& table,
                           TableFormat format);

}  // namespace versat
