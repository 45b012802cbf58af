#include "cartivo/pictures/picture_import.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "cartivo/pictures/level_picture.h"
#include "support/in_child.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"
#include "whole_reader.h"

namespace cartivo {
namespace {

constexpr Pixel kWaterPixel = kTerrainColours[kWater];
constexpr Pixel kRockPixel = kTerrainColours[kRock];
constexpr Pixel kSandPixel = kTerrainColours[1];
constexpr Pixel kSnowPixel = kTerrainColours[3];

// A width x height picture of Sand with a Snow pixel (or block, for lossy kinds) at its
// bottom-right corner.
QImage SandWithSnowCorner(int width, int height, int corner) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(kSandPixel | 0xFF000000u));
  QPainter(&image).fillRect(width - corner, height - corner, corner, corner,
                            QColor::fromRgb(kSnowPixel | 0xFF000000u));
  return image;
}

struct ImportCase {
  const char* file;
  int picture_side;
  int corner;  // side of the Snow block, larger for JPEG so that it survives compression
};

TEST(ReadLevelPicture, FillsTheTopLeftOfTheMapAndCutsOffWhatIsLarger) {
  constexpr int kMapSide = 36;
  const ImportCase cases[] = {
      {"small.bmp", 10, 1}, {"small.png", 10, 1}, {"small.ico", 10, 1},  {"small.jpg", 16, 8},
      {"large.bmp", 50, 1}, {"large.png", 50, 1}, {"large.jpeg", 48, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fixtures::TempDir dir;
    const auto path = (dir / c.file).string();
    ASSERT_TRUE(SandWithSnowCorner(c.picture_side, c.picture_side, c.corner)
                    .save(QString::fromStdString(path), nullptr, 100));
    for (const auto& [level, background] : {std::pair{0, kWaterPixel}, {1, kRockPixel}}) {
      SCOPED_TRACE(level);
      qz::Bitmap picture = ReadLevelPicture(path, background);
      ASSERT_EQ(picture.Width(), c.picture_side);
      ASSERT_EQ(picture.Height(), c.picture_side);
      SnapToTerrainColors(picture, kTerrainColours);
      const TerrainPicture shown = DisplayedPicture(RowsOf(picture), kMapSide, background);
      ASSERT_EQ(shown.side, kMapSide);
      for (int y = 0; y < kMapSide; ++y) {
        for (int x = 0; x < kMapSide; ++x) {
          const int edge = c.picture_side - c.corner;
          Pixel expected = background;
          if (x < c.picture_side && y < c.picture_side) {
            expected = x >= edge && y >= edge ? kSnowPixel : kSandPixel;
          }
          ASSERT_EQ(shown.At(x, y), expected) << x << "," << y;
        }
      }
    }
  }
}

TEST(ReadLevelPicture, TransparentPixelsShowTheBackground) {
  fixtures::TempDir dir;
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setPixel(0, 0, kSandPixel | 0xFF000000u);
  const auto path = (dir / "clear.png").string();
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
  const qz::Bitmap picture = ReadLevelPicture(path, kRockPixel);
  const TerrainPicture shown = DisplayedPicture(RowsOf(picture), 4, kWaterPixel);
  EXPECT_EQ(shown.At(0, 0), kSandPixel);
  EXPECT_EQ(shown.At(3, 3), kRockPixel);
}

void SetRgb(std::vector<std::uint8_t>& row, std::uint32_t x, Pixel p) {
  row[1 + 3 * x] = static_cast<std::uint8_t>(p >> 16);
  row[2 + 3 * x] = static_cast<std::uint8_t>(p >> 8);
  row[3 + 3 * x] = static_cast<std::uint8_t>(p);
}

void PutBigEndian(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

void AppendPngChunk(std::vector<std::uint8_t>& out, const char* type,
                    const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBigEndian(out,
               static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A PNG signature and header chunk: 8-bit RGB.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height, bool interlaced) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header.insert(header.end(), {8, 2, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
  AppendPngChunk(out, "IHDR", header);
  return out;
}

// A true-colour PNG of side x side Sand pixels with Snow at the listed places, written row by
// row so that the fixture never holds the whole picture. Decoded whole it would take
// 4 x side x side bytes.
void WriteSandPng(const std::filesystem::path& path, std::uint32_t side,
                  const std::vector<std::pair<std::uint32_t, std::uint32_t>>& snow) {
  std::vector<std::uint8_t> out = PngHeader(side, side, false);

  z_stream z{};
  ASSERT_EQ(deflateInit(&z, 1), Z_OK);
  std::vector<std::uint8_t> packed;
  std::vector<std::uint8_t> buffer(1 << 16);
  std::vector<std::uint8_t> row(1 + 3 * static_cast<std::size_t>(side));  // filter byte 0: none
  for (std::uint32_t y = 0; y < side; ++y) {
    for (std::uint32_t x = 0; x < side; ++x) SetRgb(row, x, kSandPixel);
    for (const auto& [x, snow_y] : snow) {
      if (snow_y == y) SetRgb(row, x, kSnowPixel);
    }
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      packed.insert(packed.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in != 0));
  }
  deflateEnd(&z);
  AppendPngChunk(out, "IDAT", packed);
  AppendPngChunk(out, "IEND", {});
  fixtures::WriteFile(path, out);
}

TEST(ReadLevelPicture, ReadsOnlyTheCornerOfAHugePicture) {
  fixtures::TempDir dir;
  const auto path = dir / "huge.png";
  constexpr std::uint32_t kEdge = kMaxPictureSide;
  WriteSandPng(path, 5000, {{kEdge - 1, kEdge - 1}, {kEdge, kEdge}, {4999, 4999}});
  const qz::Bitmap picture = ReadLevelPicture(path.string(), kWaterPixel);
  ASSERT_EQ(picture.Width(), kMaxPictureSide);
  ASSERT_EQ(picture.Height(), kMaxPictureSide);
  EXPECT_EQ(picture.ScanLine(0)[0] & 0xFFFFFF, kSandPixel);
  EXPECT_EQ(picture.ScanLine(kEdge - 1)[kEdge - 2] & 0xFFFFFF, kSandPixel);
  EXPECT_EQ(picture.ScanLine(kEdge - 1)[kEdge - 1] & 0xFFFFFF, kSnowPixel);
}

// The 54 header bytes of a BMP whose pixel data follows the headers and palette_entries.
std::vector<std::uint8_t> BmpHeaders(std::int32_t side, std::uint16_t bits,
                                     std::uint32_t compression, std::uint32_t palette_entries) {
  std::vector<std::uint8_t> b(54, 0);
  const auto put = [&b](std::size_t at, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(10, 54 + 4 * palette_entries, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(side), 4);
  put(22, static_cast<std::uint32_t>(side), 4);
  put(26, 1, 2);
  put(28, bits, 2);
  put(30, compression, 4);
  return b;
}

// An icon file whose one picture is the given PNG; the directory's width and height bytes are
// 0, which stands for 256 or more.
std::vector<std::uint8_t> IconOf(const std::vector<std::uint8_t>& png) {
  std::vector<std::uint8_t> ico = {0, 0, 1, 0, 1, 0,          // an icon file of one picture
                                   0, 0, 0, 0, 1, 0, 32, 0};  // 0 x 0, 1 plane, 32 bits
  for (const std::uint32_t v : {static_cast<std::uint32_t>(png.size()), 22u})
    for (int i = 0; i < 4; ++i) ico.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  ico.insert(ico.end(), png.begin(), png.end());
  return ico;
}

// Qt's icon reader gives the size of the directory and decodes its picture whole, which for a
// large PNG is more than it may hold: the PNG's corner is read as from a PNG file.
TEST(ReadLevelPicture, ReadsOnlyTheCornerOfAHugePngInsideAnIcon) {
  fixtures::TempDir dir;
  constexpr std::uint32_t kEdge = kMaxPictureSide;
  WriteSandPng(dir / "huge.png", 5000, {{kEdge - 1, kEdge - 1}, {kEdge, kEdge}});
  fixtures::WriteFile(dir / "huge.ico", IconOf(fixtures::ReadFile(dir / "huge.png")));
  const qz::Bitmap picture = ReadLevelPicture((dir / "huge.ico").string(), kWaterPixel);
  ASSERT_EQ(picture.Width(), kMaxPictureSide);
  ASSERT_EQ(picture.Height(), kMaxPictureSide);
  EXPECT_EQ(picture.ScanLine(0)[0] & 0xFFFFFF, kSandPixel);
  EXPECT_EQ(picture.ScanLine(kEdge - 1)[kEdge - 2] & 0xFFFFFF, kSandPixel);
  EXPECT_EQ(picture.ScanLine(kEdge - 1)[kEdge - 1] & 0xFFFFFF, kSnowPixel);
}

// A 4200 x 4200 24-bit BMP (53 MB, more than a whole picture may take) stored bottom-up: only
// its top 900 rows are written, the rest of the file is a hole. Sand, with Snow at the corner's
// last pixel and just outside it.
void WriteHugeBmp(const std::filesystem::path& path) {
  constexpr std::uint32_t kSide = 4200;
  constexpr std::uint32_t kStride = kSide * 3;
  const auto head = BmpHeaders(kSide, 24, 0, 0);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), 54);
  std::vector<std::uint8_t> row(kStride);
  for (int y = 0; y <= kMaxPictureSide; ++y) {
    for (std::uint32_t x = 0; x < kSide; ++x) {
      const Pixel p = (x == static_cast<std::uint32_t>(y) && y >= kMaxPictureSide - 1) ? kSnowPixel
                                                                                       : kSandPixel;
      row[3 * x] = p & 0xFF;
      row[3 * x + 1] = p >> 8 & 0xFF;
      row[3 * x + 2] = p >> 16 & 0xFF;
    }
    const off_t at = 54 + static_cast<off_t>(kSide - 1 - y) * kStride;
    ASSERT_EQ(::pwrite(fd, row.data(), row.size(), at), static_cast<ssize_t>(row.size()));
  }
  ASSERT_EQ(::ftruncate(fd, 54 + off_t{kStride} * kSide), 0);
  ::close(fd);
}

TEST(ReadLevelPicture, ReadsOnlyTheCornerOfAHugeBmp) {
  fixtures::TempDir dir;
  const auto path = dir / "huge.bmp";
  WriteHugeBmp(path);
  const qz::Bitmap picture = ReadLevelPicture(path.string(), kWaterPixel);
  ASSERT_EQ(picture.Width(), kMaxPictureSide);
  ASSERT_EQ(picture.Height(), kMaxPictureSide);
  constexpr int kEdge = kMaxPictureSide;
  EXPECT_EQ(picture.ScanLine(0)[0] & 0xFFFFFF, kSandPixel);
  EXPECT_EQ(picture.ScanLine(kEdge - 1)[kEdge - 2] & 0xFFFFFF, kSandPixel);
  EXPECT_EQ(picture.ScanLine(kEdge - 2)[kEdge - 2] & 0xFFFFFF, kSandPixel);
  EXPECT_EQ(picture.ScanLine(kEdge - 1)[kEdge - 1] & 0xFFFFFF, kSnowPixel);
}

// Every uncompressed layout the corner reader takes gives the pixels Qt's reader gives for
// the whole picture.
TEST(ReadLevelPicture, UncompressedBmpLayoutsReadAsQtReadsThem) {
  struct Layout {
    const char* what;
    fixtures::BmpSpec spec;
    std::size_t palette;  // entries written
  };
  const Layout layouts[] = {
      {"1 bit", {.width = 40, .height = 7, .bits = 1, .colours_used = 2}, 2},
      {"4 bits, 11 colours", {.width = 38, .height = 9, .bits = 4, .colours_used = 11}, 11},
      {"8 bits", {.width = 33, .height = 21, .bits = 8}, 256},
      {"8 bits top-down", {.width = 30, .height = -12, .bits = 8}, 256},
      {"16 bits", {.width = 17, .height = 5, .bits = 16}, 0},
      {"24 bits", {.width = 23, .height = 19, .bits = 24}, 0},
      {"32 bits", {.width = 13, .height = 11, .bits = 32}, 0},
  };
  fixtures::TempDir dir;
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.what);
    const std::size_t rows = static_cast<std::size_t>(std::abs(l.spec.height));
    const auto pixels = fixtures::Pattern(rows * l.spec.width * l.spec.bits / 8, 7);
    auto palette = fixtures::Pattern(l.palette * 4, 3);
    for (std::size_t i = 3; i < palette.size(); i += 4) palette[i] = 0;
    const auto path = dir / "layout.bmp";
    fixtures::WriteFile(path, fixtures::MakeBmp(l.spec, pixels, palette));
    ExpectReadAsTheWholePictureReaderReadsIt(path);
  }
}

