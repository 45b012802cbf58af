// Builds H4R archives, raw bitmaps and 24-bit BMPs byte by byte for the tests, apart from
// the readers and writers so the two check each other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

struct H4rFixtureEntry {
  std::string name;
  std::vector<std::uint8_t> stored;  // the bytes as they lie in the archive
  std::uint32_t unpacked = 0;        // the third field
  std::string first_string = "None";
  std::string second_string;            // written in full even after a non-empty first string
  std::optional<std::uint32_t> offset;  // instead of where the bytes are written
  std::optional<std::uint32_t> stored_length;  // instead of the bytes' length
};

// A gzip member of data (zlib's own writer) with its unpacked length.
H4rFixtureEntry PackedEntry(const std::string& name, const std::vector<std::uint8_t>& data);
// The bytes stored as they are.
H4rFixtureEntry StoredEntry(const std::string& name, const std::vector<std::uint8_t>& data);

struct H4rFixtureOptions {
  std::optional<std::uint32_t> count;             // instead of the number of entries
  std::optional<std::uint32_t> directory_offset;  // instead of where the directory lies
};

// "H4R" 5, the directory offset, every entry's bytes in order, then the directory.
std::vector<std::uint8_t> BuildH4r(const std::vector<H4rFixtureEntry>& entries,
                                   const H4rFixtureOptions& options = {});

// An archive keeping two entries unpacked: the table "strings.names.h4d" holding text and the
// 2 x 1 raw bitmap "bitmap_raw.flag.h4d" of the pixel bytes 1 to 6.
std::vector<std::uint8_t> StoredTableAndRawBitmapH4r(const std::vector<std::uint8_t>& text);

// A raw bitmap {kind, height, width, size} with the given pixel bytes after it.
std::vector<std::uint8_t> RawBitmap(std::uint32_t width, std::uint32_t height,
                                    const std::vector<std::uint8_t>& pixels,
                                    std::optional<std::uint32_t> size = {});
// A bottom-up BMP of bits 24 (rows given top first, 3 x width bytes each) or 8 (one byte a
// pixel, grey palette).
std::vector<std::uint8_t> Bmp(std::uint32_t width, std::uint32_t height, unsigned bits,
                              const std::vector<std::uint8_t>& top_rows);

// One DF2 frame record, written field by field.
struct Df2FixtureRecord {
  std::vector<std::uint8_t> palette;  // 3 bytes a colour
  std::uint16_t flag = 0;
  std::string name = "frame";
  std::uint8_t kind = 0;
  std::uint32_t left = 0, top = 0, width = 0, height = 0;
  struct Row {
    std::uint16_t x_start = 0, x_end = 0;
    std::uint32_t offset = 0;
  };
  std::vector<Row> rows;
  std::vector<std::uint8_t> pixels;  // all rows' bytes, row after row
  std::vector<std::uint8_t> tail;    // kind 4: bytes after the pixels
};
std::vector<std::uint8_t> Df2Record(const Df2FixtureRecord& r);

}  // namespace fixtures
