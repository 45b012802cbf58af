// 32-bit bitmaps as the drawing code walks them: pixels with blue in the low byte, rows stored
// bottom-up, so that row y lies at the address of row 0 minus y rows.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>

namespace qz {

class Canvas;

// How many bits a pixel takes. Pixel routines work on 32-bit bitmaps only; 24-bit ones come
// from pictures loaded as they were stored.
enum class TPixelFormat { pf24bit, pf32bit };

class Bitmap {
 public:
  // Larger bitmaps are refused rather than asked of the allocator: their pixels would need more
  // than 2 GiB, which no picture of the programs comes near.
  static constexpr std::int64_t kMaxBytes = 0x7FFFFFFF;

  Bitmap() = default;
  Bitmap(int width, int height);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull(); }
  // New size, every pixel 0. False when a positive size could not be had (too large, or no
  // memory): the bitmap is then empty.
  bool SetSize(int width, int height);

  TPixelFormat PixelFormat() const { return format_; }
  // Converts the pixels to the format; 24-bit pixels keep blue in their first byte.
  void SetPixelFormat(TPixelFormat format);

  // Rows of a 32-bit bitmap; null for any other format.
  std::uint32_t* ScanLine(int y);
  const std::uint32_t* ScanLine(int y) const;

  // Draws on the bitmap in its own coordinates (row 0 at the top).
  void Paint(const std::function<void(Canvas&)>& draw);
  // A top-down copy for Qt.
  QImage ToImage() const;

 private:
  QImage::Format StorageFormat() const;

  // Stored upside down: image row i holds bitmap row Height - 1 - i.
  QImage image_;
  TPixelFormat format_ = TPixelFormat::pf32bit;
};

}  // namespace qz
