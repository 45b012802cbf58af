#include "vaultic/launcher/reimport.h"

#include "common/work_files.h"
#include "formats/extraction.h"

namespace vaultic {

using formats::ArchiveKind;

bool TakesEntriesBack(ArchiveKind kind) {
  return kind == ArchiveKind::akH4R || kind == ArchiveKind::akLOD;
}

ReimportResult Reimport(formats::OpenArchive& archive, const LaunchOrigin& origin,
                        const std::filesystem::path& file) {
  if (!TakesEntriesBack(origin.kind)) return ReimportResult::kNotTakenBack;
  if (archive.kind != origin.kind || archive.path != origin.archive_path ||
      origin.record >= archive.table.size())
    return ReimportResult::kArchiveChanged;
  formats::FileRecord& r = archive.table[origin.record];
  const bool picture =
      origin.kind == ArchiveKind::akLOD && origin.type_code == formats::kTypePicture;
  std::string name = origin.record_name;
  if (picture) {
    name = formats::ReplaceTail(name, 4, ".BMP");
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // A record deleted meanwhile carries "Deleted" as its name and fails this test too; a
  // picture already taken back once carries its BMP name.
  const bool same = r.name == origin.record_name ||
                    (picture && r.name == name && r.state == formats::FileState::fsNewTemp);
  if (!same) return ReimportResult::kArchiveChanged;
  // An earlier edit of this entry, taken back and not yet written, gives way to this one. Its
  // file is one of ours (only a run's take-back makes a record fsNewTemp) and its program has
  // ended; a file the user dropped stays.
  if (r.state == formats::FileState::fsNewTemp && !r.second_name.empty() &&
      std::filesystem::path(r.second_name) != file)
    common::RemoveWorkFile(r.second_name);
  r.name = name;
  r.state = formats::FileState::fsNewTemp;
  r.second_name = file.string();
  return ReimportResult::kTaken;
}

}  // namespace vaultic
