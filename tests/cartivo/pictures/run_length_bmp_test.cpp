// Run-length compressed 4- and 8-bit BMP files: the pixels their data leaves out are index 0,
// the same on every read; data the file cuts short is refused; whole data reads as the same
// picture stored uncompressed does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cartivo/pictures/picture_import.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"
#include "support/run_length_fixture.h"
#include "whole_reader.h"

namespace cartivo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Skip = std::function<bool(int x, int y)>;

constexpr Pixel kWaterPixel = kTerrainColours[kWater];
constexpr Pixel kGrassPixel = kTerrainColours[2];
constexpr int kSide = 36;

int Colours(int bits) {
  return 1 << bits;
}

// A palette whose every entry is a colour of its own, so that a pixel shows which index it got.
Bytes Palette(int bits) {
  Bytes palette;
  for (int i = 0; i < Colours(bits); ++i)
    palette.insert(palette.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                   static_cast<std::uint8_t>(i * 37), 0});
  return palette;
}

Pixel PaletteColour(const Bytes& palette, std::uint8_t index) {
  const std::size_t at = std::size_t{index} * 4;
  return Pixel{palette[at + 2]} << 16 | Pixel{palette[at + 1]} << 8 | palette[at];
}

// Indices in runs and in stretches without runs, none of them 0, top row first.
Bytes Indices(int bits, int width, int height) {
  Bytes indices;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int v = y % 2 == 0 ? x / 3 * 7 + y : x * 5 + y;
      indices.push_back(static_cast<std::uint8_t>(1 + v % (Colours(bits) - 1)));
    }
  return indices;
}

Bytes Flipped(const Bytes& indices, int width, int height) {
  Bytes out;
  for (int y = height - 1; y >= 0; --y)
    out.insert(out.end(), indices.begin() + y * width, indices.begin() + (y + 1) * width);
  return out;
}

// The same indices stored uncompressed, packed two a byte for 4 bits (width even).
Bytes UncompressedBmp(int bits, int width, int height, const Bytes& indices) {
  Bytes pixels;
  if (bits == 8) {
    pixels = indices;
  } else {
    for (std::size_t i = 0; i < indices.size(); i += 2)
      pixels.push_back(static_cast<std::uint8_t>(indices[i] << 4 | indices[i + 1]));
  }
  return fixtures::MakeBmp(
      {.width = width, .height = height, .bits = static_cast<std::uint16_t>(bits)}, pixels,
      Palette(bits));
}

std::vector<Pixel> PicturePixels(const qz::Bitmap& picture) {
  std::vector<Pixel> pixels;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) pixels.push_back(picture.ScanLine(y)[x] & 0xFFFFFF);
  return pixels;
}

// Says how many pixels differ and where the first one is, rather than printing both pictures.
::testing::AssertionResult SamePixels(const std::vector<Pixel>& actual,
                                      const std::vector<Pixel>& expected, int width) {
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " pixels, not " << expected.size();
  std::size_t differ = 0;
  std::size_t first = 0;
  for (std::size_t i = actual.size(); i-- > 0;)
    if (actual[i] != expected[i]) {
      ++differ;
      first = i;
    }
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differ << " pixels differ, the first at " << first % width << "," << first / width
         << ": 0x" << std::hex << actual[first] << ", not 0x" << expected[first];
}

// A picture whose encoder left pixels out reads with index 0 in them, and the same on every read.
TEST(RunLengthBmp, PixelsTheDataLeavesOutAreIndexZeroOnEveryRead) {
  const struct {
    const char* what;
    Skip skip;
  } shapes[] = {
      {"a hole passed by deltas along its rows",
       [](int x, int y) { return x >= 10 && x < 20 && y >= 5 && y < 9; }},
      {"a delta on to a later row",
       [](int x, int y) { return (y == 30 && x >= 20) || (y == 29 && x < 25); }},
      {"rows ended early by end of lines", [](int x, int y) { return x >= 30 && y % 2 == 0; }},
      {"an end of bitmap before the last row", [](int, int y) { return y < 10; }},
      {"an end of bitmap inside a row",
       [](int x, int y) { return y < 10 || (y == 10 && x >= 17); }},
  };
  fixtures::TempDir dir;
  for (const int bits : {8, 4}) {
    const Bytes indices = Indices(bits, kSide, kSide);
    const Bytes palette = Palette(bits);
    for (const auto& shape : shapes) {
      SCOPED_TRACE(std::to_string(bits) + " bits, " + shape.what);
      const Bytes data = fixtures::RunLengthData(bits, kSide, kSide, indices, shape.skip);
      const auto path = dir / "packed.bmp";
      fixtures::WriteFile(path, fixtures::RunLengthBmp(bits, kSide, kSide, palette, data));
      std::vector<Pixel> expected;
      for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
          expected.push_back(PaletteColour(palette, shape.skip(x, y) ? 0 : indices[y * kSide + x]));
      for (int read = 0; read < 3; ++read) {
        SCOPED_TRACE("read " + std::to_string(read + 1));
        const qz::Bitmap picture = ReadLevelPicture(path.string(), kWaterPixel);
        ASSERT_EQ(picture.Width(), kSide);
        ASSERT_EQ(picture.Height(), kSide);
        EXPECT_TRUE(SamePixels(PicturePixels(picture), expected, kSide));
      }
    }
  }
}