// Colour masks come from the file: a mask of all 32 bits, or one of a single bit, still gives
// each channel its top 8 bits.
TEST(ReadLevelPicture, BmpColourMasksOfAnyWidthAreRead) {
  fixtures::TempDir dir;
  auto bytes = BmpHeaders(1, 32, 3, 0);
  bytes[2] = 54 + 12 + 4;  // the file's size, not read
  bytes[10] = 54 + 12;     // the pixels follow the masks
  for (const std::uint32_t mask : {0xFFFFFFFFu, 0x00000100u, 0x00000001u})
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
  bytes.insert(bytes.end(), {0x01, 0x01, 0x00, 0xC3});  // 0xC3000101
  fixtures::WriteFile(dir / "masks.bmp", bytes);
  const qz::Bitmap picture = ReadLevelPicture((dir / "masks.bmp").string(), kWaterPixel);
  ASSERT_EQ(picture.Width(), 1);
  ASSERT_EQ(picture.Height(), 1);
  EXPECT_EQ(picture.ScanLine(0)[0] & 0xFFFFFF, 0xC38080u);
}

// A header of 108 bytes or more carries an alpha mask, which Qt's reader honours for 32-bit rows
// and for 16-bit rows with colour masks: transparent pixels show the background, half-clear ones
// are blended with it, exactly as when Qt reads the whole picture.
TEST(ReadLevelPicture, BmpAlphaMasksShowTheBackgroundAsQtReadsThem) {
  struct AlphaCase {
    const char* what;
    std::uint32_t header_size;
    std::uint16_t bits;
    std::uint32_t compression;
    std::array<std::uint32_t, 4> masks;  // red, green, blue, alpha
    std::vector<std::uint32_t> pixels;   // one row
    bool opaque;                         // Qt ignores the alpha mask
  };
  const std::uint32_t sand = kSandPixel;
  const AlphaCase cases[] = {
      {"124-byte header, 32-bit masks",
       124,
       32,
       3,
       {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
       {sand, 0xFF000000 | sand, 0x80000000 | sand, 0x7F123456},
       false},
      {"108-byte header, plain 32-bit rows",
       108,
       32,
       0,
       {0, 0, 0, 0xFF000000},
       {sand, 0xFF000000 | sand, 0x40000000 | sand},
       false},
      {"124-byte header, 16-bit 1-5-5-5 masks",
       124,
       16,
       3,
       {0x7C00, 0x03E0, 0x001F, 0x8000},
       {0x7C1F, 0xFC1F, 0x83E0},
       false},
      {"124-byte header, plain 16-bit rows",
       124,
       16,
       0,
       {0x7C00, 0x03E0, 0x001F, 0x8000},
       {0x7C1F, 0xFC1F},
       true},
      {"124-byte header, 24-bit rows", 124, 24, 0, {0, 0, 0, 0xFF000000}, {sand, 0x123456}, true},
  };
  fixtures::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto width = static_cast<std::int32_t>(c.pixels.size());
    fixtures::ByteVector row;
    for (const std::uint32_t p : c.pixels)
      for (int i = 0; i < c.bits / 8; ++i) row.push_back(static_cast<std::uint8_t>(p >> (8 * i)));
    auto bytes = fixtures::MakeBmp({.width = width,
                                    .height = 1,
                                    .bits = c.bits,
                                    .compression = c.compression,
                                    .header_size = c.header_size},
                                   row, {});
    for (std::size_t m = 0; m < 4; ++m)
      for (std::size_t i = 0; i < 4; ++i)
        bytes[54 + 4 * m + i] = static_cast<std::uint8_t>(c.masks[m] >> (8 * i));
    const auto path = dir / "alpha.bmp";
    fixtures::WriteFile(path, bytes);

    const QImage whole(QString::fromStdString(path.string()));
    ASSERT_FALSE(whole.isNull());
    ASSERT_EQ(whole.hasAlphaChannel(), !c.opaque);
    QImage over(whole.size(), QImage::Format_RGB32);
    over.fill(QColor::fromRgb(kRockPixel | 0xFF000000u));
    QPainter(&over).drawImage(0, 0, whole);

    const qz::Bitmap picture = ReadLevelPicture(path.string(), kRockPixel);
    ASSERT_EQ(picture.Width(), width);
    ASSERT_EQ(picture.Height(), 1);
    for (int x = 0; x < width; ++x)
      EXPECT_EQ(picture.ScanLine(0)[x] & 0xFFFFFF, over.pixel(x, 0) & 0xFFFFFF) << x;
    if (!c.opaque && c.bits == 32) {
      EXPECT_EQ(picture.ScanLine(0)[0] & 0xFFFFFF, kRockPixel);
      EXPECT_EQ(picture.ScanLine(0)[1] & 0xFFFFFF, kSandPixel);
    }
  }
}

