// The table side of the editing commands: the entry name a dropped file takes, what each kind
// of archive can hold, and how a record is marked for deletion. No windows here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_table.h"
#include "formats/open_archive.h"

namespace vaultic {

inline constexpr const char* kDropNoArchive =
    "Sorry for drag this file need, create or open Resource file";
inline constexpr const char* kDropNoArchiveCaption = "Warning";
inline constexpr const char* kReplaceQuestion = "That file already exists, replace it?";
inline constexpr const char* kReplaceCaption = "Message";
inline constexpr const char* kDeleteNothingSelected = "Before delete file, you must selected it";
inline constexpr const char* kErrorCaption = "Error";
inline constexpr const char* kFileManagerAgg =
    "Sorry, but FileManager no yet for HMMI-HMMII Resource";
inline constexpr const char* kFileManagerAggCaption = ":(";
// "Make" never writes the archives of the first two generations, so their changes would be
// lost: they are refused when asked for.
inline constexpr const char* kAggReadOnly =
    "HMMI-HMMII Resource files are read only: files can not be added or deleted.";
// Files dropped into a generation IV archive go into the folder of the tree they land on
// (AddH4rDroppedFile); without a folder they are refused rather than half added.
inline constexpr const char* kH4rDropNeedsFolder =
    "Adding files to H4R archives needs a folder of the tree to put them in.";
inline constexpr const char* kTableFull =
    "The file table is full: no more than 20000 files can be listed.";

// The answers of the delete confirmation box; closing it is any other answer.
enum DeleteAnswer : int { mrYes = 6, mrNo = 7, mrYesToAll = 10 };

// AGG archives are only read.
bool IsReadOnlyKind(formats::ArchiveKind kind);
// LOD, SND, VID and AGG: one flat list of entries, no folders.
bool IsFlatKind(formats::ArchiveKind kind);

// Why a command changed nothing, as the message box shows it.
struct Refusal {
  std::string text;
  std::string caption;
};

struct DropName {
  std::string name;     // the entry name (single-byte text) when the file can be added
  std::string refusal;  // otherwise why not (UTF-8)
};

// The entry name of a file dropped into a LOD, SND, VID or AGG archive: the file's name in
// capitals, with a ".BMP" ending turned into ".PCX" ("Make" converts the picture). Refused
// when the archive's directory cannot hold the name, so it is never cut later.
DropName FlatDropName(formats::ArchiveKind kind, const std::string& utf8_file_name);

// FindEntry: the index of the first record named name exactly, deleted records included; -1
// when there is none.
int FindEntry(const formats::FileTable& table, std::string_view name);

// The record leaves the archive at the next "Make"; its name is kept as its second name.
void MarkDeleted(formats::FileRecord& record);

// The delete question for one record, given its name: a DeleteAnswer; any other answer (the
// box closed) keeps the record.
using AskDelete = std::function<int(const std::string& name)>;
// A row that left the row map of a flat archive; the rows after it moved up by one.
using RowRemoved = std::function<void(std::size_t row)>;

// Marks the records of the selected list rows deleted. The rows are walked from the last to
// the first; each is asked about until the answer is "Yes to All", which holds for the rest
// of the walk. In a flat archive a deleted row leaves the row map and row_removed is told; an
// H4R folder listing is refilled by the caller. Refused without a selection and for AGG.
std::optional<Refusal> DeleteSelectedRows(formats::OpenArchive& archive,
                                          const std::vector<int>& selected_rows,
                                          const AskDelete& ask, const RowRemoved& row_removed);

// Asked when the archive already holds an entry of the dropped file's name: true gives that
// entry the new file.
using AskReplace = std::function<bool()>;

struct DropResult {
  enum class Outcome { Refused, Added, Replaced, Kept };
  Outcome outcome = Outcome::Refused;
  std::optional<Refusal> refusal;  // when refused: nothing changed
  std::uint32_t index = 0;         // the record added (its row is the row map's last) or replaced
};

// Adds the file at source (UTF-8 path) to the open archive as a pending entry, or gives an
// entry of the same name that file after asking. A new record also gets the next list row.
// H4R archives take files into a folder of their tree (AddH4rDroppedFile) and are refused here.
DropResult AddDroppedFile(formats::OpenArchive& archive, const std::filesystem::path& source,
                          const AskReplace& replace);

}  // namespace vaultic
