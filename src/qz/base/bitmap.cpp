/*
 * Wraps a QImage whose rows are stored in reverse: bitmap row y is image row Height()-1-y.
 * ScanLine, Paint's flipped painter and ToImage's mirror all follow that order. pf32bit uses
 * 4-byte RGB32 pixels, and any other format uses 3-byte BGR888.
 */
#include "qz/base/bitmap.h"

#include <QPainter>
#include <QTransform>
#include <cstring>

#include "qz/base/canvas.h"

namespace qz {

Bitmap::Bitmap(int width, int height) {
  SetSize(width, height);
}

QImage::Format Bitmap::StorageFormat() const {
  return format_ == TPixelFormat::pf32bit ? QImage::Format_RGB32 : QImage::Format_BGR888;
}

bool Bitmap::SetSize(int width, int height) {
  // The old image is dropped first, so a failed resize leaves the bitmap empty.
  image_ = QImage();
  // A zero or negative size gives an empty bitmap and still counts as success.
  if (width <= 0 || height <= 0) return true;
  const std::int64_t bytes_per_pixel = format_ == TPixelFormat::pf32bit ? 4 : 3;
  // Dividing instead of multiplying keeps the check free of overflow: at 32 bits, width 1000 needs
  // 4000 bytes per row, which is refused when greater than kMaxBytes/height.
  if (static_cast<std::int64_t>(width) * bytes_per_pixel > kMaxBytes / height) return false;
  QImage image(width, height, StorageFormat());
  if (image.isNull()) return false;
  // Every byte 0, the top one too: QImage::fill would set it for a 32-bit RGB image.
  std::memset(image.bits(), 0, static_cast<std::size_t>(image.sizeInBytes()));
  image_ = std::move(image);
  return true;
}

void Bitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  format_ = format;
  if (!image_.isNull()) image_ = image_.convertToFormat(StorageFormat());
}

std::uint32_t* Bitmap::ScanLine(int y) {
  // A 24-bit bitmap has no 32-bit words per pixel, so the caller gets null.
  if (format_ != TPixelFormat::pf32bit) return nullptr;
  return reinterpret_cast<std::uint32_t*>(image_.scanLine(Height() - 1 - y));
}

const std::uint32_t* Bitmap::ScanLine(int y) const {
  if (format_ != TPixelFormat::pf32bit) return nullptr;
  return reinterpret_cast<const std::uint32_t*>(image_.constScanLine(Height() - 1 - y));
}

void Bitmap::Paint(const std::function<void(Canvas&)>& draw) {
  if (image_.isNull()) return;
  QPainter painter(&image_);
  // Maps y to Height()-y; with height 10, the pixel at y=0 covers rows 10 to 9, so it lands in
  // image row 9, the same row ScanLine(0) returns.
  painter.setTransform(QTransform(1, 0, 0, -1, 0, Height()));
  Canvas canvas(painter);
  draw(canvas);
}

QImage Bitmap::ToImage() const {
  // Flips the rows back so the returned image runs top-down.
  return image_.mirrored(false, true);
}

}  // namespace qz
