// Reading only the top-left corner of a BMP file: the rows of an uncompressed one lie at fixed
// places in the file, so a corner needs only its own rows, where Qt's reader decodes the whole
// picture first (a 4200 x 4200 picture is more than the import allows itself to hold); the
// codes of a run-length one are walked through, keeping only the corner.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

namespace cartivo {

// The top-left part of at most max_side x max_side pixels of the BMP file at path, with the
// alpha that Qt's reader gives the same file: an alpha mask in a header of 108 bytes or more
// makes 16-bit rows with colour masks and all 32-bit rows ARGB32; other pictures are RGB32
// (their fourth bytes are ignored). Nothing when the file is no BMP or one whose layout this
// reader does not know: those are decoded whole. A file whose pixel offset lies inside its
// headers and colours is left to the whole-picture reader too, which takes the rows from the
// end of the colours, when they all lie whole in the file and it has at most whole_pixels
// pixels (that reader's limit). A damaged file that cannot be read so (rows that do not fit in
// the file, the last one lacking at most its padding, or one larger than that limit) is
// refused with a PictureError that says what is wrong. Throws PictureError also when a row
// cannot be read.
//
// Run-length files (8-bit BI_RLE8, 4-bit BI_RLE4) are decoded here, their codes taken from the
// pixel offset or the end of the colours, whichever is later: a pixel the codes pass over is
// palette index 0, and codes that the end of the file cuts short before their end of bitmap
// (or before they pass the last row) are refused as damaged. One of more than whole_pixels
// pixels gives nothing, so that the whole-picture reader refuses it by its size as it refuses
// every picture it would have to decode whole.
std::optional<QImage> ReadBmpCorner(const std::string& path, int max_side,
                                    std::int64_t whole_pixels);

}  // namespace cartivo
