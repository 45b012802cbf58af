#include "formats/open_archive.h"

namespace formats {

void OpenArchive::LodFollowsPath() {
  if (kind == ArchiveKind::akLOD && !path.empty()) {
    if (LOD1.FileName == path) return;
    LOD1.Reset();
    LOD1.FileName = path;
    // A directory that cannot be read leaves the component empty: nothing can be extracted.
    if (!LOD1.ReadDirectory()) LOD1.Reset();
    return;
  }
  LOD1.Reset();
}

void OpenArchive::Close() {
  path.clear();
  kind = ArchiveKind::akClosed;
  rowMap = {};
  LOD1.Reset();
  stamp.reset();
}

void OpenArchive::StartNew(std::filesystem::path new_path, ArchiveKind new_kind) {
  path = std::move(new_path);
  kind = new_kind;
  table.clear();
  rowMap = {};
  LOD1.Reset();
  LodFollowsPath();
  // The whole of a new archive of any kind lies within the size of an empty LOD.
  stamp = TakeArchiveStamp(path, {{0, kLodDataStart}});
}

}  // namespace formats
