/*
 * Turns one frame file into its DEF frame record in two stages. PrepareFrame parses the BMP and
 * edits the picture in place: first the shadow and border that fit the compression, then the
 * fixed-size crop, then the canvas check on the resulting size. EncodeFrameRecord runs that stage
 * and hands the picture to the encoder of the same compression. Every refusal from either stage
 * passes through Refusal, so it names the frame by label.
 */
#include "spritana/encode/frame_record.h"

#include "spritana/encode/blocks_encoder.h"
#include "spritana/encode/raw_encoder.h"
#include "spritana/encode/segments_encoder.h"
#include "spritana/frame/frame_crop.h"
#include "spritana/frame/frame_shadows.h"

namespace spritana {

namespace {

std::string Refusal(std::string_view label, const std::string& why) {
  return "Cannot encode frame " + std::string(label) + ": " + why;
}

}  // namespace

FramePictureResult PrepareFrame(std::span<const std::uint8_t> bmp, const FrameSettings& settings,
                                std::string_view label) {
  FramePictureResult read = ReadFramePicture(bmp);
  if (!read.picture) {
    read.error = Refusal(label, read.error);
    return read;
  }
  FramePicture& frame = *read.picture;
  switch (settings.compression) {
    case formats::DefCompression::kSegments:
      // The border is painted after the shadow and does not treat shadow pixels as figure pixels,
      // so the shadow gets no border of its own.
      if (settings.shadow) PaintCreatureShadow(frame);
      if (settings.light_border) PaintLightBorder(frame);
      break;
    case formats::DefCompression::kBlockCodes:
      // Compression 3 takes the object shadow only; light_border is not applied for it.
      if (settings.shadow) PaintObjectShadow(frame);
      break;
    case formats::DefCompression::kRaw:
      break;
    case formats::DefCompression::kRowCodes:
      return {std::nullopt, Refusal(label, "compression 2 has no encoder")};
  }
  // Compression 0 is never cropped. The canvas check below sees the cropped size, so a fixed size
  // can bring a larger picture within the canvas.
  if (settings.fixed_size && settings.compression != formats::DefCompression::kRaw) {
    const std::string why =
        CropFrame(frame, settings.fixed_size->width, settings.fixed_size->height);
    if (!why.empty()) return {std::nullopt, Refusal(label, why)};
  }
  if (frame.width > settings.canvas.width || frame.height > settings.canvas.height)
    return {std::nullopt, Refusal(label, "it is " + std::to_string(frame.width) + " x " +
                                             std::to_string(frame.height) +
                                             " pixels, larger than the sprite's canvas of " +
                                             std::to_string(settings.canvas.width) + " x " +
                                             std::to_string(settings.canvas.height))};
  // read now holds the edited picture, since frame refers into it.
  return read;
}

EncodedFrame EncodeFrameRecord(std::span<const std::uint8_t> bmp, const FrameSettings& settings,
                               std::string_view label) {
  const FramePictureResult prepared = PrepareFrame(bmp, settings, label);
  if (!prepared.picture) return EncodedFrame::Fail(prepared.error);
  EncodedFrame encoded;
  switch (settings.compression) {
    case formats::DefCompression::kSegments:
      encoded = EncodeSegmentsFrame(*prepared.picture, settings.first_width, settings.first_height);
      break;
    case formats::DefCompression::kBlockCodes:
      encoded = EncodeBlocksFrame(*prepared.picture);
      break;
    case formats::DefCompression::kRaw:
      encoded = EncodeRawFrame(*prepared.picture);
      break;
    // Compression 2 never reaches here, because PrepareFrame has already refused it.
    case formats::DefCompression::kRowCodes:
      break;
  }
  if (!encoded.ok()) encoded.error = Refusal(label, encoded.error);
  return encoded;
}

}  // namespace spritana
