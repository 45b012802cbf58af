// Where the builder's core gets a frame's file from: the disk in the program, a table of
// files in memory in the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "spritana/frame/frame_picture.h"

namespace spritana {

// A frame file larger than this could not be stored in a sprite, whose offsets are 32-bit.
inline constexpr std::uint64_t kMaxFrameFileBytes = UINT32_MAX;

// Reads a frame file; nothing when it cannot be read.
using FrameReader = std::function<std::optional<common::Bytes>(const std::string& path)>;

// The frame file at path on disk, or nothing when it cannot be read or is too large.
std::optional<common::Bytes> ReadFrameFile(const std::string& path);

// The frame at path read and parsed, or why it cannot be used.
FramePictureResult LoadFramePicture(const FrameReader& read, const std::string& path);

}  // namespace spritana
