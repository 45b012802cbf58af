// Uncompressed BMP files whose pixel offset or size does not match their rows: the import
// reads those whose rows all lie in the file as Qt's whole-picture reader does, and refuses
// the others, and a large one it cannot read so, with the reason.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cartivo/pictures/picture_import.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"
#include "whole_reader.h"

namespace cartivo {
namespace {

constexpr Pixel kWaterPixel = kTerrainColours[kWater];
constexpr Pixel kGrassPixel = kTerrainColours[2];

void SetPixelOffset(std::vector<std::uint8_t>& bmp, std::uint32_t offset) {
  for (int i = 0; i < 4; ++i) bmp[10 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
}

// A bottom-up 24-bit picture of one colour.
std::vector<std::uint8_t> OneColourBmp(int side, Pixel colour) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < side * side; ++i)
    pixels.insert(pixels.end(),
                  {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                   static_cast<std::uint8_t>(colour >> 16)});
  return fixtures::MakeBmp({.width = side, .height = side, .bits = 24}, pixels, {});
}

std::vector<std::uint8_t> PatternBmp(const fixtures::BmpSpec& spec, std::size_t colours) {
  auto palette = fixtures::Pattern(colours * 4, 3);
  for (std::size_t i = 3; i < palette.size(); i += 4) palette[i] = 0;
  const std::size_t rows = static_cast<std::size_t>(std::abs(spec.height));
  return fixtures::MakeBmp(spec, fixtures::Pattern(rows * spec.width * spec.bits / 8, 7), palette);
}

TEST(DamagedBmp, ReadsAsTheWholePictureReaderReadsIt) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bmp;
    std::uint32_t offset;  // put into the header
  };
  const std::vector<Case> cases = {
      {"offset 0, 8 bits", PatternBmp({.width = 4, .height = 2, .bits = 8}, 256), 0},
      {"offset 0, grass", OneColourBmp(36, kGrassPixel), 0},
      {"offset inside the colours", PatternBmp({.width = 5, .height = 3, .bits = 8}, 256),
       54 + 500},
      {"offset inside colours counted beyond what 1 bit uses",
       PatternBmp({.width = 8, .height = 2, .bits = 1, .colours_used = 16}, 16), 54 + 8},
  };
  fixtures::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bmp = c.bmp;
    SetPixelOffset(bmp, c.offset);
    const auto path = dir / "damaged.bmp";
    fixtures::WriteFile(path, bmp);
    ExpectReadAsTheWholePictureReaderReadsIt(path);
  }
}

// A 24-bit picture whose pixels are terrain colours in a pattern, so that every row and column
// of its Level differs from its neighbours.
std::vector<std::uint8_t> TerrainBmp(fixtures::BmpSpec spec) {
  spec.bits = 24;
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < spec.height; ++y)
    for (int x = 0; x < spec.width; ++x) {
      const Pixel p = kTerrainColours[static_cast<std::size_t>(x * 7 + y * 3) % 10];
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                                   static_cast<std::uint8_t>(p >> 16)});
    }
  return fixtures::MakeBmp(spec, pixels, {});
}

std::vector<Pixel> LevelPixels(const qz::Bitmap& level) {
  std::vector<Pixel> pixels;
  for (int y = 0; y < level.Height(); ++y)
    pixels.insert(pixels.end(), level.ScanLine(y), level.ScanLine(y) + level.Width());
  return pixels;
}

