/*
 * Reads a table file, picks its format from the bytes with Detect and parses it with the
 * generation III or IV reader; writing goes the other way through EncodeTable and an atomic write.
 * When reading fails, ReadFailure looks at the path again to tell a missing file, a non-file and
 * an oversized file apart.
 */
#include "versat/table_file.h"

#include <system_error>

#include "common/file_io.h"
#include "versat/detect.h"
#include "versat/hmm3_format.h"
#include "versat/hmm4_format.h"

namespace versat {

namespace {

std::string ReadFailure(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A status that can't be read at all also reads as not existing, so it gets this message too.
  if (!std::filesystem::exists(status)) return "File not found: " + path.string();
  if (!std::filesystem::is_regular_file(status)) return "Not a file: " + path.string();
  // The size message appears only when file_size succeeds; every other case ends in the general
  // message.
  if (std::filesystem::file_size(path, ec) > kMaxTableFileSize && !ec)
    return "The file is too large for a table: " + path.string();
  return "Can't read file: " + path.string();
}

}  // namespace

TableFileResult ReadTableFile(const std::filesystem::path& path) {
  TableFileResult result;
  const auto data = common::ReadWholeFile(path, kMaxTableFileSize);
  if (!data) {
    result.error = ReadFailure(path);
    return result;
  }
  result.format = Detect(*data);
  // The generation III result is taken as it is and adds no error text; every other format goes to
  // the generation IV reader.
  if (result.format == TableFormat::kHmm3) {
    result.table = LoadTxtFilerExecute(*data);
    return result;
  }
  auto read = LoadHMMIVTxtFile(*data);
  result.table = std::move(read.table);
  // A failed generation IV read gets the path on a new line after its reason.
  if (!result.table) result.error = read.error + "\n" + path.string();
  return result;
}

std::optional<std::vector<std::uint8_t>> EncodeTable(const Table& table, TableFormat format,
                                                     std::string& error) {
  // Only the generation IV encoder reports a reason; the generation III path leaves `error`
  // untouched.
  if (format == TableFormat::kHmm3) return SaveAsExecute(table);
  auto written = SaveHMMIVTxtFile(table);
  if (!written.bytes) error = written.error;
  return std::move(written.bytes);
}

std::string WriteTableFile(const std::filesystem::path& path, const Table& table,
                           TableFormat format) {
  std::string error;
  const auto bytes = EncodeTable(table, format, error);
  if (!bytes) return error;
  std::string why;
  // Nothing is written unless encoding succeeded.
  if (!common::WriteUsersFileAtomic(path, *bytes, &why)) return "Can't write file: " + why;
  return {};
}

}  // namespace versat
