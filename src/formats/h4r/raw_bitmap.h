// Conversions between generation IV raw bitmaps and 24-bit BMP files, and the prefix of
// campaign files stored in H4R archives. Each writes its destination whole or not at all
// and says why when it writes nothing.
#pragma once

#include <filesystem>

#include "formats/bmp/picture_result.h"

namespace formats {

// A raw bitmap file (an unpacked H4R picture) into a bottom-up 24-bit BMP, resolution 800 x
// 600 pixels per metre. Refused: a file shorter than its header and pixels, or a picture of
// zero width or height.
PictureResult ConvertPCXtoBMP(const std::filesystem::path& source,
                              const std::filesystem::path& destination);

// A 24-bit uncompressed BMP into a raw bitmap {1, height, width, 3 x width x height} with
// the top row first. Any other BMP, and one of zero width or height, is refused rather than
// packed as a picture that cannot be read back.
PictureResult BitmapCompress(const std::filesystem::path& source,
                             const std::filesystem::path& destination);

// The campaign file with its 16-byte prefix {1, 1, 10000, length} in front.
PictureResult CampainCompress(const std::filesystem::path& source,
                              const std::filesystem::path& destination);

}  // namespace formats
