// Reading only the top-left corner of a PNG file, row by row: the image readers of Qt decode a
// PNG whole before they cut a part of it, which for a large picture is a large allocation.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

namespace cartivo {

// The top-left part of at most max_side x max_side pixels of the PNG file that starts at offset
// in the file at path, as an ARGB32 picture; only that part and one row are ever held. Nothing
// when the file is no PNG or an interlaced one (whose rows come only once the whole picture is
// read), and for a file that cannot be opened (Qt's reader then says why). Throws PictureError
// with the decoder's message for a damaged PNG.
std::optional<QImage> ReadPngCorner(const std::string& path, int max_side, std::uint64_t offset);

}  // namespace cartivo
