// The frames of a DEF sprite in file order across all its groups, as the archive editor's
// viewer steps through them: slot n (from 1) is frame n; slot 0 is the first frame of the
// last group that has frames.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/def/def_header.h"

namespace formats {

struct DefFrameSlot {
  std::string name;
  std::uint32_t offset = 0;  // of the frame's DefFrameHeader in the file
};

struct DefFrameTable {
  DefHeader header;
  std::vector<DefFrameSlot> frames;  // slot 0, then one per frame
  std::uint16_t frame_count = 0;
};

struct DefFrameTableResult {
  std::optional<DefFrameTable> table;
  std::string error;  // why the sprite was refused
};

// Reads the header and every group of def. A group whose offsets do not start right after
// its names is found by looking up to 255 bytes further for the first word that points at a
// plausible frame header. Counts and offsets are checked against def; a sprite with more
// than 255 groups or 65535 frames, or whose offsets cannot be found, is refused.
DefFrameTableResult ReadDefFrameTable(std::span<const std::uint8_t> def);

}  // namespace formats
