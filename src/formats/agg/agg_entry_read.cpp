#include "formats/agg/agg_entry_read.h"

#include <algorithm>

#include "common/file_io.h"
#include "formats/agg/agg_generation.h"

namespace formats {

const char* AggRecordCheck(const OpenArchive& archive, std::uint32_t index) {
  if (!AggGenerationOf(archive.kind)) return kAggNotAggArchive;
  if (index >= archive.table.size()) return kAggNoSuchRecord;
  return nullptr;
}

std::uint64_t AggEntryHeld(const common::InputFile& in, const FileRecord& record) {
  const std::uint64_t size = in.size();
  return size > record.offset ? std::min<std::uint64_t>(record.size, size - record.offset) : 0;
}

std::string ReadAggEntry(const std::filesystem::path& archive_path, const FileRecord& record,
                         common::Bytes& out) {
  common::InputFile in(archive_path);
  if (!in.is_open()) return kAggEntryUnreadable;
  // The archive may end inside the entry (or have changed since it was opened): only what
  // it holds now is read.
  const std::uint64_t held = AggEntryHeld(in, record);
  if (held > kAggEntryMemoryLimit) return kAggEntryTooLarge;
  out.resize(static_cast<std::size_t>(held));
  if (!in.ReadAt(record.offset, out.data(), out.size())) return kAggEntryUnreadable;
  return {};
}

}  // namespace formats
