#include "formats/extraction.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>

#include "common/entry_name.h"
#include "common/file_io.h"
#include "common/system_reason.h"
#include "formats/agg/agg_extraction.h"
#include "formats/gzip/gzip_member.h"
#include "formats/h4r/raw_bitmap.h"
#include "formats/lod/lod_make.h"
#include "formats/pcx/bmp_to_pcx.h"
#include "formats/short_entry.h"

namespace formats {

namespace {

// As CopyRange; empty when every byte was copied, else why not.
std::string CopyRangeSayingWhy(OpenArchive& archive, const std::filesystem::path& source,
                               std::uint64_t offset, std::uint64_t n,
                               const std::filesystem::path& target) {
  common::InputFile in(source);
  if (!in.is_open()) return "cannot read " + source.string() + ": " + common::SystemReason();
  n = std::min(n, in.size() > offset ? in.size() - offset : 0);
  common::AtomicFileWriter out(target);
  if (!out.is_open()) return out.error();
  std::uint8_t* buffer = archive.CopyBuffer();
  while (n > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(n, kCopyChunk));
    if (!in.ReadAt(offset, buffer, chunk))
      return "cannot read " + source.string() + ": " + common::SystemReason();
    if (!out.Write(buffer, chunk)) return out.error();
    offset += chunk;
    n -= chunk;
  }
  if (!out.Commit(/*sync=*/false)) return out.error();
  return {};
}

// Whether the copy was done; else *why (when given) says why not.
bool Done(std::string reason, std::string* why) {
  if (why) *why = reason;
  return reason.empty();
}

// Where the row's file goes, or the reason it cannot be written.
std::optional<std::filesystem::path> TargetFor(const std::filesystem::path& folder,
                                               const std::string& file_name, ExtractReport& report,
                                               const std::string& name) {
  auto target = common::EntryTargetPath(folder, file_name);
  if (!target) report.failures.push_back({name, "the name is not a plain file name"});
  return target;
}

bool ExtractLodRow(OpenArchive& archive, const FileRecord& record, std::uint32_t index,
                   int type_code, const std::filesystem::path& folder, ExtractReport& report) {
  const bool picture = type_code == kTypePicture;
  const std::string file_name = picture ? ReplaceTail(record.name, 4, ".bmp") : record.name;
  auto target = TargetFor(folder, file_name, report, record.name);
  if (!target) return false;
  // A packed stream cut off by the end of the file is written as far as it inflates.
  const bool read = archive.LOD1.ExtractEntry(index, 0, {});
  const auto held = archive.LOD1.cut_held();
  // Counted in the bytes the entry keeps in the archive: packed, or stored as they are.
  const std::uint64_t stored = record.packed_size ? record.packed_size : record.size;
  const std::string cut = held ? ShortEntryText(*held, stored) : std::string();
  auto fail = [&](std::string reason) {
    if (held) reason += " (" + cut + ")";
    report.failures.push_back({record.name, std::move(reason)});
    return false;
  };
  if (!read) return fail("the entry cannot be read from the archive");
  std::string why;
  if (!picture && !common::WriteFileAtomic(*target, archive.LOD1.data(), /*sync=*/false, &why))
    return fail("the entry cannot be written: " + why);
  if (picture) {
    auto result = archive.LOD1.PcxToBmp(*target);
    if (!result.ok()) return fail(result.message);
  }
  if (held) report.short_rows.push_back({record.name, cut});
  return true;
}

// What the archive file now holds of a record's stored bytes, when that is less than the
// directory lists.
std::optional<std::uint64_t> HeldWhenShort(const std::filesystem::path& archive_path,
                                           const FileRecord& r) {
  std::error_code ec;
  const std::uint64_t file_size = std::filesystem::file_size(archive_path, ec);
  if (ec) return std::nullopt;
  return ShortEntryHeld(r, file_size);
}

// A row still waiting for "Make" has no bytes in the archive yet: it is written from the
// file that is to be added, under the name its entry is extracted as, with the extension of
// what the file holds (a picture source of a LOD is the BMP "Make" would convert).
bool ExtractPendingRow(OpenArchive& archive, const FileRecord& record,
                       const std::filesystem::path& folder, ExtractReport& report) {
  std::filesystem::path source = record.second_name;
  std::string file_name = record.name;
  if (archive.kind == ArchiveKind::akLOD && IsLodPictureSource(source)) {
    const auto bmp = FindPcxSource(source);
    if (!bmp) {
      report.failures.push_back({record.name, "the file to add is missing: " + source.string()});
      return false;
    }
    source = *bmp;
    file_name = ReplaceTail(record.name, 4, ".bmp");
  } else if (archive.kind == ArchiveKind::akH4R) {
    const std::string ext = source.extension().string();
    file_name = ReplaceTail(record.name, 3, ext.size() > 1 ? ext.substr(1) : "h4U");
  }
  auto target = TargetFor(folder, file_name, report, record.name);
  if (!target) return false;
  const common::InputFile in(source);
  if (!in.is_open()) {
    report.failures.push_back({record.name, "the file to add cannot be read: " + source.string()});
    return false;
  }
  if (std::string why = CopyRangeSayingWhy(archive, source, 0, in.size(), *target); !why.empty()) {
    report.failures.push_back({record.name, "the file to add cannot be copied: " + why});
    return false;
  }
  return true;
}

}  // namespace

