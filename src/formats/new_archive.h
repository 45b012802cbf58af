// Empty archives of the four kinds the editor writes (H4R, LOD, VID, SND), ready for files
// to be added and written with "Make". AGG archives are only ever read, so none is made.
#pragma once

#include <filesystem>
#include <string>

#include "common/bytes.h"
#include "formats/file_table.h"

namespace formats {

// Whether kind is one of the four that can be created.
bool IsCreatableKind(ArchiveKind kind);

// ".h4r", ".lod", ".vid" or ".snd"; empty for any other kind.
std::string NewArchiveExtension(ArchiveKind kind);

// The path a new archive of kind gets from the name the user chose: the chosen name when its
// last four characters, in lower case, are the kind's extension, else the name with the
// extension appended. The kind is what the user picked in the dialog, not what was typed.
std::filesystem::path NewArchivePath(const std::filesystem::path& chosen, ArchiveKind kind);

// The bytes of an empty archive of kind: H4R the magic, the directory offset 8 and the count
// 0; LOD the header with type 200 and count 0, 80 zero bytes and 10000 empty entries; VID and
// SND nothing at all.
common::Bytes EmptyArchiveBytes(ArchiveKind kind);

// Writes an empty archive of kind to path: beside it first, then renamed into place, so an
// existing file there is either replaced whole or left as it was. A path that is a symbolic
// link writes the file it leads to, keeping its permissions. False when kind cannot be
// created or the file cannot be written (a link that leads to no file among them); *error
// (when given) then says why.
bool CreateEmptyArchive(const std::filesystem::path& path, ArchiveKind kind,
                        std::string* error = nullptr);

}  // namespace formats
