#include "formats/agg/agg_opening.h"

#include <algorithm>
#include <span>

#include "common/file_io.h"
#include "formats/agg/agg_entry_io.h"
#include "formats/archive_opening.h"

namespace formats {

namespace {

// An AGG file: a u16 entry count, the entry table from offset 2, the entries' bytes, and one
// name record per entry at the very end of the file.
constexpr std::size_t kAggCountSize = 2;

// Offset and size of table entry i, whichever layout the generation uses.
struct EntryPlace {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

EntryPlace ParseEntry(const std::uint8_t* p, AggGeneration generation) {
  if (generation == AggGeneration::kHMMII) {
    const AggEntryHMMII e = ParseAggEntryHMMII(
        std::span<const std::uint8_t, kAggEntryHMMIISize>(p, kAggEntryHMMIISize));
    return {e.offset, e.size};
  }
  const AggEntryHMMI e =
      ParseAggEntryHMMI(std::span<const std::uint8_t, kAggEntryHMMISize>(p, kAggEntryHMMISize));
  return {e.offset, e.size};
}

std::size_t EntrySize(AggGeneration generation) {
  return generation == AggGeneration::kHMMII ? kAggEntryHMMIISize : kAggEntryHMMISize;
}

// Whether the table, read in the layout of generation, fits the file: it ends before the
// names, and every entry lies in the data area between the table and the names. The data
// need not start right after the table nor follow the table's order. table holds the bytes
// from offset 2 on, as many as the larger layout needs or the file has.
bool TableFitsFile(std::span<const std::uint8_t> table, std::uint32_t count,
                   AggGeneration generation, std::uint64_t file_size) {
  const std::uint64_t table_end = kAggCountSize + std::uint64_t{count} * EntrySize(generation);
  const std::uint64_t names_length = std::uint64_t{count} * kAggNameSize;
  if (names_length > file_size || table_end > file_size - names_length) return false;
  const std::uint64_t names_start = file_size - names_length;
  for (std::uint32_t i = 0; i < count; ++i) {
    const EntryPlace e =
        ParseEntry(table.data() + std::size_t{i} * EntrySize(generation), generation);
    if (e.offset < table_end || std::uint64_t{e.offset} + e.size > names_start) return false;
  }
  return true;
}

// The value at offset 4 tells the generation when it lands where only a generation II file
// puts it. A value outside that range does not settle it: in a generation II file it is half
// of the first entry's leading word and half of its offset, and the offset's low half falls
// outside the range for every archive of up to 21 entries and for many larger ones. Then the
// archive is generation II when only the generation II table fits the file; read as
// generation I, its offsets are made of halves of two fields and land far past the data.
AggGeneration ChooseGeneration(std::int32_t probe, std::span<const std::uint8_t> table,
                               std::uint32_t count, std::uint64_t file_size) {
  const AggGeneration by_probe = AggGenerationFromProbe(probe);
  if (by_probe == AggGeneration::kHMMII || count == 0) return by_probe;
  if (!TableFitsFile(table, count, AggGeneration::kHMMI, file_size) &&
      TableFitsFile(table, count, AggGeneration::kHMMII, file_size))
    return AggGeneration::kHMMII;
  return AggGeneration::kHMMI;
}

}  // namespace

std::variant<AggDirectory, const char*> ReadAggDirectory(const std::filesystem::path& path) {
  common::InputFile in(path);
  if (!in.is_open()) return kAggReadError;
  const std::uint64_t file_size = in.size();
  // The count and the value at offset 4 that tells the generation.
  std::uint8_t head[8] = {};
  if (!in.ReadAt(0, head, sizeof head)) return kAggReadError;
  const std::uint32_t count = common::GetU16(head);
  if (count > kFileTableCapacity) return kAggTooManyFiles;

  // Enough of the table for either layout, as far as the file goes.
  common::Bytes table(static_cast<std::size_t>(std::min<std::uint64_t>(
      std::uint64_t{count} * kAggEntryHMMISize, file_size - kAggCountSize)));
  if (!in.ReadAt(kAggCountSize, table.data(), table.size())) return kAggReadError;

  AggDirectory d;
  d.generation = ChooseGeneration(common::GetI32(head + 4), table, count, file_size);
  const std::size_t entry_size = EntrySize(d.generation);
  const std::uint64_t table_length = std::uint64_t{count} * entry_size;
  const std::uint64_t names_length = std::uint64_t{count} * kAggNameSize;
  if (kAggCountSize + table_length > file_size || names_length > file_size)
    return kAggShortDirectory;

  common::Bytes names(static_cast<std::size_t>(names_length));
  if (!in.ReadAt(file_size - names_length, names.data(), names.size())) return kAggReadError;

  d.table.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const EntryPlace e = ParseEntry(table.data() + std::size_t{i} * entry_size, d.generation);
    FileRecord& r = d.table[i];
    r.name = AggRecordName(ParseAggName(std::span<const std::uint8_t, kAggNameSize>(
        names.data() + std::size_t{i} * kAggNameSize, kAggNameSize)));
    r.offset = e.offset;
    r.size = e.size;
    r.packed_size = e.size;
  }
  return d;
}

bool OpenAGG(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path) {
  auto directory = ReadAggDirectory(path);
  if (const char* const* error = std::get_if<const char*>(&directory)) {
    view.ShowMessage(*error);
    return false;
  }
  AggDirectory& d = std::get<AggDirectory>(directory);
  ShowFlatArchive(archive, view, path, std::move(d.table), ArchiveKindOf(d.generation),
                  PanelsSet::kAfterListing);
  return true;
}

}  // namespace formats
