#include "cartivo/pictures/bmp_rle.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace cartivo {
namespace {

// The stream's bytes in order, through a buffer, so that the reader is asked once a chunk.
class StreamBytes {
 public:
  explicit StreamBytes(const RleReader& read) : read_(read) {}

  // The next n bytes; false when the stream ends before them or cannot be read.
  bool Take(std::uint8_t* dst, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      if (next_ == filled_ && !Fill()) return false;
      dst[i] = buffer_[next_++];
    }
    return true;
  }

  bool failed() const { return failed_; }

 private:
  bool Fill() {
    if (failed_ || ended_) return false;
    const std::int64_t got = read_(offset_, buffer_.data(), buffer_.size());
    if (got < 0) failed_ = true;
    if (got <= 0) {
      ended_ = true;
      return false;
    }
    offset_ += static_cast<std::uint64_t>(got);
    next_ = 0;
    filled_ = static_cast<std::size_t>(got);
    return true;
  }

  const RleReader& read_;
  std::array<std::uint8_t, 64 * 1024> buffer_{};
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  std::uint64_t offset_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

// The index i of a run of 4-bit pixels packed two a byte, the high half first.
std::uint8_t Nibble(const std::uint8_t* bytes, std::int64_t i) {
  const std::uint8_t b = bytes[i / 2];
  return i % 2 == 0 ? b >> 4 : b & 0x0F;
}

}  // namespace

RleResult DecodeBmpRle(const RleCanvas& canvas, const RleReader& read) {
  RleResult result;
  const std::int64_t corner_width = canvas.corner_width;
  result.indices.assign(static_cast<std::size_t>(corner_width) * canvas.corner_height, 0);
  auto in = std::make_unique<StreamBytes>(read);
  std::int64_t x = 0;
  std::int64_t y = 0;  // rows of the stream, from its first
  const auto ended = [&in, &result] {
    result.end = in->failed() ? RleEnd::kReadError : RleEnd::kCut;
    return std::move(result);
  };
  // Puts count pixels at the place the stream reached, pixel(i) giving the i-th, and moves on.
  const auto put = [&](std::int64_t count, const auto& pixel) {
    const std::int64_t row = canvas.top_down ? y : canvas.height - 1 - y;
    if (row < canvas.corner_height) {
      std::uint8_t* out = result.indices.data() + row * corner_width;
      for (std::int64_t i = 0, n = std::min(count, corner_width - x); i < n; ++i)
        out[x + i] = pixel(i);
    }
    x += count;
  };
  while (y < canvas.height) {
    std::array<std::uint8_t, 2> code{};
    if (!in->Take(code.data(), 2)) return ended();
    if (code[0] != 0) {
      const std::uint8_t value = code[1];
      if (canvas.bits == 8)
        put(code[0], [value](std::int64_t) { return value; });
      else
        put(code[0], [&value](std::int64_t i) { return Nibble(&value, i % 2); });
      continue;
    }
    switch (code[1]) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return result;
      case 2: {  // delta: on along the row and on to later rows
        std::array<std::uint8_t, 2> delta{};
        if (!in->Take(delta.data(), 2)) return ended();
        x += delta[0];
        y += delta[1];
        break;
      }
      default: {  // a literal of code[1] pixels, padded to a whole 16-bit word
        const std::int64_t count = code[1];
        auto bytes = static_cast<std::size_t>(canvas.bits == 8 ? count : (count + 1) / 2);
        bytes += bytes % 2;
        std::array<std::uint8_t, 256> literal{};
        if (!in->Take(literal.data(), bytes)) return ended();
        if (canvas.bits == 8)
          put(count, [&literal](std::int64_t i) { return literal[i]; });
        else
          put(count, [&literal](std::int64_t i) { return Nibble(literal.data(), i); });
      }
    }
  }
  return result;
}

}  // namespace cartivo
