#include "formats/agg/agg_opening.h"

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

  AggDirectory d;
  d.generation = AggGenerationFromProbe(common::GetI32(head + 4));
  const std::size_t entry_size =
      d.generation == AggGeneration::kHMMII ? kAggEntryHMMIISize : kAggEntryHMMISize;
  const std::uint64_t table_length = std::uint64_t{count} * entry_size;
  const std::uint64_t names_length = std::uint64_t{count} * kAggNameSize;
  if (kAggCountSize + table_length > file_size || names_length > file_size)
    return kAggShortDirectory;

  common::Bytes table(static_cast<std::size_t>(table_length));
  common::Bytes names(static_cast<std::size_t>(names_length));
  if (!in.ReadAt(kAggCountSize, table.data(), table.size()) ||
      !in.ReadAt(file_size - names_length, names.data(), names.size()))
    return kAggReadError;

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