// Pictures decoded whole: the rows of an interlaced PNG come only with the whole picture, also
// inside an icon, whose directory gives no more than 256; a run-length BMP, whose rows are not
// addressable, is held to the same limit. One too large says so, with the largest picture that
// can be read.
TEST(ReadLevelPicture, AHugePictureReadOnlyWholeSaysItIsTooLarge) {
  fixtures::TempDir dir;
  auto packed = BmpHeaders(4200, 8, 1, 256);
  const auto palette = fixtures::Pattern(1024);
  packed.insert(packed.end(), palette.begin(), palette.end());
  packed.insert(packed.end(), {0, 1});  // end of the picture
  auto interlaced = PngHeader(5000, 4000, true);
  AppendPngChunk(interlaced, "IDAT", {});  // the pixels are never reached
  AppendPngChunk(interlaced, "IEND", {});
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* size;
  } cases[] = {
      {"packed.bmp", packed, "4200 x 4200"},
      {"interlaced.ico", IconOf(interlaced), "5000 x 4000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::WriteFile(dir / c.name, c.bytes);
    try {
      ReadLevelPicture((dir / c.name).string(), kWaterPixel);
      ADD_FAILURE() << "no error";
    } catch (const PictureError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("The picture has ") + c.size +
                    " pixels, too many to read whole: a picture of this kind is read only up to "
                    "16777216 pixels (such as 4096 x 4096). Save it as an uncompressed BMP, a "
                    "PNG or a JPEG to import its top-left corner.");
    }
  }
}

