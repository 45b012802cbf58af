// "Make" for LOD archives: new entries are appended after the data and the fixed directory at
// offset 92 is rewritten, the count last.
#pragma once

#include <optional>
#include <string>

#include "formats/archive_view.h"
#include "formats/open_archive.h"
#include "formats/rebuild.h"

namespace formats {

// Converts every pending picture (".BMP" or ".PCX" source) to the game's picture and packs
// every pending file before the first byte is written: a source that cannot be read,
// converted or packed refuses the whole rebuild, naming the file, and nothing changes. So
// does an entry that runs past the end of the archive file (except a packed one whose stream
// ends inside the file with the entry's size, as extraction reads it: it keeps the bytes its
// stream uses, and their count becomes its packed size), an archive that changed on disk
// since it was opened, and one that cannot be opened for writing; all of these are checked
// before the first converted picture is placed. Then the converted pictures are written into
// the game folder, the entries appended after the last byte an entry uses, the directory and
// the count written, what lies beyond the new data cut off, and the archive reopened. Until
// then the prepared bytes wait in our own temporary folder, so a "Make" that dies part-way
// leaves no work file among the game's. A failure while appending cuts the archive back to
// its old length, and every write failure ends with the system's reason; the table keeps its
// pending records whenever "Make" did not end.
MakeResult MakeLod(OpenArchive& archive, ArchiveView& view, const MakeOptions& options);

// Whether a file added to a LOD archive is a picture source (".BMP" or ".PCX", any case),
// which "Make" converts to the game's picture.
bool IsLodPictureSource(const std::filesystem::path& source);

// The name under which a pending LOD record is written: a picture source (".BMP" or ".PCX")
// becomes its base name, in the single-byte code page and in capitals, with "PCX"; anything
// else keeps the record's name. Nothing when the file name has characters the code page lacks.
std::optional<std::string> LodPendingName(const FileRecord& record);

}  // namespace formats
