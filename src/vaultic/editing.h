// The table side of the editing commands: the entry name a dropped file takes, what each kind
// of archive can hold, and how a record is marked for deletion. No windows here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/file_table.h"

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
// Files dropped into a generation IV archive go into the folder of the tree they land on;
// until that tree is built they are refused rather than half added.
inline constexpr const char* kH4rDropNotYet =
    "Adding files to H4R archives needs the folder tree; this version cannot add them yet.";
inline constexpr const char* kTableFull =
    "The file table is full: no more than 20000 files can be listed.";

// The answers of the delete confirmation box; closing it is any other answer.
enum DeleteAnswer : int { mrYes = 6, mrNo = 7, mrYesToAll = 10 };

// AGG archives are only read.
bool IsReadOnlyKind(formats::ArchiveKind kind);

struct DropName {
  std::string name;     // the entry name (single-byte text) when the file can be added
  std::string refusal;  // otherwise why not (UTF-8)
};

// The entry name of a file dropped into a LOD, SND, VID or AGG archive: the file's name in
// capitals, with a ".BMP" ending turned into ".PCX" ("Make" converts the picture). Refused
// when the archive's directory cannot hold the name, so it is never cut later.
DropName FlatDropName(formats::ArchiveKind kind, const std::string& utf8_file_name);

// The first record with exactly this name, deleted records included.
std::optional<std::uint32_t> FindRecord(const formats::FileTable& table, const std::string& name);

// The record leaves the archive at the next "Make"; its name is kept as its second name.
void MarkDeleted(formats::FileRecord& record);

}  // namespace vaultic
