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

// A frame file larger than this is refused rather than read: while a sprite is built, its
// pixels are held in memory several times over (file, picture, encoded record).
inline constexpr std::uint64_t kMaxFrameFileBytes = std::uint64_t{1} << 30;

// Reads a frame file; nothing when it cannot be read.
using FrameReader = std::function<std::optional<common::Bytes>(const std::string& path)>;

// The frame file at path on disk, or nothing when it cannot be read or is too large.
std::optional<common::Bytes> ReadFrameFile(const std::string& path);

// The frame at path read and parsed, or why it cannot be used.
FramePictureResult LoadFramePicture(const FrameReader& read, const std::string& path);

struct FrameFileSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string error;  // why no size can be given
  bool ok() const { return error.empty(); }
};

// The picture size the headers of the frame file at path give, read from its first 54 bytes
// alone: the size is shown as soon as a frame is listed, whatever the file's length.
FrameFileSize ReadFrameFileSize(const std::string& path);

}  // namespace spritana