// Copies n bytes from offset of a file into target through the copy buffer, in blocks
// of at most 5,000,000 bytes; the copy stops at the end of the file. The target
// appears only when every byte there was copied.
bool CopyRange(OpenArchive& archive, const std::filesystem::path& archive_path,
               std::uint64_t offset, std::uint64_t n, const std::filesystem::path& target,
               std::string* why) {
  return Done(CopyRangeSayingWhy(archive, archive_path, offset, n, target), why);
}

std::string H4rExpandedExtension(int type_code) {
  switch (type_code) {
    case kTypeSound:
      return "wav";
    case kTypeAnimation:
      return "df2";
    case kTypeTable:
      return "txt";
    case kTypeFont:
      return "fnt";
    case kTypeOther:
      return "spr";
    default:
      return "h4U";
  }
}

bool uncompress(OpenArchive& archive, std::uint32_t index, int type_code,
                const std::filesystem::path& folder, std::string* error) {
  if (index >= archive.table.size()) return false;
  const FileRecord& r = archive.table[index];
  auto target = [&](const std::string& ext) {
    return common::EntryTargetPath(folder, ReplaceTail(r.name, 3, ext));
  };
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  if (!target("bik")) return fail("the name is not a plain file name");

  std::string why;
  if (type_code == kTypeVideo) {
    if (!SaveH4r(archive, archive.path, *target("bik"), index, 0, &why))
      return fail("the entry cannot be copied: " + why);
  }
  const bool packed = r.size != r.packed_size;
  // A video's and a campaign's stored bytes are their own files (above and below); any other
  // entry kept unpacked is its data as it is, written as an expanded one would be.
  if (packed || (type_code != kTypeVideo && type_code != kTypeCampaign)) {
    TGzip gzip;
    gzip.FileSource = archive.path;
    gzip.FileDestination = *target(H4rExpandedExtension(type_code));
    const std::int32_t code = packed ? gzip.ExpandMember(r.offset, r.packed_size)
                                     : gzip.CopyStored(r.offset, r.packed_size);
    if (code != kGzOk) return fail(gzip.ErrorText());
  }
  if (type_code == kTypePicture) {
    // The raw file is our own intermediate file: removed after, converted or not.
    const std::filesystem::path raw = *target(H4rExpandedExtension(type_code));
    const PictureResult converted = ConvertPCXtoBMP(raw, *target("bmp"));
    std::error_code ec;
    std::filesystem::remove(raw, ec);
    if (!converted.ok()) return fail(converted.message);
  }
  if (type_code == kTypeCampaign) {
    if (!SaveH4r(archive, archive.path, *target("h4c"), index, 16, &why))
      return fail("the entry cannot be copied: " + why);
  }
  return true;
}

std::string ReplaceTail(const std::string& name, std::size_t cut, const std::string& ext) {
  return name.substr(0, name.size() > cut ? name.size() - cut : 0) + ext;
}

bool SaveSNDVID(OpenArchive& archive, const std::filesystem::path& archive_path,
                const std::filesystem::path& target, std::uint32_t index, std::string* why) {
  if (index >= archive.table.size()) return Done("no such record", why);
  const FileRecord& r = archive.table[index];
  return CopyRange(archive, archive_path, r.offset, r.size, target, why);
}

