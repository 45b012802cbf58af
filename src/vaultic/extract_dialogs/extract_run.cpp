/*
 * Writes the records of the open archive into a target folder for the two extraction dialogs.
 * Generation IV (H4R) records go one at a time through RunH4r. RunH4r picks each record's type
 * word, asks DestinationOf for its folder and file name, and writes the entry by gzip expansion or
 * by a plain copy, converting raw pictures to BMP. Records of other kinds go as rows with a type
 * code to the parallel extraction of the formats. Every run skips deleted records, carries on past
 * a record that fails, and collects the written count, the failures and the short entries in one
 * ExtractReport. SumOfAll and SumOfFolder use the same choice of records to fill the dialogs' info
 * box.
 */
#include "vaultic/extract_dialogs/extract_run.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "common/bytes.h"
#include "common/entry_name.h"
#include "common/file_io.h"
#include "formats/gzip/gzip_member.h"
#include "formats/h4r/raw_bitmap.h"
#include "formats/parallel_extraction.h"
#include "formats/short_entry.h"
#include "vaultic/search/search_run.h"

namespace vaultic {

using formats::ArchiveKind;
using formats::FileRecord;
using formats::FileState;

namespace {

// Deleted records are left out of every sum and every run. Any other state counts, pending
// additions included.
bool InUse(const FileRecord& r) {
  return r.state != FileState::fsDeleted;
}

// An H4R record is measured by packed_size, the bytes it takes in the archive. Every other kind is
// measured by size.
std::uint64_t LengthOf(ArchiveKind kind, const FileRecord& r) {
  return kind == ArchiveKind::akH4R ? r.packed_size : r.size;
}

// Given to CopyRange as the length, it means: copy from the offset to the end of the source.
constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();
constexpr const char* kNotPlain = "the name is not a plain file name";

// The failure of a copy that says why, as CopyRange gave it.
std::string NotCopied(const std::string& why) {
  return "the entry cannot be copied: " + why;
}

// The destination folder of an entry, made when missing. A folder that cannot be made shows
// as the write into it failing.
std::optional<H4rDestination> Prepare(const std::filesystem::path& target, const std::string& name,
                                      H4rNaming naming) {
  // Nothing is made when DestinationOf refuses the name. A failed create_directories is ignored
  // here, because the write that follows then fails and reports it.
  auto dest = DestinationOf(target, name, naming);
  if (dest) {
    std::error_code ec;
    std::filesystem::create_directories(dest->folder, ec);
  }
  return dest;
}

// Writes one generation IV record of type_word; empty when it was written, else why not.
std::string WriteH4rRecord(formats::OpenArchive& archive, std::uint32_t index,
                           const std::string& type_word, const std::filesystem::path& target,
                           H4rNaming naming) {
  const FileRecord& r = archive.table[index];
  const auto dest = Prepare(target, r.name, naming);
  if (!dest) return kNotPlain;
  // file(x) is the entry's file name with its last three characters replaced by x: "click.h4d"
  // with "mp3" gives "click.mp3". It is empty when the result is not a plain name.
  auto file = [&](const std::string& ext) {
    return common::EntryTargetPath(dest->folder, formats::ReplaceTail(dest->file_name, 3, ext));
  };
  const std::string ext = H4rTypeExtension(type_word);
  // Both names are checked before any byte is written, so a refused name leaves no partial output.
  if (!file(ext) || !file("bik")) return kNotPlain;
  // Unequal packed and unpacked sizes mark a gzip member. Equal sizes mean the bytes are stored as
  // they are.
  const bool packed = r.size != r.packed_size;
  const bool video = type_word == "bink";
  const bool campaign = type_word == "game_maps";
  std::string why;
  // A video's and a campaign's stored bytes are copied as they lie, and never past the
  // entry's end.
  if (video && !formats::SaveSNDVID(archive, archive.path, *file("bik"), index, &why))
    return NotCopied(why);
  // An unpacked campaign goes straight into the .h4c file, with SaveH4r given the same 16 that the
  // packed branch skips.
  if (campaign && !packed &&
      !formats::SaveH4r(archive, archive.path, *file("h4c"), index, 16, &why))
    return NotCopied(why);
  // A packed entry is expanded into the file of its type's extension. A packed video therefore
  // leaves both the raw .bik and the expanded file.
  if (packed) {
    formats::TGzip gzip;
    gzip.WindowOnError = false;
    gzip.FileSource = archive.path;
    gzip.FileDestination = *file(ext);
    if (gzip.ExpandMember(r.offset, r.packed_size) != formats::kGzOk) return gzip.ErrorText();
    // A packed campaign's prefix lies inside its gzip member: the campaign file is what
    // follows the prefix once expanded.
    if (campaign && !formats::CopyRange(archive, *file(ext), 16, kWhole, *file("h4c"), &why))
      return NotCopied(why);
  } else if (!video && !campaign) {
    // Stored unpacked: the bytes are the entry itself.
    if (!formats::SaveSNDVID(archive, archive.path, *file(ext), index, &why)) return NotCopied(why);
  }
  // Only bitmap_raw maps to "h4u" in H4rTypeExtension, so only raw pictures are converted to .bmp.
  if (ext == "h4u") {
    // The raw picture is our own intermediate file: removed, converted or not.
    const formats::PictureResult converted = formats::ConvertPCXtoBMP(*file(ext), *file("bmp"));
    std::error_code ec;
    std::filesystem::remove(*file(ext), ec);
    if (!converted.ok()) return converted.message;
  }
  // RunH4r takes an empty string to mean the record was written.
  return {};
}

// A record waiting for "Make" has no bytes in the archive yet: the file that is to be added is
// written where its entry would go, with that file's own extension.
std::string WritePendingH4r(formats::OpenArchive& archive, const FileRecord& r,
                            const std::filesystem::path& target, H4rNaming naming) {
  const auto dest = Prepare(target, r.name, naming);
  if (!dest) return kNotPlain;
  // second_name holds the path of the file to be added. Its extension, dot included, gives the new
  // tail: "pic.bmp" gives ".bmp" and so "bmp". A source without an extension falls back to "h4U".
  const std::filesystem::path source = r.second_name;
  const std::string ext = source.extension().string();
  const auto file = common::EntryTargetPath(
      dest->folder,
      formats::ReplaceTail(dest->file_name, 3, ext.size() > 1 ? ext.substr(1) : "h4U"));
  if (!file) return kNotPlain;
  // The source is opened first, so a missing file gets its own message instead of CopyRange's.
  if (!common::InputFile(source).is_open())
    return "the file to add cannot be read: " + source.string();
  if (std::string why; !formats::CopyRange(archive, source, 0, kWhole, *file, &why))
    return "the file to add cannot be copied: " + why;
  return {};
}

formats::ExtractReport RunH4r(formats::OpenArchive& archive,
                              const std::vector<std::uint32_t>& records,
                              const std::string* folder_type_word,
                              const std::filesystem::path& target, H4rNaming naming,
                              const formats::ExtractProgress& progress) {
  formats::ExtractReport report;
  std::error_code ec;
  // The target is made even when records is empty, as happens for ExtractFolder on an archive that
  // is not H4R.
  std::filesystem::create_directories(target, ec);
  // The call resets ec, so from here ec tells only whether the archive's size could be read. When
  // it could not, no record is checked for being short.
  const std::uint64_t file_size = std::filesystem::file_size(archive.path, ec);
  for (std::size_t n = 0; n < records.size(); ++n) {
    const FileRecord& r = archive.table[records[n]];
    std::string error;
    if (formats::IsPendingAddition(r.state)) {
      error = WritePendingH4r(archive, r, target, naming);
    } else {
      // ExtractFolder passes one type word for all its records. ExtractAll passes nullptr, so each
      // record's own name gives its word.
      const std::string word = folder_type_word ? *folder_type_word : TypeWord(r.name);
      error = WriteH4rRecord(archive, records[n], word, target, naming);
    }
    // Only records in state fsNone are checked against the archive's length. A short entry that
    // was written is listed apart. A short entry that failed gets the same note added to its
    // failure.
    const auto held =
        ec || r.state != FileState::fsNone ? std::nullopt : formats::ShortEntryHeld(r, file_size);
    if (error.empty()) {
      ++report.written;
      if (held) report.short_rows.push_back({r.name, formats::ShortEntryText(*held, r.size)});
    } else {
      if (held) error += " (" + formats::ShortEntryText(*held, r.size) + ")";
      report.failures.push_back({r.name, error});
    }
    // Progress is reported after each record as (done, total), for example 3 of 10 after the third
    // record.
    if (progress) progress(n + 1, records.size());
  }
  return report;
}

}  // namespace

RecordSum SumOfAll(const formats::OpenArchive& archive) {
  RecordSum sum;
  for (const FileRecord& r : archive.table) {
    if (!InUse(r)) continue;
    ++sum.count;
    sum.bytes += LengthOf(archive.kind, r);
  }
  return sum;
}

RecordSum SumOfFolder(const formats::OpenArchive& archive, const std::string& folder_path) {
  RecordSum sum;
  for (const FileRecord& r : archive.table) {
    // The prefix test compares bytes exactly: "sound.heroes." matches "sound.heroes.click.h4d" but
    // not "Sound.heroes.click.h4d".
    if (!InUse(r) || r.name.compare(0, folder_path.size(), folder_path) != 0) continue;
    ++sum.count;
    sum.bytes += LengthOf(archive.kind, r);
  }
  return sum;
}

std::string MegabytesText(std::uint64_t bytes) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(bytes) / 1048576.0);
  std::string text = buffer;
  const std::size_t point = text.find('.');
  // A comma goes in every three digits to the left of the point. "1234567.89" has its point at 7,
  // so commas go in at 4 and then at 1, giving "1,234,567.89".
  for (std::size_t i = point; i > 3; i -= 3) text.insert(i - 3, ",");
  return text + "Mb";
}