TEST(ReadLevelPicture, AFileTheReadersCannotReadFailsWithTheirMessage) {
  fixtures::TempDir dir;
  const std::vector<std::uint8_t> metafile = {0x01, 0x00, 0x00, 0x00, 0x6C, 0, 0, 0, 0, 0};
  // A PNG cut off in the middle of its pixel data.
  WriteSandPng(dir / "whole.png", 64, {});
  auto cut = fixtures::ReadFile(dir / "whole.png");
  cut.resize(cut.size() / 2);
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"drawing.emf", metafile}, {"drawing.wmf", metafile}, {"cut.png", cut}, {"missing.png", {}}};
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    if (!bytes.empty()) fixtures::WriteFile(dir / name, bytes);
    try {
      ReadLevelPicture((dir / name).string(), kWaterPixel);
      ADD_FAILURE() << "no error";
    } catch (const PictureError& e) {
      EXPECT_STRNE(e.what(), "");
    }
  }
}

// A named pipe or a folder chosen as a picture is refused with its own message, at once (the
// read runs in a child that an alarm would end).
TEST(ReadLevelPicture, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  fixtures::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.bmp");
  for (const char* name : {"pipe.png", "folder.bmp"}) {
    const std::string path = (dir / name).string();
    const auto said = fixtures::RunInChildWithin(5, [&]() -> std::string {
      try {
        ReadLevelPicture(path, kWaterPixel);
        return "read";
      } catch (const PictureError& e) {
        return e.what();
      }
    });
    ASSERT_TRUE(said.has_value()) << name << " was waited on";
    EXPECT_EQ(*said, path + " is not a regular file");
  }
}

