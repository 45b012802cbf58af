// Uncompressed BMP files whose pixel offset or size does not match their rows: the import
// reads them as Qt's whole-picture reader does, or refuses a large one with the reason.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cartivo/pictures/picture_import.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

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
    std::int64_t offset;  // put into the header; -1: the one the file has
    std::size_t cut;      // bytes taken off the end
    int rows_in_file;     // the picture's bottom rows that lie whole in the file
  };
  const std::vector<Case> cases = {
      {"offset 0, 8 bits", PatternBmp({.width = 4, .height = 2, .bits = 8}, 256), 0, 0, 2},
      {"offset 0, grass", OneColourBmp(36, kGrassPixel), 0, 0, 36},
      {"offset inside the colours", PatternBmp({.width = 5, .height = 3, .bits = 8}, 256), 54 + 500,
       0, 3},
      {"offset inside colours counted beyond what 1 bit uses",
       PatternBmp({.width = 8, .height = 2, .bits = 1, .colours_used = 16}, 16), 54 + 8, 0, 2},
      {"offset past the end", PatternBmp({.width = 4, .height = 2, .bits = 8}, 256), 5000, 0, 0},
      {"cut short in the top row", PatternBmp({.width = 4, .height = 3, .bits = 24}, 0), -1, 3, 2},
      {"rows past the end", PatternBmp({.width = 4, .height = 3, .bits = 24}, 0), 54 + 10, 0, 2},
  };
  fixtures::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bmp = c.bmp;
    if (c.offset >= 0) SetPixelOffset(bmp, static_cast<std::uint32_t>(c.offset));
    bmp.resize(bmp.size() - c.cut);
    const auto path = dir / "damaged.bmp";
    fixtures::WriteFile(path, bmp);
    const QImage whole =
        QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(whole.isNull());
    const qz::Bitmap picture = ReadLevelPicture(path.string(), kWaterPixel);
    ASSERT_EQ(picture.Width(), whole.width());
    ASSERT_EQ(picture.Height(), whole.height());
    // Rows that are not in the file are left unset by Qt's reader: only the others can match.
    for (int y = whole.height() - c.rows_in_file; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        ASSERT_EQ(picture.ScanLine(y)[x] & 0xFFFFFF, whole.pixel(x, y) & 0xFFFFFF) << x << "," << y;
      }
    }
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

// A damaged picture too large to be read whole is refused with what is wrong with it.
TEST(DamagedBmp, ALargeOneIsRefusedWithTheReason) {
  constexpr std::uint64_t kSide = 4200;
  constexpr std::uint64_t kFull = 54 + kSide * kSide * 3;
  const struct {
    const char* what;
    std::uint32_t offset;
    std::uint64_t size;
    std::string reason;
  } cases[] = {
      {"offset 0", 0, kFull,
       "its pixel data is said to start at byte 0, inside its headers and colours, which end at "
       "byte 54"},
      {"cut short", 54, kFull - 1,
       "its 4200 rows of 12600 bytes from byte 54 do not fit in its 52920053 bytes"},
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
      EXPECT_EQ(std::string(e.what()), "This BMP file is damaged: " + c.reason +
                                           ". A damaged BMP is read only whole, up to 16777216 "
                                           "pixels, and this one has 4200 x 4200.");
    }
  }
}

}  // namespace
}  // namespace cartivo
