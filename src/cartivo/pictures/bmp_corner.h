// Reading only the top-left corner of an uncompressed BMP file: its rows lie at fixed places in
// the file, so a corner needs only its own rows, where Qt's reader decodes the whole picture
// first (a 4200 x 4200 picture is more than the import allows itself to hold).
#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace cartivo {

// The top-left part of at most max_side x max_side pixels of the BMP file at path, with the
// alpha that Qt's reader gives the same file: an alpha mask in a header of 108 bytes or more
// makes 16-bit rows with colour masks and all 32-bit rows ARGB32; other pictures are RGB32
// (their fourth bytes are ignored). Nothing when the file is no BMP or one whose rows are not
// addressable (run-length compressed, or a layout this reader does not know): those are
// decoded whole. Throws PictureError when the rows it needs are not in the file.
std::optional<QImage> ReadBmpCorner(const std::string& path, int max_side);

}  // namespace cartivo
