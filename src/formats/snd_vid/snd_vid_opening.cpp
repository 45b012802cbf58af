#include "formats/snd_vid/snd_vid_opening.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "common/file_io.h"
#include "formats/archive_opening.h"
#include "formats/snd_vid/snd_entry_io.h"
#include "formats/snd_vid/vid_entry_io.h"

namespace formats {

namespace {

// The directory bytes of an archive whose entries are entry_size bytes each, or the message
// that refuses it. The count is checked against the file before anything is allocated.
struct Directory {
  std::uint64_t file_size = 0;
  std::uint32_t count = 0;
  common::Bytes bytes;
};

std::variant<Directory, const char*> ReadDirectory(const std::filesystem::path& path,
                                                   std::size_t entry_size) {
  common::InputFile in(path);
  if (!in.is_open()) return kSndVidReadError;
  Directory d;
  d.file_size = in.size();
  if (d.file_size < 4) return d;  // a new archive is an empty file
  std::uint8_t count_bytes[4];
  if (!in.ReadAt(0, count_bytes, 4)) return kSndVidReadError;
  d.count = common::GetU32(count_bytes);
  if (d.count > kFileTableCapacity) return kSndVidTooManyFiles;
  const std::uint64_t length = std::uint64_t{d.count} * entry_size;
  if (4 + length > d.file_size) return kSndVidShortDirectory;
  d.bytes.resize(static_cast<std::size_t>(length));
  if (!in.ReadAt(4, d.bytes.data(), d.bytes.size())) return kSndVidReadError;
  return d;
}

std::variant<FileTable, const char*> SndTable(const Directory& d) {
  FileTable table(d.count);
  for (std::uint32_t i = 0; i < d.count; ++i) {
    const SndEntry e = ParseSndEntry(std::span<const std::uint8_t, kSndEntrySize>(
        d.bytes.data() + i * kSndEntrySize, kSndEntrySize));
    FileRecord& r = table[i];
    r.name = SndRecordName(e);
    r.offset = e.offset;
    r.size = e.size;
    r.packed_size = e.size;
  }
  return table;
}

// A VID entry runs up to the next entry's offset, so offsets must not go backwards, or a
// length would come out negative. An entry that starts beyond the end of the file is kept
// with what the file holds of it: nothing.
std::variant<FileTable, const char*> VidTable(const Directory& d) {
  FileTable table(d.count);
  for (std::uint32_t i = 0; i < d.count; ++i) {
    const VidEntry e = ParseVidEntry(std::span<const std::uint8_t, kVidEntrySize>(
        d.bytes.data() + i * kVidEntrySize, kVidEntrySize));
    FileRecord& r = table[i];
    r.name = VidRecordName(e);
    r.offset = e.offset;
    if (i > 0) {
      FileRecord& previous = table[i - 1];
      if (e.offset < previous.offset) return kVidOffsetsOutOfOrder;
      previous.size = previous.packed_size = e.offset - previous.offset;
    }
  }
  if (d.count > 0) {
    FileRecord& last = table.back();
    // The difference fits: it is no greater than the file size less a u32 offset.
    const std::uint64_t held = d.file_size > last.offset ? d.file_size - last.offset : 0;
    last.size = last.packed_size =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(held, UINT32_MAX));
  }
  return table;
}

bool Open(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path,
          ArchiveKind kind) {
  const bool snd = kind == ArchiveKind::akSND;
  auto directory = ReadDirectory(path, snd ? kSndEntrySize : kVidEntrySize);
  if (const char* const* error = std::get_if<const char*>(&directory)) {
    view.ShowMessage(*error);
    return false;
  }
  const Directory& d = std::get<Directory>(directory);
  auto table = snd ? SndTable(d) : VidTable(d);
  if (const char* const* error = std::get_if<const char*>(&table)) {
    view.ShowMessage(*error);
    return false;
  }
  ShowFlatArchive(archive, view, path, std::move(std::get<FileTable>(table)), kind,
                  PanelsSet::kAfterListing);
  archive.stamp = TakeArchiveStamp(path, {{0, 4 + d.bytes.size()}});
  return true;
}

}  // namespace

bool OpenSnd(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path) {
  return Open(archive, view, path, ArchiveKind::akSND);
}

bool OpenVid(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path) {
  return Open(archive, view, path, ArchiveKind::akVID);
}

}  // namespace formats