qz::Bitmap BitmapOf(int width, int height, const std::vector<Pixel>& pixels) {
  qz::Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.ScanLine(y)[x] = pixels[y * width + x];
  }
  return bitmap;
}

std::vector<Pixel> PixelsOf(const qz::Bitmap& bitmap) {
  std::vector<Pixel> out;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) out.push_back(bitmap.ScanLine(y)[x] & 0xFFFFFF);
  }
  return out;
}

TEST(ApplyPictureFilter, ScaleX2DoublesEachPixel) {
  std::vector<Pixel> pixels(15);
  for (int i = 0; i < 15; ++i) pixels[i] = static_cast<Pixel>(i + 1);
  qz::Bitmap picture = BitmapOf(3, 5, pixels);
  ApplyPictureFilter(picture, PictureFilter::ScaleX2);
  ASSERT_EQ(picture.Width(), 6);
  ASSERT_EQ(picture.Height(), 10);
  const auto out = PixelsOf(picture);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(out[y * 6 + x], pixels[(y / 2) * 3 + x / 2]);
  }
}

TEST(ApplyPictureFilter, PixelizeGivesUniformTwoByTwoBlocks) {
  const Pixel a = 0x000000, b = 0x404040;
  qz::Bitmap picture = BitmapOf(4, 4,
                                {a, b, a, a,  //
                                 b, a, a, a,  //
                                 b, b, a, b,  //
                                 b, b, b, a});
  ApplyPictureFilter(picture, PictureFilter::Pixelize);
  ASSERT_EQ(picture.Width(), 4);
  ASSERT_EQ(picture.Height(), 4);
  const auto out = PixelsOf(picture);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(out[y * 4 + x], out[(y / 2 * 2) * 4 + x / 2 * 2]) << x << "," << y;
    }
  }
  EXPECT_NE(out[0], out[2]);  // the blocks differ: mixed on the left, plain on the right
}

