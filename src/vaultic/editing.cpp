/*
 * Does the table side of deleting and adding entries in an open archive: name rules for dropped
 * files, lookup by name, and marking records deleted or new. DeleteSelectedRows and AddDroppedFile
 * change archive.table and archive.rowMap together, so that list rows keep naming records. The
 * questions to the user arrive as callbacks, and nothing is written to disk here; records only get
 * a state for the next Make.
 */
#include "vaultic/editing.h"

#include <algorithm>

#include "common/bytes.h"
#include "common/cp1251.h"
#include "formats/rebuild.h"

namespace vaultic {

using formats::ArchiveKind;

bool IsReadOnlyKind(ArchiveKind kind) {
  return kind == ArchiveKind::akAggHMMI || kind == ArchiveKind::akAggHMMII;
}

bool IsFlatKind(ArchiveKind kind) {
  // Depends on the enumerator order: every kind from akLOD through akAggHMMII counts as flat.
  return kind >= ArchiveKind::akLOD && kind <= ArchiveKind::akAggHMMII;
}

DropName FlatDropName(ArchiveKind kind, const std::string& utf8_file_name) {
  DropName out;
  // A name that does not convert to the single-byte code page, or converts to nothing, is refused.
  const auto bytes = common::Utf8ToCp1251(utf8_file_name);
  if (!bytes || bytes->empty()) {
    out.refusal = "The name \"" + utf8_file_name + "\" can not be written into the archive.";
    return out;
  }
  std::string name = common::AsciiUpper(*bytes);
  // For example, "map.bmp" becomes "MAP.BMP" and then "MAP.PCX"; only the three letters after the
  // dot are replaced.
  if (common::LastFourUpper(name) == ".BMP") name.replace(name.size() - 3, 3, "PCX");
  // Only LOD has a length limit here, and the limit is checked against the converted single-byte
  // name.
  if (kind == ArchiveKind::akLOD && name.size() > formats::kLodNameLimit) {
    out.refusal = "The name \"" + common::Cp1251ToUtf8(name) +
                  "\" is longer than the 12 characters a LOD archive holds.";
    return out;
  }
  out.name = std::move(name);
  return out;
}

// A linear scan with an exact, case-sensitive comparison.
int FindEntry(const formats::FileTable& table, std::string_view name) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].name == name) return static_cast<int>(i);
  return -1;
}

void MarkDeleted(formats::FileRecord& record) {
  // The old name moves to second_name before name is overwritten.
  record.second_name = record.name;
  record.name = "Deleted";
  record.state = formats::FileState::fsDeleted;
}

std::optional<Refusal> DeleteSelectedRows(formats::OpenArchive& archive,
                                          const std::vector<int>& selected_rows,
                                          const AskDelete& ask, const RowRemoved& row_removed) {
  if (selected_rows.empty()) return Refusal{kDeleteNothingSelected, kErrorCaption};
  if (IsReadOnlyKind(archive.kind)) return Refusal{kAggReadOnly, kErrorCaption};
  std::vector<int> rows = selected_rows;
  // Sorting the rows from last to first and dropping duplicates means that removing a row never
  // shifts a row still to be visited. For example, {2, 5, 2} becomes 5 and then 2, and removing
  // row 5 leaves row 2 in place.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  const bool flat = IsFlatKind(archive.kind);
  int answer = 0;
  for (const int r : rows) {
    // Rows outside the row map, or rows pointing past the table, are skipped without a refusal.
    if (r < 0 || static_cast<std::size_t>(r) >= archive.rowMap.rows.size()) continue;
    const std::uint32_t index = archive.rowMap.rows[r];
    if (index >= archive.table.size()) continue;
    // Once "Yes to All" is given, ask is no longer called.
    if (answer != mrYesToAll) answer = ask(archive.table[index].name);
    if (answer != mrYes && answer != mrYesToAll) continue;
    MarkDeleted(archive.table[index]);
    if (flat) {
      archive.rowMap.RemoveRow(static_cast<std::size_t>(r));
      row_removed(static_cast<std::size_t>(r));
    }
  }
  // No refusal is returned even when every row was skipped or declined.
  return std::nullopt;
}

DropResult AddDroppedFile(formats::OpenArchive& archive, const std::filesystem::path& source,
                          const AskReplace& replace) {
  DropResult out;
  // The refusals are checked in order: no archive open, read-only AGG, H4R, then any other kind
  // that is not flat. Each one returns before the archive is touched.
  if (archive.path.empty()) {
    out.refusal = Refusal{kDropNoArchive, kDropNoArchiveCaption};
    return out;
  }
  if (IsReadOnlyKind(archive.kind)) {
    out.refusal = Refusal{kAggReadOnly, kErrorCaption};
    return out;
  }
  if (archive.kind == ArchiveKind::akH4R) {
    out.refusal = Refusal{kH4rDropNeedsFolder, kDropNoArchiveCaption};
    return out;
  }
  if (!IsFlatKind(archive.kind)) {
    out.refusal = Refusal{kDropNoArchive, kDropNoArchiveCaption};
    return out;
  }
  const DropName drop = FlatDropName(archive.kind, source.filename().string());
  if (!drop.refusal.empty()) {
    out.refusal = Refusal{drop.refusal, kErrorCaption};
    return out;
  }
  // An entry of the same name, deleted ones included, is reused. On yes it keeps its row and
  // becomes a pending new entry, with the source path as its second_name.
  if (const int found = FindEntry(archive.table, drop.name); found >= 0) {
    out.index = static_cast<std::uint32_t>(found);
    if (!replace()) {
      out.outcome = DropResult::Outcome::Kept;
      return out;
    }
    formats::FileRecord& r = archive.table[out.index];
    r.state = formats::FileState::fsNew;
    r.second_name = source.string();
    out.outcome = DropResult::Outcome::Replaced;
    return out;
  }
  // Capacity is checked only for new records, because replacing never grows the table.
  if (archive.table.size() >= formats::kFileTableCapacity) {
    out.refusal = Refusal{kTableFull, kErrorCaption};
    return out;
  }
  out.index = static_cast<std::uint32_t>(archive.table.size());
  // The record and its row are appended together, so the row map's last row names the new record.
  archive.table.push_back({drop.name, source.string(), 0, 0, 0, formats::FileState::fsNew});
  archive.rowMap.rows.push_back(out.index);
  out.outcome = DropResult::Outcome::Added;
  return out;
}

}  // namespace vaultic
