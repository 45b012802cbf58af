/*
 * Draws ICN row codes onto a caller's canvas. Codes hands out bytes until the sprite's data ends,
 * and each decoder returns as soon as a code or its operand is missing, leaving the rest of the
 * canvas as it was. Row keeps a 64-bit cursor per row and writes only while that cursor is inside
 * the width, so runs and skips past the edge only move the cursor.
 */
#include "formats/agg/icn_decode.h"

namespace formats {

namespace {

// The codes, read one byte at a time; decoding stops where they end.
class Codes {
 public:
  explicit Codes(std::span<const std::uint8_t> data) : data_(data) {}
  bool Next(std::uint8_t& b) {
    if (pos_ >= data_.size()) return false;
    b = data_[pos_++];
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// One canvas row. Codes that run past the row's width draw nothing there: a sprite never
// writes outside its own row, let alone its canvas.
class Row {
 public:
  Row(std::uint8_t* row, std::uint32_t width) : row_(row), width_(width) {}
  void Put(std::uint8_t index, std::uint64_t n = 1) {
    // Pixels past the width are counted but not written; for example, with width 4, x 3 and n 5,
    // one pixel is written and x ends at 8.
    for (; n > 0 && x_ < width_; --n) row_[x_++] = index;
    x_ += n;
  }
  void Skip(std::uint64_t n) { x_ += n; }

 private:
  std::uint8_t* row_;
  std::uint32_t width_;
  std::uint64_t x_ = 0;
};

}  // namespace

void DecodeIcnHMMI(std::span<const std::uint8_t> data, std::uint32_t width, std::uint32_t height,
                   std::span<std::uint8_t> canvas) {
  // A canvas smaller than width x height is left untouched rather than partly drawn.
  if (canvas.size() < std::uint64_t{width} * height) return;
  Codes codes(data);
  for (std::uint32_t y = 0; y < height; ++y) {
    Row row(canvas.data() + std::size_t{y} * width, width);
    std::uint8_t code;
    while (true) {
      if (!codes.Next(code)) return;
      // A 0 ends only the current row; rows never reached keep their values when the codes run out
      // first.
      if (code == 0) break;
      if (code < 128) {
        for (std::uint8_t n = code; n > 0; --n) {
          std::uint8_t index;
          if (!codes.Next(index)) return;
          row.Put(index);
        }
      } else {
        row.Skip(code - 128u);
      }
    }
  }
}

void DecodeIcnHMMII(std::span<const std::uint8_t> data, std::uint32_t width, std::uint32_t height,
                    std::span<std::uint8_t> canvas) {
  if (canvas.size() < std::uint64_t{width} * height) return;
  Codes codes(data);
  for (std::uint32_t y = 0; y < height; ++y) {
    Row row(canvas.data() + std::size_t{y} * width, width);
    while (true) {
      std::uint8_t code;
      if (!codes.Next(code)) return;
      if (code == 0) break;
      if (code < 128) {
        for (std::uint8_t n = code; n > 0; --n) {
          std::uint8_t index;
          if (!codes.Next(index)) return;
          row.Put(index);
        }
      } else if (code == 128) {
        return;
      } else if (code < 192) {
        row.Skip(code - 128u);
      } else if (code == 192) {
        // Bit 0x40 of b tells shadow from transparent; both stay index 0 here.
        std::uint8_t b;
        if (!codes.Next(b)) return;
        std::uint8_t count = b & 3;
        // When the low two bits give 0, the following byte is the count; that byte may itself be
        // 0, which skips nothing.
        if (count == 0 && !codes.Next(count)) return;
        row.Skip(count);
      } else if (code == 193) {
        std::uint8_t count;
        std::uint8_t index;
        if (!codes.Next(count) || !codes.Next(index)) return;
        // A count of 0 draws nothing but still uses up both operands.
        row.Put(index, count);
      } else {
        std::uint8_t index;
        if (!codes.Next(index)) return;
        row.Put(index, code - 192u);
      }
    }
  }
}

void DecodeIcnHMMIIMonochrome(std::span<const std::uint8_t> data, std::uint32_t width,
                              std::uint32_t height, std::span<std::uint8_t> canvas) {
  if (canvas.size() < std::uint64_t{width} * height) return;
  Codes codes(data);
  for (std::uint32_t y = 0; y < height; ++y) {
    Row row(canvas.data() + std::size_t{y} * width, width);
    while (true) {
      std::uint8_t code;
      if (!codes.Next(code)) return;
      if (code == 0) break;
      if (code == 128) return;
      if (code < 128)
        row.Put(kIcnMonochromeIndex, code);
      else
        row.Skip(code - 128u);
    }
  }
}

}  // namespace formats
