#include "cartivo/pictures/picture_import.h"

#include <unistd.h>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "cartivo/pictures/bmp_corner.h"
#include "cartivo/pictures/ico_png.h"
#include "cartivo/pictures/level_picture.h"
#include "cartivo/pictures/png_corner.h"
#include "common/file_io.h"
#include "qz/graphics/matrix.h"
#include "qz/graphics/transform_bitmap.h"

namespace cartivo {
namespace {

// Readers that cannot decode a part of a picture hold it whole; a picture needing more than
// this is refused with the reader's error instead.
constexpr int kWholePictureLimitMb = 64;

// Whole pictures are decoded into 4 bytes a pixel.
constexpr std::int64_t kWholePicturePixels = std::int64_t{kWholePictureLimitMb} << 20 >> 2;

bool TooLargeToDecodeWhole(QSize size) {
  return std::int64_t{size.width()} * size.height() > kWholePicturePixels;
}

std::string TooLargeMessage(QSize size) {
  return "The picture has " + std::to_string(size.width()) + " x " + std::to_string(size.height()) +
         " pixels, too many to read whole: a picture of this kind is read only up to " +
         std::to_string(kWholePicturePixels) + " pixels (such as 4096 x 4096). Save it as " +
         "an uncompressed BMP, a PNG or a JPEG to import its top-left corner.";
}

QRect Corner(QSize size) {
  return QRect(0, 0, std::min(size.width(), kMaxPictureSide),
               std::min(size.height(), kMaxPictureSide));
}

// The pictures whose corner can be read without the rest: PNG files, BMP files and PNG
// pictures inside icon files.
std::optional<QImage> ReadCornerOnly(const std::string& path) {
  if (auto png = ReadPngCorner(path, kMaxPictureSide, 0)) return png;
  if (auto bmp = ReadBmpCorner(path, kMaxPictureSide, kWholePicturePixels)) return bmp;
  if (const auto ico = FindIcoPng(path)) {
    if (auto png = ReadPngCorner(path, kMaxPictureSide, ico->offset)) return png;
    // An interlaced one is decoded whole by Qt's icon reader, which cannot cut it while it
    // reads and reports only the size of the icon directory.
    if (TooLargeToDecodeWhole(ico->size)) throw PictureError(TooLargeMessage(ico->size));
  }
  return std::nullopt;
}

QImage ReadCorner(const std::string& path) {
  // A named pipe or a device would hold every reader below until something wrote to it.
  if (const common::OpenedFile file = common::OpenRegularFile(path); file.fd >= 0)
    ::close(file.fd);
  else if (file.not_regular)
    throw PictureError(file.error);
  if (auto corner = ReadCornerOnly(path)) return std::move(*corner);
  QImageReader reader(QString::fromStdString(path));
  reader.setAutoTransform(false);
  reader.setAllocationLimit(kWholePictureLimitMb);
  // Readers that can decode a part of a picture (JPEG) are asked for the corner only; the
  // others decode it whole, which a picture beyond the limit cannot be.
  const QSize size = reader.size();
  if (size.isValid() && Corner(size).size() != size) {
    if (reader.supportsOption(QImageIOHandler::ClipRect))
      reader.setClipRect(Corner(size));
    else if (TooLargeToDecodeWhole(size))
      throw PictureError(TooLargeMessage(size));
  }
  QImage image = reader.read();
  if (image.isNull()) throw PictureError(reader.errorString().toStdString());
  if (Corner(image.size()).size() != image.size()) image = image.copy(Corner(image.size()));
  return image;
}

qz::Bitmap ScaledTwice(const qz::Bitmap& picture) {
  const int w = picture.Width();
  const int h = picture.Height();
  qz::Bitmap out(2 * w, 2 * h);
  for (int y = 0; y < 2 * h; ++y) {
    const std::uint32_t* src = picture.ScanLine(y / 2);
    std::uint32_t* dst = out.ScanLine(y);
    for (int x = 0; x < 2 * w; ++x) dst[x] = src[x / 2];
  }
  return out;
}

}  // namespace

qz::Bitmap ReadLevelPicture(const std::string& path, Pixel background) {
  QImage image = ReadCorner(path);
  QImage canvas(image.size(), QImage::Format_RGB32);
  canvas.fill(QColor::fromRgb(static_cast<QRgb>(background) | 0xFF000000u));
  {
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
  }
  qz::Bitmap picture(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    std::transform(row, row + canvas.width(), picture.ScanLine(y),
                   [](QRgb p) { return static_cast<std::uint32_t>(p) & 0xFFFFFF; });
  }
  return picture;
}

void ApplyPictureFilter(qz::Bitmap& picture, PictureFilter filter) {
  switch (filter) {
    case PictureFilter::None:
      return;
    case PictureFilter::ScaleX2:
      if (!picture.Empty()) picture = ScaledTwice(picture);
      return;
    case PictureFilter::Pixelize: {
      const auto half =
          qz::TransformBitmap(&picture, qz::ScaleMatrix(0.5, 0.5), 0, qz::kSampleBilinear, {});
      if (!half) throw PictureError("Internal error 0");
      auto doubled =
          qz::TransformBitmap(half.get(), qz::ScaleMatrix(2, 2), 0, qz::kSampleNearest, {});
      if (!doubled) {
        picture = qz::Bitmap();
        throw PictureError("Internal error 1");
      }
      picture = std::move(*doubled);
      return;
    }
  }
}

void ImportLevelPicture(qz::Bitmap& level, const std::string& path, Pixel background,
                        const TerrainColours& colours,
                        const std::function<PictureFilter()>& ask_filter) {
  level = ReadLevelPicture(path, background);
  ApplyPictureFilter(level, ask_filter());
  SnapToTerrainColors(level, colours);
}

}  // namespace cartivo