int ExtractAllTypeCode(ArchiveKind kind, const std::string& name) {
  // LOD compares ".PCX" exactly, in upper case, while AGG names are upper-cased first. Any other
  // kind, and any other LOD name, gets 0.
  if (kind == ArchiveKind::akLOD)
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".PCX") == 0 ? formats::kTypePicture
                                                                             : 0;
  if (kind == ArchiveKind::akAggHMMI || kind == ArchiveKind::akAggHMMII) {
    const std::string last = common::LastFourUpper(name);
    if (last == ".82M") return formats::kTypeSound;
    if (last == ".BMP" || last == ".BKG") return formats::kTypePicture;
    return formats::kTypeOther;
  }
  return 0;
}

formats::ExtractReport ExtractAll(formats::OpenArchive& archive,
                                  const std::filesystem::path& target, H4rNaming naming,
                                  const formats::AggPalettes& palettes,
                                  const formats::ExtractProgress& progress) {
  // H4R archives use the sequential writer so that the naming options apply. The palettes are not
  // used on this path.
  if (archive.kind == ArchiveKind::akH4R) {
    std::vector<std::uint32_t> records;
    for (std::uint32_t i = 0; i < archive.FileCount(); ++i) {
      if (InUse(archive.table[i])) records.push_back(i);
    }
    return RunH4r(archive, records, nullptr, target, naming, progress);
  }
  // Other kinds ignore naming. Each record in use becomes a row of its index and type code for the
  // parallel writer, which runs as many workers as ExtractionWorkers gives.
  std::vector<formats::ExtractRow> rows;
  rows.reserve(archive.table.size());
  for (std::uint32_t i = 0; i < archive.FileCount(); ++i) {
    const FileRecord& r = archive.table[i];
    if (InUse(r)) rows.push_back({i, ExtractAllTypeCode(archive.kind, r.name)});
  }
  return formats::ExtractRowsInParallel(archive, rows, target, palettes,
                                        formats::ExtractionWorkers(), progress);
}

formats::ExtractReport ExtractFolder(formats::OpenArchive& archive, const std::string& folder_path,
                                     const std::string& type_word,
                                     const std::filesystem::path& target, H4rNaming naming,
                                     const formats::ExtractProgress& progress) {
  std::vector<std::uint32_t> records;
  // The prefix applies only to H4R archives and only when it is not empty, since an empty prefix
  // would match every record. Otherwise the run gets no records and writes nothing.
  if (archive.kind == ArchiveKind::akH4R && !folder_path.empty()) {
    for (std::uint32_t i = 0; i < archive.FileCount(); ++i) {
      const FileRecord& r = archive.table[i];
      if (InUse(r) && r.name.compare(0, folder_path.size(), folder_path) == 0) records.push_back(i);
    }
  }
  return RunH4r(archive, records, &type_word, target, naming, progress);
}

}  // namespace vaultic
