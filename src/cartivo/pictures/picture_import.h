// Reading a picture file into a level picture, and the filters the user may apply to it before
// its pixels are snapped to the terrain colours.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "cartivo/terrain_picture.h"
#include "qz/base/bitmap.h"

namespace cartivo {

// A map has at most 900 x 900 Tiles; more of a picture can never be shown or saved.
inline constexpr int kMaxPictureSide = 900;

// The picture dialogs' filters, in the file dialogs' "description|patterns|..." form.
inline constexpr const char* kOpenPictureFilter =
    "All (*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
    "Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|All files|*.*";
inline constexpr const char* kSavePictureFilter = "Bitmaps (*.bmp)|*.bmp|All files|*.*";

class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The top-left part of at most 900 x 900 pixels of the picture in path (any kind Qt's image
// readers know: BMP, PNG, JPEG, ICO, ...), drawn over background so that transparent parts
// show it. PNG pictures (also those inside icon files), JPEG and BMP pictures are cut while
// they are read; other kinds (interlaced PNG, bitmaps of icon files) are decoded whole, and one
// that would need more than 64 MB so (16777216 pixels) is refused with a message that gives its
// size and the largest that can be read, as is a run-length BMP of more pixels. Throws
// PictureError with the reader's message for a file it cannot read (metafiles among them).
qz::Bitmap ReadLevelPicture(const std::string& path, Pixel background);

enum class PictureFilter { None, Pixelize, ScaleX2 };

// Pixelize: each 2 x 2 block of pixels takes one averaged colour (the picture is halved with
// blending, then doubled). Scale x2: twice as wide and high, each pixel a 2 x 2 block. Throws
// PictureError "Internal error 0" when the halving gives no picture (the picture unchanged),
// "Internal error 1" when the doubling gives none (the picture is then empty).
void ApplyPictureFilter(qz::Bitmap& picture, PictureFilter filter);

// The whole import of the picture in path into level: read it (a failure leaves level as it
// was and asks nothing), make it the level picture, apply the filter that ask_filter gives, and
// snap every pixel to colours. A filter's failure propagates with level as ApplyPictureFilter
// leaves it.
void ImportLevelPicture(qz::Bitmap& level, const std::string& path, Pixel background,
                        const TerrainColours& colours,
                        const std::function<PictureFilter()>& ask_filter);

}  // namespace cartivo
