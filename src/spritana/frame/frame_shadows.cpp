#include "spritana/frame/frame_shadows.h"

#include <cstdint>

namespace spritana {

namespace {

// The first column a shadow or border looks at.
constexpr std::uint32_t kFirstColumn = 2;
// Rows the shadow follows the figure before it starts to climb.
constexpr unsigned kFollowRows = 4;

// Paints index 4 at (row, x) when that pixel lies inside the picture and is transparent.
void Shade(FramePicture& frame, std::uint64_t row, std::int64_t x) {
  if (row >= frame.height || x < 0) return;
  std::uint8_t& p = frame.At(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(x));
  if (p == kTransparentIndex) p = kShadowIndex;
}

}  // namespace

void PaintCreatureShadow(FramePicture& frame) {
  if (frame.width <= kFirstColumn) return;
  std::uint64_t r = 0;  // the shadow row; 0 until the figure's lowest row is found
  unsigned c = 0;
  for (std::uint32_t b = 1; b < frame.height; ++b) {
    const std::uint8_t* row = &frame.At(b, 0);
    const std::uint32_t width = frame.width;
    std::uint32_t x = kFirstColumn;
    if (r == 0) {
      while (x < width && row[x] == kTransparentIndex) ++x;
      if (x < width) r = b;
    }
    // A shadow row above the picture paints nothing.
    if (r != 0 && r < frame.height) {
      std::uint8_t* shadow = &frame.At(static_cast<std::uint32_t>(r), 0);
      for (; x < width; ++x) {
        const std::uint8_t s = shadow[x];
        shadow[x] = row[x] != kTransparentIndex && s == kTransparentIndex ? kShadowIndex : s;
      }
    }
    if (r == 0) continue;
    if (c < kFollowRows) ++r, ++c;
    if (b % 3 == 0 && c >= kFollowRows) ++r;
  }
}

void PaintObjectShadow(FramePicture& frame) {
  if (frame.width <= kFirstColumn) return;
  std::uint64_t r = 0;
  unsigned c = 0;
  std::int64_t d = 0;  // how far the shadow leans to the left
  for (std::uint32_t b = 1; b < frame.height; ++b) {
    if (b % 2 == 0) ++d;
    if (b % 6 == 0) --d;
    for (std::uint32_t x = kFirstColumn; x < frame.width; ++x) {
      if (frame.At(b, x) == kTransparentIndex) continue;
      if (r == 0) r = b;
      Shade(frame, r, std::int64_t{x} - d);
    }
    if (r == 0) continue;
    if (c < kFollowRows) ++r, ++c;
    if (b % 2 == 0 && c >= kFollowRows) ++r;
    if (b % 2 == 1 && b % 3 == 0 && c >= kFollowRows) ++r;
  }
}

void PaintLightBorder(FramePicture& frame) {
  if (frame.width <= kFirstColumn) return;
  const auto edge = [&frame](std::uint32_t b, std::uint32_t x) {
    std::uint8_t& p = frame.At(b, x);
    if (p == kTransparentIndex) p = kBorderIndex;
  };
  for (std::uint32_t b = 1; b < frame.height; ++b) {
    for (std::uint32_t x = kFirstColumn; x < frame.width; ++x) {
      const std::uint8_t p = frame.At(b, x);
      if (p == kTransparentIndex || p == kShadowIndex || p == kBorderIndex) continue;
      edge(b, x - 1);
      if (x + 1 < frame.width) edge(b, x + 1);
      edge(b - 1, x);
      if (b + 1 < frame.height) edge(b + 1, x);
    }
  }
}

}  // namespace spritana
