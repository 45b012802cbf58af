/*
 * Encodes a frame as compression 1. Only the rectangle from StoredRect is kept, and EncodeRow
 * appends the segments of each of its rows to one buffer. A table of 32-bit offsets, one per row
 * and counted from the table's start, leads to each row's segments. The record is the header, then
 * the table, then the segments.
 */
#include "spritana/encode/segments_encoder.h"

#include <algorithm>

#include "formats/def/def_compression.h"
#include "formats/def/def_frame_header.h"
#include "spritana/encode/frame_rect.h"

namespace spritana {

namespace {

// Indices below this are stored as runs, the others as literals.
constexpr std::uint8_t kFirstLiteralIndex = 8;
constexpr std::uint8_t kLiteralCode = 0xFF;
constexpr std::size_t kMaxRunPiece = 254;
constexpr std::size_t kMaxLiteralPiece = 255;

void EncodeRow(const std::uint8_t* row, std::size_t left, std::size_t right, std::size_t width,
               common::Bytes& out) {
  for (std::size_t x = left; x < right;) {
    if (row[x] < kFirstLiteralIndex) {
      const std::uint8_t c = row[x];
      std::size_t n = 0;
      while (x + n < right && row[x + n] == c) ++n;
      x += n;
      // Runs longer than 254 are split. For example, 600 pixels of index 0 give (0, 253), (0,
      // 253), (0, 91), that is 254 + 254 + 92.
      for (; n > kMaxRunPiece; n -= kMaxRunPiece) {
        out.push_back(c);
        out.push_back(static_cast<std::uint8_t>(kMaxRunPiece - 1));
      }
      out.push_back(c);
      out.push_back(static_cast<std::uint8_t>(n - 1));
    }
    // Literals follow the run under 0xFF and a length byte, at most 255 to a piece. For example,
    // 300 literals give FF FE with 255 indices, then FF 2C with 45.
    if (x < width && x < right && row[x] >= kFirstLiteralIndex) {
      std::size_t n = 0;
      while (x + n < right && row[x + n] >= kFirstLiteralIndex) ++n;
      while (n > 0) {
        const std::size_t piece = std::min(n, kMaxLiteralPiece);
        out.push_back(kLiteralCode);
        out.push_back(static_cast<std::uint8_t>(piece - 1));
        out.insert(out.end(), row + x, row + x + piece);
        x += piece;
        n -= piece;
      }
    }
  }
}

}  // namespace

EncodedFrame EncodeSegmentsFrame(const FramePicture& frame, std::uint16_t full_width,
                                 std::uint16_t full_height) {
  const FrameRect rect = StoredRect(frame);
  const std::size_t rows = rect.bottom - rect.top;
  common::Bytes table, segments;
  // 3 stored rows make a 12-byte table, so the first row's segments start at offset 12.
  const std::size_t table_size = 4 * rows;
  for (std::uint32_t m = rect.top; m < rect.bottom; ++m) {
    common::AppendU32(table, static_cast<std::uint32_t>(table_size + segments.size()));
    EncodeRow(frame.TopRow(m), rect.left, rect.right, frame.width, segments);
  }
  formats::DefFrameHeader header;
  header.size = static_cast<std::uint32_t>(table.size() + segments.size());
  header.compression = static_cast<std::int32_t>(formats::DefCompression::kSegments);
  header.full_width = full_width;
  header.full_height = full_height;
  header.width = rect.right - rect.left;
  header.height = static_cast<std::uint32_t>(rows);
  header.left = rect.left;
  header.top = rect.top;
  EncodedFrame out;
  out.record.resize(formats::kDefFrameHeaderSize);
  header.Serialize(out.record.data());
  out.record.insert(out.record.end(), table.begin(), table.end());
  out.record.insert(out.record.end(), segments.begin(), segments.end());
  return out;
}

}  // namespace spritana
