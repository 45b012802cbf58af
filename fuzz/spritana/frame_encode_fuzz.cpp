// Feeds arbitrary bytes to the sprite builder as a frame's BMP and encodes it. Input: one
// byte of settings (bits 0-1: compression 1, 3, 0, 1; bit 2: shadow; bit 3: light border;
// bit 4: fixed size; bit 5: a canvas one pixel narrower than the frame), the fixed width and
// height (one byte each), then the BMP. Whatever is encoded must decode back, with the
// archive side's decoder, to the prepared frame on its canvas.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/def/def_frame_decoder.h"
#include "spritana/encode/frame_record.h"

namespace {

constexpr formats::DefCompression kCompressions[] = {
    formats::DefCompression::kSegments, formats::DefCompression::kBlockCodes,
    formats::DefCompression::kRaw, formats::DefCompression::kSegments};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::uint8_t flags = data[0];
  const std::span<const std::uint8_t> bmp(data + 3, size - 3);
  const spritana::FramePictureResult read = spritana::ReadFramePicture(bmp);
  if (!read.picture) return 0;
  spritana::FrameSize canvas{read.picture->width, read.picture->height};
  std::optional<spritana::FrameSize> fixed;
  if (flags & 0x10) canvas = *(fixed = spritana::FrameSize{data[1], data[2]});
  if ((flags & 0x20) && canvas.width > 0) --canvas.width;
  // Keep the decoder's canvas small enough for many runs a second.
  if (std::uint64_t{canvas.width} * canvas.height > 1 << 20) return 0;
  const spritana::FrameSettings settings{.compression = kCompressions[flags & 3],
                                         .shadow = (flags & 4) != 0,
                                         .light_border = (flags & 8) != 0,
                                         .fixed_size = fixed,
                                         .first_width = static_cast<std::uint16_t>(canvas.width),
                                         .first_height = static_cast<std::uint16_t>(canvas.height),
                                         .canvas = canvas};
  const spritana::EncodedFrame encoded = spritana::EncodeFrameRecord(bmp, settings, "fuzz.bmp");
  if (!encoded.ok()) {
    if (!encoded.record.empty() || encoded.error.find("fuzz.bmp") == std::string::npos)
      __builtin_trap();
    return 0;
  }
  const spritana::FramePictureResult prepared = spritana::PrepareFrame(bmp, settings, "fuzz.bmp");
  if (!prepared.picture) __builtin_trap();
  const spritana::FramePicture& frame = *prepared.picture;
  formats::DefHeader header;
  header.width = canvas.width;
  header.height = canvas.height;
  common::Bytes decoded;
  if (!formats::DecodeDefFrame(encoded.record, header, 0, decoded).empty()) __builtin_trap();
  for (std::uint32_t y = 0; y < canvas.height; ++y)
    for (std::uint32_t x = 0; x < canvas.width; ++x) {
      const std::uint8_t want =
          y < frame.height && x < frame.width ? frame.TopRow(y)[x] : std::uint8_t{0};
      if (decoded[std::size_t{y} * canvas.width + x] != want) __builtin_trap();
    }
  return 0;
}
