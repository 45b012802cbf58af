// Builds DEF sprites byte by byte for the sprite tests, written apart from the decoder so
// the two check each other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

using DefBytes = std::vector<std::uint8_t>;

struct DefFixtureFrame {
  std::string name;
  std::int32_t compression = 1;
  std::uint32_t width = 0;  // of the stored rectangle
  std::uint32_t height = 0;
  std::uint32_t left = 0;
  std::uint32_t top = 0;
  DefBytes data;  // everything after the 32-byte header
};

struct DefFixtureGroup {
  std::uint32_t id = 0;
  std::vector<std::size_t> frames;      // indices into DefFixture::frames
  std::size_t junk_before_offsets = 0;  // 0xFF bytes between the names and the offsets
};

struct DefFixture {
  std::uint32_t type = 0x42;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::optional<std::uint32_t> group_count;  // written instead of the number of groups
  DefBytes palette;                          // 768 bytes; empty: a pattern
  std::vector<DefFixtureGroup> groups;
  std::vector<DefFixtureFrame> frames;  // records, written after the groups in this order
};

DefBytes BuildDef(const DefFixture& def);
// Offset of frame record i in BuildDef(def).
std::uint32_t DefFrameOffset(const DefFixture& def, std::size_t i);

// Frame data of compression 1: an i32 offset per row, then the rows' segment bytes.
DefBytes SegmentData(const std::vector<DefBytes>& rows);
// Compression 2: a u16 offset per row, then the rows' code bytes.
DefBytes RowCodeData(const std::vector<DefBytes>& rows);
// Compression 3: a u16 offset per 32-pixel block of each row and one final entry holding the
// end of the data, then the blocks' code bytes.
DefBytes BlockCodeData(const std::vector<std::vector<DefBytes>>& rows);
// Compression 2 or 3 data whose table of entries u16 offsets points every row (or block) at
// the same codes, which follow the table: a few bytes that a careless decoder reads again
// for every row, over the whole width of the frame.
DefBytes SharedCodeData(std::size_t entries, const DefBytes& codes);

}  // namespace fixtures
