/*
 * Writes a 32 by 32 frame as compression 0: a header whose full and stored sizes are both the
 * picture's size, followed by its 1024 indices with no table or codes.
 */
#include "spritana/encode/raw_encoder.h"

#include "formats/def/def_compression.h"
#include "formats/def/def_frame_header.h"

namespace spritana {

EncodedFrame EncodeRawFrame(const FramePicture& frame) {
  if (frame.width != kRawFrameSide || frame.height != kRawFrameSide)
    return EncodedFrame::Fail("it is " + std::to_string(frame.width) + " x " +
                              std::to_string(frame.height) +
                              " pixels; compression 0 holds only 32 x 32");
  formats::DefFrameHeader header;
  header.size = kRawFrameSide * kRawFrameSide;
  header.compression = static_cast<std::int32_t>(formats::DefCompression::kRaw);
  header.full_width = header.width = frame.width;
  header.full_height = header.height = frame.height;
  EncodedFrame out;
  out.record.resize(formats::kDefFrameHeaderSize);
  header.Serialize(out.record.data());
  // Rows go out top row first. pixels holds them bottom row first, so each row is taken through
  // TopRow.
  for (std::uint32_t m = 0; m < frame.height; ++m)
    out.record.insert(out.record.end(), frame.TopRow(m), frame.TopRow(m) + frame.width);
  return out;
}

}  // namespace spritana
