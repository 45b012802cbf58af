// The one open archive of the archive editor: its path, kind and directory, the row map of
// the entry list, the copy buffer, and the LOD component that reads LOD entries. The main
// window owns one and hands it to every archive operation.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "formats/archive_stamp.h"
#include "formats/file_table.h"
#include "formats/lod/Lod.h"

namespace formats {

struct OpenArchive {
  // Empty while no archive is open. The one path of the open archive: LOD1 follows it.
  std::filesystem::path path;
  ArchiveKind kind = ArchiveKind::akNotOpened;
  FileTable table;
  RowMap rowMap;
  TLOD LOD1;
  // The archive file as it was read at opening or after the last "Make": "Make" writes only
  // into that file. Nothing while no archive that "Make" writes is open.
  std::optional<ArchiveStamp> stamp;

  std::uint32_t FileCount() const { return static_cast<std::uint32_t>(table.size()); }

  // The shared copy buffer, made on first use.
  std::uint8_t* CopyBuffer() {
    if (!copy_buffer_) copy_buffer_ = std::make_unique<std::uint8_t[]>(kCopyBufferSize);
    return copy_buffer_.get();
  }

  // Makes LOD1 describe the open archive and nothing else, whenever path or kind changed: a
  // LOD at path is read (kept when LOD1 has just read it), any other kind empties LOD1, so
  // that it never hands out entries of an archive that is no longer the open one.
  void LodFollowsPath();
  // The close command: no archive is open and LOD1 is emptied. The table keeps its records
  // (the window still shows their count) until another archive replaces them.
  void Close();
  // An empty archive of kind just made at path becomes the open one, without records; LOD1
  // reads it anew even when it read a file of the same name before.
  void StartNew(std::filesystem::path new_path, ArchiveKind new_kind);

 private:
  std::unique_ptr<std::uint8_t[]> copy_buffer_;
};

}  // namespace formats
