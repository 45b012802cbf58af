// Frames for the sprite builder's tests, drawn as text (rows top first): '.' is index 0,
// a digit is that index, '#' is index 9. Written apart from the builder so the two check
// each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "spritana/frame/frame_picture.h"

namespace spritana_fixtures {

using Drawing = std::vector<std::string>;

spritana::FramePicture Draw(const Drawing& rows);
Drawing Drawn(const spritana::FramePicture& frame);

// The indices of a drawing, top row first.
common::Bytes Indices(const Drawing& rows);

// An 8-bit bottom-up BMP of width x height indices given top row first, with a palette that
// differs by seed.
common::Bytes FrameBmp(std::uint32_t width, std::uint32_t height, const common::Bytes& indices,
                       std::uint8_t seed = 1);
common::Bytes FrameBmp(const Drawing& rows);

// width x height indices, top row first: a figure of runs and literals with a ragged edge,
// different for each seed.
common::Bytes Figure(std::uint32_t width, std::uint32_t height, unsigned seed);

// Decodes a frame record with the archive side's DEF decoder onto a canvas of the given size;
// the canvas's indices top row first, or the decoder's refusal as a test failure.
common::Bytes DecodeRecord(const common::Bytes& record, std::uint32_t canvas_width,
                           std::uint32_t canvas_height);

}  // namespace spritana_fixtures
