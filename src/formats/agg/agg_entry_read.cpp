#include "formats/agg/agg_entry_read.h"

#include "common/file_io.h"
#include "formats/agg/agg_generation.h"

namespace formats {

const char* AggRecordCheck(const OpenArchive& archive, std::uint32_t index) {
  if (!AggGenerationOf(archive.kind)) return kAggNotAggArchive;
  if (index >= archive.table.size()) return kAggNoSuchRecord;
  return nullptr;
}

std::string ReadAggEntry(const std::filesystem::path& archive_path, const FileRecord& record,
                         common::Bytes& out) {
  if (record.size > kAggEntryMemoryLimit) return kAggEntryTooLarge;
  common::InputFile in(archive_path);
  // The archive may have changed since it was opened: check the entry against it again.
  if (!in.is_open() || std::uint64_t{record.offset} + record.size > in.size())
    return kAggEntryUnreadable;
  out.resize(record.size);
  if (!in.ReadAt(record.offset, out.data(), out.size())) return kAggEntryUnreadable;
  return {};
}

}  // namespace formats