bool SaveH4r(OpenArchive& archive, const std::filesystem::path& archive_path,
             const std::filesystem::path& target, std::uint32_t index, std::uint32_t skip,
             std::string* why) {
  if (index >= archive.table.size()) return Done("no such record", why);
  const FileRecord& r = archive.table[index];
  // A prefix longer than the entry leaves nothing to copy, never the bytes after it.
  const std::uint64_t n = r.packed_size > skip ? r.packed_size - skip : 0;
  return CopyRange(archive, archive_path, std::uint64_t{r.offset} + skip, n, target, why);
}

ExtractReport ExtractOneRow(OpenArchive& archive, const ExtractRow& row,
                            const std::filesystem::path& folder, const AggPalettes& palettes) {
  ExtractReport report;
  bool ok = false;
  try {
    if (row.record >= archive.table.size()) {
      report.failures.push_back({"", "no such record"});
    } else {
      const FileRecord& record = archive.table[row.record];
      if (record.state == FileState::fsDeleted) {
        report.failures.push_back({record.second_name, "the entry is deleted"});
      } else if (IsPendingAddition(record.state)) {
        ok = ExtractPendingRow(archive, record, folder, report);
      } else {
        switch (archive.kind) {
          case ArchiveKind::akLOD:
            ok = ExtractLodRow(archive, record, row.record, row.type_code, folder, report);
            break;
          case ArchiveKind::akSND:
          case ArchiveKind::akVID:
            if (auto target = TargetFor(folder, record.name, report, record.name)) {
              std::string why;
              ok = SaveSNDVID(archive, archive.path, *target, row.record, &why);
              if (!ok)
                report.failures.push_back({record.name, "the entry cannot be copied: " + why});
            }
            break;
          case ArchiveKind::akH4R: {
            std::string error;
            ok = uncompress(archive, row.record, row.type_code, folder, &error);
            if (!ok) report.failures.push_back({record.name, error});
            break;
          }
          case ArchiveKind::akAggHMMI:
          case ArchiveKind::akAggHMMII: {
            const std::string error =
                ExtractAggRow(archive, row.record, row.type_code, folder, palettes);
            ok = error.empty();
            if (!ok) report.failures.push_back({record.name, error});
            break;
          }
          default:
            report.failures.push_back(
                {record.name, "entries of this kind of archive are not extracted"});
            break;
        }
      }
    }
    if (row.record < archive.table.size() && archive.kind != ArchiveKind::akLOD &&
        archive.table[row.record].state == FileState::fsNone) {
      // A sound, video, AGG or H4R entry cut off by the end of the file was written with
      // what is there; one that could not be written at all says why it fell short.
      const FileRecord& record = archive.table[row.record];
      if (const auto held = HeldWhenShort(archive.path, record)) {
        if (ok)
          report.short_rows.push_back({record.name, ShortEntryText(*held, record.size)});
        else if (!report.failures.empty())
          report.failures.back().reason += " (" + ShortEntryText(*held, record.size) + ")";
      }
    }
  } catch (const std::exception& e) {
    // Running out of memory or a file system error is this row's failure like any other;
    // the rows after it go on.
    ok = false;
    report.short_rows.clear();
    report.failures.assign(
        1, {row.record < archive.table.size() ? archive.table[row.record].name : "", e.what()});
  }
  if (ok) report.written = 1;
  return report;
}

void AddRowReport(ExtractReport& report, ExtractReport&& row) {
  report.written += row.written;
  for (auto& f : row.failures) report.failures.push_back(std::move(f));
  for (auto& s : row.short_rows) report.short_rows.push_back(std::move(s));
}

ExtractReport ExtractRows(OpenArchive& archive, std::span<const ExtractRow> rows,
                          const std::filesystem::path& folder, const AggPalettes& palettes,
                          const ExtractProgress& progress) {
  ExtractReport report;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (std::size_t n = 0; n < rows.size(); ++n) {
    AddRowReport(report, ExtractOneRow(archive, rows[n], folder, palettes));
    if (progress) progress(n + 1, rows.size());
  }
  return report;
}

}  // namespace formats