TEST(ApplyPictureFilter, NoneKeepsThePictureAndAnEmptyOneCannotBePixelized) {
  qz::Bitmap picture = BitmapOf(1, 2, {kSandPixel, kSnowPixel});
  ApplyPictureFilter(picture, PictureFilter::None);
  EXPECT_EQ(PixelsOf(picture), (std::vector<Pixel>{kSandPixel, kSnowPixel}));
  qz::Bitmap empty;
  try {
    ApplyPictureFilter(empty, PictureFilter::Pixelize);
    ADD_FAILURE() << "no error";
  } catch (const PictureError& e) {
    EXPECT_STREQ(e.what(), "Internal error 0");
  }
}

TEST(ImportLevelPicture, ReadsFiltersAndSnapsAndAFailedReadChangesNothing) {
  fixtures::TempDir dir;
  QImage image(2, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 255, 255));  // snaps to Snow
  image.setPixel(1, 0, qRgb(255, 0, 0));      // snaps to Subterranean
  const auto path = (dir / "two.bmp").string();
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
  qz::Bitmap level = BitmapOf(1, 1, {kSandPixel});
  int asked = 0;
  const auto scale = [&asked] {
    ++asked;
    return PictureFilter::ScaleX2;
  };
  EXPECT_THROW(ImportLevelPicture(level, (dir / "missing.bmp").string(), kWaterPixel,
                                  kTerrainColours, scale),
               PictureError);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(PixelsOf(level), std::vector<Pixel>{kSandPixel});

  ImportLevelPicture(level, path, kWaterPixel, kTerrainColours, scale);
  EXPECT_EQ(asked, 1);
  const Pixel sub = kTerrainColours[6];
  EXPECT_EQ(PixelsOf(level), (std::vector<Pixel>{kSnowPixel, kSnowPixel, sub, sub,  //
                                                 kSnowPixel, kSnowPixel, sub, sub}));
}

}  // namespace
}  // namespace cartivo
