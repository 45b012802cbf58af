// Decodes one DEF frame record onto the sprite's canvas, for all four compressions.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/bytes.h"
#include "formats/def/def_header.h"

namespace formats {

// Spare bytes after the canvas's last row, never shown. Runs are cut at the canvas's right
// edge, so nothing of a frame lands there.
inline constexpr std::size_t kDefCanvasSpare = 200;
// Canvases larger than this are refused: a few bytes of header must not claim gigabytes.
inline constexpr std::uint64_t kMaxDefCanvasPixels = 4096 * 4096;

// Decodes the frame whose record starts at offset in def onto canvas: header.width x
// header.height palette indices, rows top first, then kDefCanvasSpare bytes; everything the
// frame does not store is 0. The part of a frame outside the canvas is left out: a run that
// crosses the right edge is cut there, and each row starts at its own left. Returns why the frame
// was refused (a compression other than 0 to 3, a read past the end of def, a pixel outside the
// canvas), or nothing. canvas is reused storage; after a refusal its contents are unspecified.
std::string DecodeDefFrame(std::span<const std::uint8_t> def, const DefHeader& header,
                           std::uint32_t offset, common::Bytes& canvas);

// What decoding one frame cost: the bytes of the sprite it read and the canvas pixels it
// stored. Only the part of a frame inside the canvas is decoded, so the pixels stored stay
// about the canvas's however the frame's rows share their code bytes; so do the bytes read
// for compressions 2 and 3, while compression 1, whose rows follow each other, reads no
// byte twice.
struct DefDecodeCost {
  std::uint64_t bytes_read = 0;
  std::uint64_t pixels_stored = 0;
};

// The same, and what it cost.
std::string DecodeDefFrame(std::span<const std::uint8_t> def, const DefHeader& header,
                           std::uint32_t offset, common::Bytes& canvas, DefDecodeCost& cost);

}  // namespace formats
