#include "vaultic/viewer/entry_bytes.h"

#include <algorithm>

#include "common/file_io.h"
#include "formats/gzip/gz_open_at.h"

namespace vaultic {
namespace {

using formats::ArchiveKind;
using formats::FileRecord;

constexpr const char* kUnreadable = "The entry cannot be read from the archive.";
constexpr const char* kTooLarge = "The entry is too large to show.";

std::string ReadRange(const std::filesystem::path& path, std::uint64_t offset, std::uint64_t n,
                      common::Bytes& out) {
  const common::InputFile in(path);
  if (!in.is_open() || offset > in.size() || n > in.size() - offset) return kUnreadable;
  if (n > kEntryMemoryLimit) return kTooLarge;
  out.resize(static_cast<std::size_t>(n));
  return in.ReadAt(offset, out.data(), out.size()) ? std::string() : kUnreadable;
}

// A LOD entry is read as the LOD component reads it for extraction, with its work buffer's
// limit, by a reader of its own so that the open archive's component is left as it was.
std::string ReadLodEntry(const formats::OpenArchive& archive, std::uint32_t index,
                         common::Bytes& out) {
  if (archive.table[index].size > formats::kLodWorkBufferSize) return kTooLarge;
  formats::TLOD reader;
  reader.CopyDirectoryFrom(archive.LOD1);
  if (!reader.ExtractEntry(index, 0, {})) return kUnreadable;
  const auto data = reader.data();
  out.assign(data.begin(), data.end());
  return {};
}

std::string ExpandMember(const std::filesystem::path& path, const FileRecord& r,
                         common::Bytes& out) {
  // The unpacked length the directory gives bounds what is read.
  const std::uint64_t limit = r.packed_size;
  if (limit > kEntryMemoryLimit) return kTooLarge;
  auto member = formats::GzOpenAt(path, "r", 0, r.offset);
  if (!member) return kUnreadable;
  out.resize(static_cast<std::size_t>(limit));
  std::size_t got = 0;
  while (got < out.size()) {
    const std::int64_t n = member->Read(out.data() + got, out.size() - got);
    if (n < 0) return "The entry's packed data is damaged.";
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return {};
}

}  // namespace

std::string ReadEntryBytes(const formats::OpenArchive& archive, std::uint32_t index,
                           common::Bytes& out) {
  out.clear();
  if (index >= archive.table.size()) return "There is no such entry in the archive.";
  const FileRecord& r = archive.table[index];
  if (r.state == formats::FileState::fsDeleted) return "The entry is deleted.";
  if (formats::IsPendingAddition(r.state)) {
    auto file = common::ReadWholeFile(r.second_name, kEntryMemoryLimit);
    if (!file) return "The file to add cannot be read: " + r.second_name;
    out = std::move(*file);
    return {};
  }
  switch (archive.kind) {
    case ArchiveKind::akLOD:
      return ReadLodEntry(archive, index, out);
    case ArchiveKind::akH4R:
      // A member stored as it is has equal lengths; it is shown all the same.
      if (r.size == r.packed_size) return ReadRange(archive.path, r.offset, r.size, out);
      return ExpandMember(archive.path, r, out);
    case ArchiveKind::akSND:
    case ArchiveKind::akVID:
    case ArchiveKind::akAggHMMI:
    case ArchiveKind::akAggHMMII:
      return ReadRange(archive.path, r.offset, r.size, out);
    default:
      return "No archive is open.";
  }
}

}  // namespace vaultic
