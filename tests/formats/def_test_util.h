// Small helpers shared by the sprite tests: one-frame sprites and the pixels of a BMP read
// back by hand, apart from the project's BMP reader.
#pragma once

#include <cstdint>
#include <vector>

#include "common/bytes.h"
#include "def_fixture.h"

namespace deftest {

using fixtures::DefBytes;

// A one-group sprite of width x height holding frame as its only frame.
inline fixtures::DefFixture OneFrame(std::uint32_t width, std::uint32_t height,
                                     fixtures::DefFixtureFrame frame) {
  fixtures::DefFixture def{.width = width, .height = height};
  def.frames.push_back(std::move(frame));
  def.groups.push_back({.id = 0, .frames = {0}});
  return def;
}

// A compression 1 frame covering a width x height rectangle with one run of index per row.
inline fixtures::DefFixtureFrame SolidFrame(std::uint32_t width, std::uint32_t height,
                                            std::uint8_t index) {
  std::vector<DefBytes> rows(height, DefBytes{index, static_cast<std::uint8_t>(width - 1)});
  return {.name = "f" + std::to_string(index),
          .compression = 1,
          .width = width,
          .height = height,
          .data = fixtures::SegmentData(rows)};
}

struct Shown {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  DefBytes pixels;  // top row first, no padding
  std::uint8_t at(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

// The pixels of an 8-bit bottom-up BMP with its pixels at 1078.
inline Shown ReadShown(const DefBytes& bmp) {
  Shown s;
  s.width = common::GetU32(&bmp[18]);
  s.height = common::GetU32(&bmp[22]);
  const std::size_t stride = (s.width + 3) / 4 * 4;
  for (std::uint32_t m = 0; m < s.height; ++m) {
    const std::uint8_t* row = &bmp[1078 + (s.height - 1 - m) * stride];
    s.pixels.insert(s.pixels.end(), row, row + s.width);
  }
  return s;
}

}  // namespace deftest
