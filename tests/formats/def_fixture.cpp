/*
 * Builds DEF files and the compressed frame data inside them for tests, all little-endian.
 * BuildDef lays out the 16-byte header, 768 palette bytes, each group's block and then each
 * frame's 32-byte header and data. DefFrameOffset recomputes where a frame lands so group blocks
 * can point at it. The data builders share WithTable, which prefixes pieces with a table of
 * offsets counted from the start of the output.
 */
#include "def_fixture.h"

#include <algorithm>

namespace fixtures {

namespace {

void Put32(DefBytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(DefBytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Each group takes a 16-byte header plus 13 name bytes and 4 offset bytes per listed frame, plus
// its junk bytes.
std::size_t GroupBytes(const DefFixture& def) {
  std::size_t n = 0;
  for (const auto& g : def.groups) n += 16 + 17 * g.frames.size() + g.junk_before_offsets;
  return n;
}

// With entry_size 4 and pieces of 3 and 5 bytes, the table is 8 bytes, so the offsets written are
// 8 and 11. With end_entry set, a third offset of 16 marks the end.
template <typename Table>
DefBytes WithTable(const std::vector<DefBytes>& pieces, std::size_t entry_size, Table put,
                   bool end_entry) {
  const std::size_t table = entry_size * (pieces.size() + (end_entry ? 1 : 0));
  DefBytes out;
  std::size_t at = table;
  for (const auto& p : pieces) {
    // Offsets are narrowed to 32 bits, and Put16 keeps only the low 16 bits.
    put(out, static_cast<std::uint32_t>(at));
    at += p.size();
  }
  if (end_entry) put(out, static_cast<std::uint32_t>(at));
  for (const auto& p : pieces) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

std::uint32_t DefFrameOffset(const DefFixture& def, std::size_t i) {
  // 784 is the 16-byte header plus the 768-byte palette; each earlier frame adds its 32-byte
  // header and its data.
  std::size_t at = 784 + GroupBytes(def);
  for (std::size_t k = 0; k < i; ++k) at += 32 + def.frames[k].data.size();
  return static_cast<std::uint32_t>(at);
}

DefBytes BuildDef(const DefFixture& def) {
  DefBytes out;
  Put32(out, def.type);
  Put32(out, def.width);
  Put32(out, def.height);
  // group_count can be set to a count that differs from the groups actually written.
  Put32(out, def.group_count.value_or(static_cast<std::uint32_t>(def.groups.size())));
  if (def.palette.empty()) {
    for (int i = 0; i < 768; ++i) out.push_back(static_cast<std::uint8_t>(i * 7 + 3));
  } else {
    out.insert(out.end(), def.palette.begin(), def.palette.end());
    // Resizing to 784 pads a short palette with zeros or cuts a long one to 768 bytes after the
    // header.
    out.resize(784, 0);
  }
  for (const auto& g : def.groups) {
    Put32(out, g.id);
    Put32(out, static_cast<std::uint32_t>(g.frames.size()));
    Put32(out, 0);
    Put32(out, 0);
    for (std::size_t f : g.frames) {
      const std::string& name = def.frames[f].name;
      // Names are written as 13 bytes, zero-padded or cut short.
      for (std::size_t c = 0; c < 13; ++c)
        out.push_back(c < name.size() ? static_cast<std::uint8_t>(name[c]) : 0);
    }
    // The junk sits between the names and the offsets; GroupBytes counts it, so frame offsets
    // still come out right.
    out.insert(out.end(), g.junk_before_offsets, 0xFF);
    for (std::size_t f : g.frames) Put32(out, DefFrameOffset(def, f));
  }
  for (const auto& f : def.frames) {
    Put32(out, static_cast<std::uint32_t>(f.data.size()));
    Put32(out, static_cast<std::uint32_t>(f.compression));
    Put32(out, def.width);
    Put32(out, def.height);
    Put32(out, f.width);
    Put32(out, f.height);
    Put32(out, f.left);
    Put32(out, f.top);
    out.insert(out.end(), f.data.begin(), f.data.end());
  }
  return out;
}

DefBytes SegmentData(const std::vector<DefBytes>& rows) {
  return WithTable(rows, 4, Put32, false);
}

DefBytes RowCodeData(const std::vector<DefBytes>& rows) {
  return WithTable(rows, 2, Put16, false);
}

DefBytes BlockCodeData(const std::vector<std::vector<DefBytes>>& rows) {
  std::vector<DefBytes> blocks;
  for (const auto& row : rows) blocks.insert(blocks.end(), row.begin(), row.end());
  return WithTable(blocks, 2, Put16, true);
}

DefBytes SharedCodeData(std::size_t entries, const DefBytes& codes) {
  DefBytes out;
  // Every table entry holds the same offset, just past the table, so all rows decode from one
  // shared code stream.
  for (std::size_t i = 0; i < entries; ++i) Put16(out, static_cast<std::uint32_t>(2 * entries));
  out.insert(out.end(), codes.begin(), codes.end());
  return out;
}

}  // namespace fixtures
