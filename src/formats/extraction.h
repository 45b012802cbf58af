// Writing selected entries of the open archive as files, converting the game's pictures on
// the way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "formats/agg/agg_palette.h"
#include "formats/open_archive.h"

namespace formats {

// Type codes of the entry list (its icon numbers) that extraction tells apart.
enum TypeCode : int {
  kTypePicture = 4,
  kTypeSound = 5,
  kTypeAnimation = 7,
  kTypeTable = 10,
  kTypeFont = 11,
  kTypeVideo = 13,
  kTypeCampaign = 18,
  kTypeOther = 21,
};

inline constexpr const char* kNothingSelected = "Before extract file, you must selected it";

// One selected row of the entry list: its record and its type code.
struct ExtractRow {
  std::uint32_t record = 0;
  int type_code = 0;
};

struct ExtractFailure {
  std::string name;  // the entry's name (single-byte text)
  std::string reason;

  bool operator==(const ExtractFailure&) const = default;
};

struct ExtractReport {
  std::uint32_t written = 0;  // short rows included
  std::vector<ExtractFailure> failures;
  // Rows written with only the bytes the archive holds: the entry runs past the end of the
  // archive file.
  std::vector<ExtractFailure> short_rows;
};

// Called after each row with the rows done and the rows in all. Only shows how far the work
// is: without it every row is written all the same.
using ExtractProgress = std::function<void(std::size_t done, std::size_t total)>;

// Copies up to n bytes from offset of source into target through the archive's copy buffer;
// the copy stops at the end of source, and target appears only when all of it was copied.
// When it fails, *why (when why is not null) says which file failed and the system's reason.
bool CopyRange(OpenArchive& archive, const std::filesystem::path& source, std::uint64_t offset,
               std::uint64_t n, const std::filesystem::path& target, std::string* why);

// Extracts the rows into folder (made when missing), one after another. A row that fails,
// whose name is not a plain file name, or for which nothing is written, is reported and
// skipped; the others go on. AGG pictures are coloured with the palette of the archive's
// generation, and are reported and skipped when palettes has none for it. A row still
// waiting for "Make" is written from its own file; a deleted row is reported. A row whose
// entry runs past the end of the archive file is written with the bytes that are there (a
// packed LOD entry as far as they inflate; one whose stream is there whole is not short) and
// reported among the short rows.
ExtractReport ExtractRows(OpenArchive& archive, std::span<const ExtractRow> rows,
                          const std::filesystem::path& folder, const AggPalettes& palettes,
                          const ExtractProgress& progress = {});

// Extracts one row as ExtractRows does and returns what the report says of it alone: written
// 1 or 0, its failure or short-row note. An exception thrown while writing the row becomes
// its failure.
ExtractReport ExtractOneRow(OpenArchive& archive, const ExtractRow& row,
                            const std::filesystem::path& folder, const AggPalettes& palettes);

// Adds a row's report (from ExtractOneRow) to the report of all rows, in the order given.
void AddRowReport(ExtractReport& report, ExtractReport&& row);

// Copies record index's size bytes from its offset in the archive into target; the copy
// stops at the end of the archive file. Failures say why as CopyRange does.
bool SaveSNDVID(OpenArchive& archive, const std::filesystem::path& archive_path,
                const std::filesystem::path& target, std::uint32_t index, std::string* why);

// Copies record index's packed-size field's number of bytes less skip, from offset + skip;
// the copy stops at the end of the archive file. Failures say why as CopyRange does.
bool SaveH4r(OpenArchive& archive, const std::filesystem::path& archive_path,
             const std::filesystem::path& target, std::uint32_t index, std::uint32_t skip,
             std::string* why);

// Writes the H4R entry of record index into folder: its gzip member expanded (a raw sound
// gets a WAV header, other sounds the extension ".mp3"), a video's stored bytes as ".bik",
// a campaign's bytes after their 16-byte prefix as ".h4c", a raw bitmap as a 24-bit ".bmp";
// the extension by type code. An entry stored unpacked is written from its stored bytes the
// same way (a video and a campaign give only their copies).
// False with *error set when the entry cannot be written.
bool uncompress(OpenArchive& archive, std::uint32_t index, int type_code,
                const std::filesystem::path& folder, std::string* error);

// The extension an H4R entry of this type code is expanded under.
std::string H4rExpandedExtension(int type_code);

// The entry's name with its last `cut` characters replaced by ext.
std::string ReplaceTail(const std::string& name, std::size_t cut, const std::string& ext);

}  // namespace formats