// Whole data, which writes every pixel, reads as the same picture stored uncompressed, and as
// Qt's whole-picture reader reads it.
TEST(RunLengthBmp, WholeDataReadsAsTheUncompressedPicture) {
  const struct {
    const char* what;
    int bits;
    int width;
    int height;                     // negative: top-down
    bool end_of_line_last = false;  // the last row ends with an end of line, no end of bitmap
  } cases[] = {
      {"8 bits", 8, 36, 36},
      {"8 bits, odd width", 8, 35, 17},
      {"8 bits, top-down", 8, 30, -20},
      {"8 bits, an end of line after the last row and no end of bitmap", 8, 36, 36, true},
      {"8 bits, larger than a map: its top-left corner", 8, 940, 920},
      {"4 bits", 4, 36, 36},
      {"4 bits, narrow", 4, 34, 9},
      {"4 bits, top-down", 4, 20, -12},
  };
  fixtures::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int rows = std::abs(c.height);
    const Bytes indices = Indices(c.bits, c.width, rows);
    // Top-down data is the bottom-up data of the picture turned over.
    Bytes data = fixtures::RunLengthData(c.bits, c.width, rows,
                                         c.height < 0 ? Flipped(indices, c.width, rows) : indices,
                                         [](int, int) { return false; });
    if (c.end_of_line_last) {
      data.resize(data.size() - 2);
      data.insert(data.end(), {0, 0});
    }
    const auto packed = dir / "packed.bmp";
    const auto plain = dir / "plain.bmp";
    fixtures::WriteFile(packed,
                        fixtures::RunLengthBmp(c.bits, c.width, c.height, Palette(c.bits), data));
    fixtures::WriteFile(plain, UncompressedBmp(c.bits, c.width, c.height, indices));
    const qz::Bitmap expected = ReadLevelPicture(plain.string(), kWaterPixel);
    const qz::Bitmap picture = ReadLevelPicture(packed.string(), kWaterPixel);
    ASSERT_EQ(picture.Width(), std::min(c.width, kMaxPictureSide));
    ASSERT_EQ(picture.Height(), std::min(rows, kMaxPictureSide));
    EXPECT_TRUE(SamePixels(PicturePixels(picture), PicturePixels(expected), picture.Width()));
    EXPECT_EQ(PicturePixels(picture)[0], PaletteColour(Palette(c.bits), indices[0]));
    if (c.width <= kMaxPictureSide && rows <= kMaxPictureSide)
      ExpectReadAsTheWholePictureReaderReadsIt(packed);
  }
}

// Data that the end of the file cuts short before its end of bitmap is refused, as rows that
// do not fit in the file are, and the Level stays as it was.
TEST(RunLengthBmp, DataCutByTheEndOfTheFileIsRefused) {
  const Bytes whole8 = fixtures::RunLengthData(8, kSide, kSide, Indices(8, kSide, kSide),
                                               [](int, int) { return false; });
  const Bytes whole4 = fixtures::RunLengthData(4, kSide, kSide, Indices(4, kSide, kSide),
                                               [](int, int) { return false; });
  const struct {
    const char* what;
    int bits;
    Bytes data;
    std::int64_t offset = -1;  // put into the header; -1: the one the file has
  } cases[] = {
      {"8 bits, cut in the middle of its rows", 8,
       Bytes(whole8.begin(), whole8.begin() + whole8.size() / 2)},
      {"8 bits, cut inside a literal", 8, {0, 5, 1, 2, 3}},
      {"8 bits, cut inside a delta", 8, {4, 1, 0, 2, 5}},
      {"8 bits, cut inside a code", 8, {4, 1, 0}},
      {"8 bits, ended after an end of line before the last row", 8, {36, 1, 0, 0}},
      {"8 bits, no data", 8, {}},
      {"8 bits, data said to start past the end", 8, whole8, 5000},
      {"4 bits, cut in the middle of its rows", 4,
       Bytes(whole4.begin(), whole4.begin() + whole4.size() / 2)},
      {"4 bits, cut inside a literal", 4, {0, 7, 0x12, 0x34}},
  };
  fixtures::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bmp = fixtures::RunLengthBmp(c.bits, kSide, kSide, Palette(c.bits), c.data);
    std::uint32_t start = 54 + 4 * Colours(c.bits);
    if (c.offset >= 0) {
      start = static_cast<std::uint32_t>(c.offset);
      for (int i = 0; i < 4; ++i) bmp[10 + i] = static_cast<std::uint8_t>(start >> (8 * i));
    }
    fixtures::WriteFile(dir / "cut.bmp", bmp);
    qz::Bitmap level(2, 1);
    level.ScanLine(0)[0] = kGrassPixel;
    level.ScanLine(0)[1] = kWaterPixel;
    int asked = 0;
    try {
      ImportLevelPicture(level, (dir / "cut.bmp").string(), kWaterPixel, kTerrainColours, [&asked] {
        ++asked;
        return PictureFilter::None;
      });
      ADD_FAILURE() << "no error";
    } catch (const PictureError& e) {
      EXPECT_EQ(std::string(e.what()),
                "This BMP file is damaged: its 36 rows of run-length pixels from byte " +
                    std::to_string(start) + " do not fit in its " + std::to_string(bmp.size()) +
                    " bytes.");
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(PicturePixels(level), (std::vector<Pixel>{kGrassPixel, kWaterPixel}));
  }
}

}  // namespace
}  // namespace cartivo