// What the window's "Import" makes of a damaged file: its rows are read the same way every
// time, as the whole picture's are, or the file is refused with what is wrong with it and the
// Level stays as it was. A file whose rows are not all in it once gave rows of whatever the
// memory held, different on each try.
TEST(DamagedBmp, TheImportReadsAFileWhoseRowsFitAndRefusesTheOthers) {
  const fixtures::BmpSpec square{.width = 36, .height = 36};
  const fixtures::BmpSpec padded{.width = 35, .height = 36};  // rows of 105 + 3 bytes
  fixtures::BmpSpec unpadded = padded;
  unpadded.drop_last_padding = true;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bmp;
    std::int64_t offset;                   // put into the header; -1: the one the file has
    std::size_t size;                      // the bytes kept; 0: all of them
    std::string refusal;                   // why it is refused
    std::vector<std::uint8_t> whole = {};  // when it is read: a whole copy of the picture
  };
  const std::vector<Case> cases = {
      {"cut in the middle of the pixel data", TerrainBmp(square), -1, 54 + 18 * 108,
       "its 36 rows of 108 bytes from byte 54 do not fit in its 1998 bytes"},
      {"offset past the end", TerrainBmp(square), 5000, 0,
       "its 36 rows of 108 bytes from byte 5000 do not fit in its 3942 bytes"},
      {"rows past the end", TerrainBmp(padded), 54 + 10, 0,
       "its 36 rows of 108 bytes from byte 64 do not fit in its 3942 bytes"},
      {"cut short in the top row", TerrainBmp(padded), -1, 54 + 35 * 108 + 100,
       "its 36 rows of 108 bytes from byte 54 do not fit in its 3934 bytes"},
      {"offset inside the headers and the last row without its padding", TerrainBmp(unpadded), 0, 0,
       "its pixel data is said to start at byte 0, inside its headers and colours, which end "
       "at byte 54, and its 36 rows of 108 bytes from there do not fit in its 3939 bytes"},
      {"offset past the end, 8 bits", PatternBmp({.width = 4, .height = 2, .bits = 8}, 256), 5000,
       0, "its 2 rows of 4 bytes from byte 5000 do not fit in its 1086 bytes"},
      {"the last row without its padding", TerrainBmp(unpadded), -1, 0, "", TerrainBmp(padded)},
      {"offset inside the headers", TerrainBmp(padded), 0, 0, "", TerrainBmp(padded)},
      {"offset 0, rows without padding", TerrainBmp(square), 0, 0, "", TerrainBmp(square)},
  };
  fixtures::TempDir dir;
  const auto snap = [&dir](const std::vector<std::uint8_t>& bmp, qz::Bitmap& level, int& asked) {
    fixtures::WriteFile(dir / "picture.bmp", bmp);
    ImportLevelPicture(level, (dir / "picture.bmp").string(), kWaterPixel, kTerrainColours,
                       [&asked] {
                         ++asked;
                         return PictureFilter::None;
                       });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bmp = c.bmp;
    if (c.offset >= 0) SetPixelOffset(bmp, static_cast<std::uint32_t>(c.offset));
    if (c.size != 0) bmp.resize(c.size);
    qz::Bitmap level(2, 1);
    level.ScanLine(0)[0] = kGrassPixel;
    level.ScanLine(0)[1] = kWaterPixel;
    int asked = 0;
    if (!c.refusal.empty()) {
      try {
        snap(bmp, level, asked);
        ADD_FAILURE() << "no error";
      } catch (const PictureError& e) {
        EXPECT_EQ(std::string(e.what()), "This BMP file is damaged: " + c.refusal + ".");
      }
      EXPECT_EQ(asked, 0);
      EXPECT_EQ(LevelPixels(level), (std::vector<Pixel>{kGrassPixel, kWaterPixel}));
      continue;
    }
    qz::Bitmap whole;
    int whole_asked = 0;
    snap(c.whole, whole, whole_asked);
    snap(bmp, level, asked);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(level.Width(), whole.Width());
    ASSERT_EQ(level.Height(), 36);
    EXPECT_EQ(LevelPixels(level), LevelPixels(whole));
  }
}

// The corner reader still takes a file whose last stored row lacks only its padding: its pixels
// are all there.
TEST(DamagedBmp, ALastRowWithoutItsPaddingIsRead) {
  fixtures::TempDir dir;
  const fixtures::BmpSpec padded{.width = 3, .height = 2, .bits = 24};
  fixtures::BmpSpec unpadded = padded;
  unpadded.drop_last_padding = true;
  fixtures::WriteFile(dir / "padded.bmp", PatternBmp(padded, 0));
  fixtures::WriteFile(dir / "unpadded.bmp", PatternBmp(unpadded, 0));
  const qz::Bitmap picture = ReadLevelPicture((dir / "unpadded.bmp").string(), kWaterPixel);
  const QImage whole = QImage(QString::fromStdString((dir / "padded.bmp").string()));
  ASSERT_EQ(picture.Width(), 3);
  ASSERT_EQ(picture.Height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(picture.ScanLine(y)[x] & 0xFFFFFF, whole.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

// A damaged picture too large to be read whole is refused with what is wrong with it; one
// whose rows do not fit in it is refused whatever its size.
TEST(DamagedBmp, ALargeOneIsRefusedWithTheReason) {
  constexpr std::uint64_t kSide = 4200;
  constexpr std::uint64_t kFull = 54 + kSide * kSide * 3;
  const struct {
    const char* what;
    std::uint32_t offset;
    std::uint64_t size;
    std::string message;
  } cases[] = {
      {"offset 0", 0, kFull,
       "This BMP file is damaged: its pixel data is said to start at byte 0, inside its headers "
       "and colours, which end at byte 54. A damaged BMP is read only whole, up to 16777216 "
       "pixels, and this one has 4200 x 4200."},
      {"cut short", 54, kFull - 1,
       "This BMP file is damaged: its 4200 rows of 12600 bytes from byte 54 do not fit in its "
       "52920053 bytes."},
  };
  fixtures::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto head = fixtures::MakeBmp({.width = 1, .height = 1, .bits = 24}, {0, 0, 0}, {});
    head.resize(54);
    for (const std::size_t at : {18u, 22u})
      for (int i = 0; i < 4; ++i) head[at + i] = static_cast<std::uint8_t>(kSide >> (8 * i));
    SetPixelOffset(head, c.offset);
    const auto path = dir / "huge.bmp";
    fixtures::WriteFile(path, head);
    std::filesystem::resize_file(path, c.size);  // a hole: nothing of the rows is stored
    try {
      ReadLevelPicture(path.string(), kWaterPixel);
      ADD_FAILURE() << "no error";
    } catch (const PictureError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace cartivo
