// 32-bit bitmaps as the drawing code walks them: pixels with blue in the low byte, rows stored
// bottom-up, so that row y lies at the address of row 0 minus y rows.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>

namespace qz {

class Canvas;

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull(); }
  // New size, every pixel 0.
  void SetSize(int width, int height);

  std::uint32_t* ScanLine(int y);
  const std::uint32_t* ScanLine(int y) const;

  // Draws on the bitmap in its own coordinates (row 0 at the top).
  void Paint(const std::function<void(Canvas&)>& draw);
  // A top-down copy for Qt.
  QImage ToImage() const;

 private:
  // Stored upside down: image row i holds bitmap row Height - 1 - i.
  QImage image_;
};

}  // namespace qz
