/*
 * Turns the sprite tests' text drawings into frames and BMP files and back. It also builds seeded
 * figures and decodes encoded records with the archive side's DEF decoder. Draw and Drawn undo
 * each other for '.', '#' and digits 1 to 8. A test can therefore draw an input and compare Drawn
 * output with an expected drawing.
 */
#include "frame_fixture.h"

#include <gtest/gtest.h>

#include "formats/def/def_frame_decoder.h"
#include "support/picture_fixture.h"

namespace spritana_fixtures {

namespace {

std::uint8_t IndexOf(char c) {
  if (c == '.') return 0;
  if (c == '#') return 9;
  // Other characters give their offset from '0' wrapped to a byte, so letters become indices above
  // 9.
  return static_cast<std::uint8_t>(c - '0');
}

char CharOf(std::uint8_t i) {
  if (i == 0) return '.';
  if (i == 9) return '#';
  // Every index above 9 prints as the same '?'.
  return i < 9 ? static_cast<char>('0' + i) : '?';
}

}  // namespace

common::Bytes Indices(const Drawing& rows) {
  common::Bytes out;
  for (const std::string& row : rows)
    for (char c : row) out.push_back(IndexOf(c));
  return out;
}

spritana::FramePicture Draw(const Drawing& rows) {
  spritana::FramePicture f;
  f.height = static_cast<std::uint32_t>(rows.size());
  // Width comes from the first row, so every row must be at least that long.
  f.width = rows.empty() ? 0 : static_cast<std::uint32_t>(rows[0].size());
  f.pixels.resize(std::size_t{f.width} * f.height);
  for (std::uint32_t m = 0; m < f.height; ++m)
    for (std::uint32_t x = 0; x < f.width; ++x) f.At(f.height - 1 - m, x) = IndexOf(rows[m][x]);
  return f;
}

Drawing Drawn(const spritana::FramePicture& frame) {
  Drawing rows;
  for (std::uint32_t m = 0; m < frame.height; ++m) {
    std::string row;
    for (std::uint32_t x = 0; x < frame.width; ++x) row += CharOf(frame.TopRow(m)[x]);
    rows.push_back(row);
  }
  return rows;
}

common::Bytes FrameBmp(std::uint32_t width, std::uint32_t height, const common::Bytes& indices,
                       std::uint8_t seed) {
  fixtures::BmpSpec spec;
  spec.width = static_cast<std::int32_t>(width);
  spec.height = static_cast<std::int32_t>(height);
  // The 1024 pattern bytes fill the 256 four-byte entries of an 8-bit palette, so seeds change
  // colours but not indices.
  return fixtures::MakeBmp(spec, indices, fixtures::Pattern(1024, seed));
}

common::Bytes FrameBmp(const Drawing& rows) {
  return FrameBmp(static_cast<std::uint32_t>(rows[0].size()),
                  static_cast<std::uint32_t>(rows.size()), Indices(rows));
}

common::Bytes Figure(std::uint32_t width, std::uint32_t height, unsigned seed) {
  common::Bytes out(std::size_t{width} * height, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    // A ragged figure in the middle of each row, with runs of 1 to 7 and literals.
    const std::uint32_t from = (y * 7 + seed) % (width / 3 + 1);
    const std::uint32_t to = width - (y * 5 + seed * 3) % (width / 3 + 1);
    for (std::uint32_t x = from; x < to; ++x) {
      // v holds for five columns, so v below 7 gives a run of one index from 1 to 7, while other v
      // give indices 8 to 247 that change every column.
      const unsigned v = (x / 5 + y / 3 + seed) % 23;
      out[std::size_t{y} * width + x] =
          static_cast<std::uint8_t>(v < 7 ? v + 1 : 8 + (x * 13 + y * 7 + seed) % 240);
    }
  }
  return out;
}

common::Bytes DecodeRecord(const common::Bytes& record, std::uint32_t canvas_width,
                           std::uint32_t canvas_height) {
  formats::DefHeader header;
  header.width = canvas_width;
  header.height = canvas_height;
  common::Bytes canvas;
  const std::string error = formats::DecodeDefFrame(record, header, 0, canvas);
  EXPECT_EQ(error, "");
  // Resizing makes the result exactly canvas_width x canvas_height bytes, so callers can index it
  // even after a reported failure.
  canvas.resize(std::size_t{canvas_width} * canvas_height);
  return canvas;
}

}  // namespace spritana_fixtures
