// Writing a displayed terrain picture to a file the user edits in any paint program.
#pragma once

#include <string>

#include "cartivo/terrain_picture.h"

namespace cartivo {

// name with ".bmp" appended when its file part has no extension.
std::string WithBmpExtension(const std::string& name);

// Writes picture as a BMP file, whatever the extension of path says; the old file stays whole
// until the new one is complete. A name that is a symbolic link writes the file it leads to,
// keeping that file's permissions. Throws MapError with the reason when it cannot be written
// (a link that leads to no file among them).
void ExportPicture(const TerrainPicture& picture, const std::string& path);

}  // namespace cartivo
