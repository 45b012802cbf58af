/*
 * Sends "Make" to the LOD, SND/VID or H4R builder according to the open archive's kind.
 */
#include "formats/rebuild.h"

#include "formats/h4r/h4r_make.h"
#include "formats/lod/lod_make.h"
#include "formats/snd_vid/snd_vid_make.h"

namespace formats {

MakeResult ToolButton2Click(OpenArchive& archive, ArchiveView& view, const MakeOptions& options) {
  // Checked before the kind, so an empty table of any kind reports kNoFiles and writes nothing.
  if (archive.FileCount() == 0) return {MakeStatus::kNoFiles, kMakeNoFiles};
  switch (archive.kind) {
    case ArchiveKind::akLOD:
      return MakeLod(archive, view, options);
    case ArchiveKind::akSND:
    case ArchiveKind::akVID:
      return MakeSndVid(archive, view, options);
    case ArchiveKind::akH4R:
      return MakeH4r(archive, view, options);
    // These kinds are only read, so they report kNotWritten with no message.
    case ArchiveKind::akAggHMMI:
    case ArchiveKind::akAggHMMII:
      return {MakeStatus::kNotWritten, {}};
    default:
      return MakeFailed("This kind of archive is not rebuilt.");
  }
}

}  // namespace formats
