/*
 * Encodes a frame as compression 3. Every row from the first to the last with a visible pixel is
 * cut into 32-pixel blocks, and EncodeBlock appends each block's codes to one buffer.
 * EncodeBlocksFrame builds a table of 16-bit offsets, counted from the table's start, holding the
 * start of every block and the end of the last one. It then writes the header, the table and the
 * codes, in that order, into one record.
 */
#include "spritana/encode/blocks_encoder.h"

#include "formats/def/def_compression.h"
#include "formats/def/def_frame_header.h"
#include "spritana/encode/frame_rect.h"

namespace spritana {

namespace {

constexpr std::uint32_t kBlockWidth = 32;
constexpr unsigned kLiteralClass = 7;
// The largest table and code size whose offsets and size fit the 16-bit fields.
constexpr std::size_t kMaxDataSize = 0xFFFF;

// One block of 32 pixels as codes of a class (top 3 bits) and a length (low 5 bits): runs
// of index 0 to 6, literals of 7 and above. No code crosses the block's end.
void EncodeBlock(const std::uint8_t* block, common::Bytes& out) {
  // Example: 10 pixels of index 0 followed by 22 of index 9 give 0x09, then 0xF5 followed by the
  // 22 indices. n never passes 32, so n - 1 always fits the 5 bits.
  for (std::size_t x = 0; x < kBlockWidth;) {
    const std::uint8_t first = block[x];
    std::size_t n = 1;
    if (first >= kLiteralClass) {
      while (x + n < kBlockWidth && block[x + n] >= kLiteralClass) ++n;
      out.push_back(static_cast<std::uint8_t>((kLiteralClass << 5) | (n - 1)));
      out.insert(out.end(), block + x, block + x + n);
    } else {
      while (x + n < kBlockWidth && block[x + n] == first) ++n;
      out.push_back(static_cast<std::uint8_t>((first << 5) | (n - 1)));
    }
    x += n;
  }
}

}  // namespace

EncodedFrame EncodeBlocksFrame(const FramePicture& frame) {
  if (frame.width % kBlockWidth != 0)
    return EncodedFrame::Fail("its width of " + std::to_string(frame.width) +
                              " pixels is not a multiple of 32, which compression 3 needs");
  const FrameRect rect = StoredRect(frame);
  const std::size_t blocks = std::size_t{rect.bottom - rect.top} * (frame.width / kBlockWidth);
  // One entry per block plus the closing one. A frame 64 pixels wide with 10 stored rows has 20
  // blocks and a 42-byte table, so the first block starts at offset 42.
  const std::size_t table_size = 2 * (blocks + 1);
  common::Bytes codes;
  common::Bytes table;
  common::AppendU16(table, static_cast<std::uint16_t>(table_size));
  for (std::uint32_t m = rect.top; m < rect.bottom; ++m) {
    const std::uint8_t* row = frame.TopRow(m);
    for (std::uint32_t x = 0; x < frame.width; x += kBlockWidth) {
      EncodeBlock(row + x, codes);
      // Checked after every block, so no offset that is written exceeds 0xFFFF. A table too large
      // on its own fails at the first block, before any record is built.
      if (table_size + codes.size() > kMaxDataSize)
        return EncodedFrame::Fail(
            "its blocks need more than 65535 bytes, beyond the 16-bit "
            "offsets of compression 3");
      common::AppendU16(table, static_cast<std::uint16_t>(table_size + codes.size()));
    }
  }
  formats::DefFrameHeader header;
  header.size = static_cast<std::uint32_t>(table_size + codes.size());
  header.compression = static_cast<std::int32_t>(formats::DefCompression::kBlockCodes);
  header.full_width = header.width = frame.width;
  header.full_height = frame.height;
  header.height = rect.bottom - rect.top;
  header.left = 0;
  header.top = rect.top;
  EncodedFrame out;
  out.record.resize(formats::kDefFrameHeaderSize);
  header.Serialize(out.record.data());
  out.record.insert(out.record.end(), table.begin(), table.end());
  out.record.insert(out.record.end(), codes.begin(), codes.end());
  return out;
}

}  // namespace spritana
