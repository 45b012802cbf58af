/*
 * Writes a displayed terrain picture as a BMP file, adding ".bmp" to a name that has no extension.
 */
#include "cartivo/picture_export.h"

#include <filesystem>

#include "cartivo/map_error.h"
#include "common/file_io.h"

namespace cartivo {

std::string WithBmpExtension(const std::string& name) {
  // "map.png" stays as it is, and "map" becomes "map.bmp".
  if (std::filesystem::path(name).has_extension()) return name;
  return name + ".bmp";
}

void ExportPicture(const TerrainPicture& picture, const std::string& path) {
  std::string error;
  if (!common::WriteUsersFileAtomic(path, BmpFileBytes(picture), &error)) throw MapError(error);
}

}  // namespace cartivo
