/*
 * Writes little-endian H4R archives, raw bitmaps, BMPs and DF2 frame records from plain field
 * values, using small helpers that append 16- and 32-bit words and length-prefixed strings.
 * BuildH4r writes the 8-byte header with a zero placeholder for the directory offset, appends each
 * entry's stored bytes while noting where each begins, then patches the offset and appends the
 * count and one directory record per entry. Optional overrides in the options or an entry replace
 * the computed values, so tests can build archives whose directory disagrees with the data.
 */
#include "h4r_fixture.h"

#include "gzip_fixture.h"

namespace fixtures {

namespace {

// Keeps only the low 16 bits, low byte first, so 70000 is written as 4464; it takes a 32-bit value
// so callers can pass sizes after a single cast.
void U16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void U32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 16-bit length and then the characters, with no terminator; a string longer than 65535 bytes
// gets a length cut to its low 16 bits.
void Text(std::vector<std::uint8_t>& out, const std::string& s) {
  U16(out, static_cast<std::uint32_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Overwrites four bytes already present, so out must hold at least at + 4 bytes.
void SetU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

H4rFixtureEntry PackedEntry(const std::string& name, const std::vector<std::uint8_t>& data) {
  H4rFixtureEntry e;
  e.name = name;
  e.stored = GzipMember(data);
  e.unpacked = static_cast<std::uint32_t>(data.size());
  return e;
}

H4rFixtureEntry StoredEntry(const std::string& name, const std::vector<std::uint8_t>& data) {
  H4rFixtureEntry e;
  e.name = name;
  e.stored = data;
  e.unpacked = static_cast<std::uint32_t>(data.size());
  return e;
}

std::vector<std::uint8_t> BuildH4r(const std::vector<H4rFixtureEntry>& entries,
                                   const H4rFixtureOptions& options) {
  // The last four bytes are a placeholder that SetU32 patches once the size of the entry data is
  // known.
  std::vector<std::uint8_t> out = {'H', '4', 'R', 5, 0, 0, 0, 0};
  std::vector<std::uint32_t> offsets;
  for (const auto& e : entries) {
    // Offsets are absolute file positions, so the first entry always starts at 8.
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    out.insert(out.end(), e.stored.begin(), e.stored.end());
  }
  // By default the directory starts right after the last entry's bytes, which is exactly where the
  // count is written next.
  SetU32(out, 4, options.directory_offset.value_or(static_cast<std::uint32_t>(out.size())));
  U32(out, options.count.value_or(static_cast<std::uint32_t>(entries.size())));
  // Each record is offset, stored length, unpacked length, a zero word, three length-prefixed
  // strings and the word 3; for "sound.a.h4d" with "None" and an empty second string that is 16 +
  // 13 + 6 + 2 + 4 = 41 bytes.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    U32(out, e.offset.value_or(offsets[i]));
    U32(out, e.stored_length.value_or(static_cast<std::uint32_t>(e.stored.size())));
    U32(out, e.unpacked);
    U32(out, 0);
    Text(out, e.name);
    Text(out, e.first_string);
    Text(out, e.second_string);
    U32(out, 3);
  }
  return out;
}

std::vector<std::uint8_t> RawBitmap(std::uint32_t width, std::uint32_t height,
                                    const std::vector<std::uint8_t>& pixels,
                                    std::optional<std::uint32_t> size) {
  std::vector<std::uint8_t> out;
  U32(out, 1);
  U32(out, height);
  U32(out, width);
  // The size defaults to three bytes a pixel, 18 for 3 x 2; passing another size lets a test
  // declare a length that the pixel bytes do not match.
  U32(out, size.value_or(3 * width * height));
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

std::vector<std::uint8_t> Bmp(std::uint32_t width, std::uint32_t height, unsigned bits,
                              const std::vector<std::uint8_t>& top_rows) {
  // For width 3 at 24 bits a row is 9 bytes and the stride rounds it up to 12; 54 is the 14-byte
  // file header plus the 40-byte info header.
  const std::uint32_t row = width * bits / 8;
  const std::uint32_t stride = (row + 3) / 4 * 4;
  const std::uint32_t palette = bits == 8 ? 1024 : 0;
  const std::uint32_t offset = 54 + palette;
  std::vector<std::uint8_t> out = {'B', 'M'};
  U32(out, offset + stride * height);
  U32(out, 0);
  U32(out, offset);
  U32(out, 40);
  U32(out, width);
  U32(out, height);
  U16(out, 1);
  U16(out, bits);
  U32(out, 0);
  U32(out, stride * height);
  U32(out, 0);
  U32(out, 0);
  U32(out, 0);
  U32(out, 0);
  // Grey palette: entry i is (i, i, i, 0), 256 entries filling the 1024 bytes.
  for (std::uint32_t i = 0; i < palette / 4; ++i) {
    for (int c = 0; c < 3; ++c) out.push_back(static_cast<std::uint8_t>(i));
    out.push_back(0);
  }
  // Rows go out last first because the BMP is bottom-up; top_rows must hold height x row bytes,
  // and each row gets zero padding up to the stride.
  for (std::uint32_t k = height; k-- > 0;) {
    out.insert(out.end(), top_rows.begin() + k * row, top_rows.begin() + (k + 1) * row);
    out.resize(out.size() + (stride - row), 0);
  }
  return out;
}

std::vector<std::uint8_t> Df2Record(const Df2FixtureRecord& r) {
  std::vector<std::uint8_t> out;
  // The colour count is the palette byte length divided by 3.
  U16(out, static_cast<std::uint32_t>(r.palette.size() / 3));
  U16(out, r.flag);
  out.insert(out.end(), r.palette.begin(), r.palette.end());
  Text(out, r.name);
  out.push_back(r.kind);
  U32(out, r.left);
  U32(out, r.top);
  U32(out, r.width);
  U32(out, r.height);
  // Each row entry takes 8 bytes: two 16-bit x bounds and a 32-bit offset.
  for (const auto& row : r.rows) {
    U16(out, row.x_start);
    U16(out, row.x_end);
    U32(out, row.offset);
  }
  out.insert(out.end(), r.pixels.begin(), r.pixels.end());
  out.insert(out.end(), r.tail.begin(), r.tail.end());
  return out;
}

std::vector<std::uint8_t> StoredTableAndRawBitmapH4r(const std::vector<std::uint8_t>& text) {
  return BuildH4r({StoredEntry("strings.names.h4d", text),
                   StoredEntry("bitmap_raw.flag.h4d", RawBitmap(2, 1, {1, 2, 3, 4, 5, 6}))});
}

}  // namespace fixtures
