// One frame of a sprite list from its BMP to its DEF frame record: the shadows, border and
// crop the builder's settings ask for, then the encoder of the chosen compression. Everything
// happens in memory; the frame's file is only read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/def/def_compression.h"
#include "spritana/encode/encoded_frame.h"
#include "spritana/frame/frame_picture.h"

namespace spritana {

struct FrameSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct FrameSettings {
  formats::DefCompression compression;  // kSegments, kBlockCodes or kRaw
  bool shadow;                          // "Generate Shadow "
  bool light_border;                    // "Create Light border" and this frame's line checked
  std::optional<FrameSize> fixed_size;  // "Fixed Size:"
  // The first frame's size, which compression 1 writes as every frame's full size.
  std::uint16_t first_width;
  std::uint16_t first_height;
  FrameSize canvas;  // the sprite's canvas; a larger frame is refused
};

// The frame as it will be encoded: read, shadowed, bordered and cropped as settings say.
// Compression 0 frames are taken as they are. Errors name the frame by label.
FramePictureResult PrepareFrame(std::span<const std::uint8_t> bmp, const FrameSettings& settings,
                                std::string_view label);

// The frame record of the BMP, or why the frame cannot be stored (naming it by label).
EncodedFrame EncodeFrameRecord(std::span<const std::uint8_t> bmp, const FrameSettings& settings,
                               std::string_view label);

}  // namespace spritana
