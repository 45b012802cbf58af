#include "qz/base/bitmap.h"

#include <QPainter>
#include <QTransform>

#include "qz/base/canvas.h"

namespace qz {

Bitmap::Bitmap(int width, int height) {
  SetSize(width, height);
}

void Bitmap::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    image_ = QImage();
    return;
  }
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(0u);
}

std::uint32_t* Bitmap::ScanLine(int y) {
  return reinterpret_cast<std::uint32_t*>(image_.scanLine(Height() - 1 - y));
}

const std::uint32_t* Bitmap::ScanLine(int y) const {
  return reinterpret_cast<const std::uint32_t*>(image_.constScanLine(Height() - 1 - y));
}

void Bitmap::Paint(const std::function<void(Canvas&)>& draw) {
  if (image_.isNull()) return;
  QPainter painter(&image_);
  painter.setTransform(QTransform(1, 0, 0, -1, 0, Height()));
  Canvas canvas(painter);
  draw(canvas);
}

QImage Bitmap::ToImage() const {
  return image_.mirrored(false, true);
}

}  // namespace qz
