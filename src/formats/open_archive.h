// The one open archive of the archive editor: its path, kind and directory, the row map of
// the entry list, the copy buffer, and the LOD component that reads LOD entries. The main
// window owns one and hands it to every archive operation.
#pragma once

#include <filesystem>
#include <memory>

#include "formats/file_table.h"
#include "formats/lod/Lod.h"

namespace formats {

struct OpenArchive {
  // Empty while no archive is open.
  std::filesystem::path path;
  ArchiveKind kind = ArchiveKind::akNotOpened;
  FileTable table;
  RowMap rowMap;
  TLOD LOD1;

  std::uint32_t FileCount() const { return static_cast<std::uint32_t>(table.size()); }

  // The shared copy buffer, made on first use.
  std::uint8_t* CopyBuffer() {
    if (!copy_buffer_) copy_buffer_ = std::make_unique<std::uint8_t[]>(kCopyBufferSize);
    return copy_buffer_.get();
  }

 private:
  std::unique_ptr<std::uint8_t[]> copy_buffer_;
};

}  // namespace formats
