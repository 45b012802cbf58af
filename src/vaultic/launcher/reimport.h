// Taking an entry back from an outside program: the record it was written from becomes a
// pending addition from the edited file, which the next "Make" writes into the archive.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/open_archive.h"

namespace vaultic {

// What a run keeps of the moment it started: which archive and record the file came from.
struct LaunchOrigin {
  std::filesystem::path archive_path;
  formats::ArchiveKind kind = formats::ArchiveKind::akNotOpened;
  std::uint32_t record = 0;
  std::string record_name;
  int type_code = 0;
};

enum class ReimportResult {
  kTaken,           // the record now waits for "Make" with the edited file
  kArchiveChanged,  // another archive is open, or the record is no longer the one edited
  kNotTakenBack,    // sound, video and AGG archives take no entry back from a program
};

// Whether archives of this kind take edited entries back at all.
bool TakesEntriesBack(formats::ArchiveKind kind);

// Makes the origin's record a pending addition (fsNewTemp) from file, when the open archive
// is still the one the run started on and the record still the one written. A LOD picture's
// record is renamed to the BMP's name, which "Make" converts back into a game picture.
// When the record already waits with the file of an earlier run on it, that file and its
// folder (made for that run alone) are removed: the newer edit replaces it.
ReimportResult Reimport(formats::OpenArchive& archive, const LaunchOrigin& origin,
                        const std::filesystem::path& file);

}  // namespace vaultic
