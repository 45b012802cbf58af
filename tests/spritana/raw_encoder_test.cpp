/*
 * Reads a 32×32 frame file and encodes it uncompressed, then checks the record. It expects
 * compression 0, no offset, a full size equal to the picture, 1024 pixel bytes after a 32-byte
 * header, and pixels that decode back to the indices written.
 */
#include "spritana/encode/raw_encoder.h"

#include <gtest/gtest.h>

#include "formats/def/def_frame_header.h"
#include "frame_fixture.h"

namespace {

using common::Bytes;

TEST(RawEncoderTest, StoresThe1024PixelsTopRowFirst) {
  const Bytes indices = spritana_fixtures::Figure(32, 32, 3);
  const spritana::FramePictureResult read =
      spritana::ReadFramePicture(spritana_fixtures::FrameBmp(32, 32, indices));
  ASSERT_TRUE(read.picture) << read.error;
  const spritana::EncodedFrame encoded = spritana::EncodeRawFrame(*read.picture);
  ASSERT_TRUE(encoded.ok()) << encoded.error;
  const auto h = formats::DefFrameHeader::Parse(encoded.record.data());
  EXPECT_EQ(h.size, 1024u);
  EXPECT_EQ(h.compression, 0);
  EXPECT_EQ(h.width, 32u);
  EXPECT_EQ(h.height, 32u);
  EXPECT_EQ(h.full_width, 32u);
  EXPECT_EQ(h.full_height, 32u);
  EXPECT_EQ(h.left, 0u);
  EXPECT_EQ(h.top, 0u);
  EXPECT_EQ(encoded.record.size(), 32u + 1024u);
  EXPECT_EQ(spritana_fixtures::DecodeRecord(encoded.record, 32, 32), indices);
}

}  // namespace
