// What a tile or sprite conversion reports: the picture of the chosen item and the number of
// items in the entry, which the quick viewer's scroll bar takes as its maximum.
#pragma once

#include <cstdint>

#include "formats/bmp/picture_result.h"

namespace formats {

struct ItemPicture {
  PictureBytes picture;
  std::uint32_t count = 0;  // 0 when the entry's header could not be read
};

struct ItemPictureResult {
  PictureResult result;
  std::uint32_t count = 0;
};

}  // namespace formats
