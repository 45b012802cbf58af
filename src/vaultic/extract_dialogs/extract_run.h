// The runs of the extraction dialogs: every record of the open archive ("Extract All") or
// every record of one generation IV folder ("Extract Folder") written into a target folder,
// through the extraction routines of the formats. No windows here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/extraction.h"
#include "vaultic/extract_dialogs/h4r_naming.h"

namespace vaultic {

inline constexpr const char* kExtractNoArchive = "Before extract, PLEASE OPEN RESOURCE FILE!";
inline constexpr const char* kExtractNoArchiveCaption = "Action";

// What the info box of a dialog shows: how many records, and how many bytes they hold.
struct RecordSum {
  std::uint32_t count = 0;
  std::uint64_t bytes = 0;
};

// The records still in the archive (deleted ones left out), with the length each is
// extracted from: the unpacked length of an H4R or LOD entry, the stored length of others.
RecordSum SumOfAll(const formats::OpenArchive& archive);
// The same for the records whose names begin with folder_path (compared exactly).
RecordSum SumOfFolder(const formats::OpenArchive& archive, const std::string& folder_path);

// bytes in megabytes with thousands separators and two decimals, followed by "Mb":
// "1,234.57Mb".
std::string MegabytesText(std::uint64_t bytes);

// The type code a record of a LOD, SND, VID or AGG archive is extracted by: LOD ".PCX"
// (exact) is a picture; AGG ".82M" a sound and ".BMP" and ".BKG" pictures, whatever their case.
int ExtractAllTypeCode(formats::ArchiveKind kind, const std::string& name);

// Writes every record into target (made when missing). Deleted records are skipped; records
// waiting for "Make" are written from the files that are to be added. Generation IV entries
// are named by naming and get the extension of their type word; the others are written as
// the main window's extraction writes them. A record that cannot be written is reported and
// the run goes on.
formats::ExtractReport ExtractAll(formats::OpenArchive& archive,
                                  const std::filesystem::path& target, H4rNaming naming,
                                  const formats::AggPalettes& palettes,
                                  const formats::ExtractProgress& progress);

// Writes the records of an H4R archive whose names begin with folder_path, all of them as
// entries of type_word (the folder's top-level folder), as ExtractAll does.
formats::ExtractReport ExtractFolder(formats::OpenArchive& archive, const std::string& folder_path,
                                     const std::string& type_word,
                                     const std::filesystem::path& target, H4rNaming naming,
                                     const formats::ExtractProgress& progress);

}  // namespace vaultic
