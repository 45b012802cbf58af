#include "spritana/frame/frame_reader.h"

#include "common/file_io.h"

namespace spritana {

std::optional<common::Bytes> ReadFrameFile(const std::string& path) {
  return common::ReadWholeFile(path, kMaxFrameFileBytes);
}

FramePictureResult LoadFramePicture(const FrameReader& read, const std::string& path) {
  const std::optional<common::Bytes> bmp = read(path);
  if (!bmp) return {std::nullopt, "cannot be read"};
  return ReadFramePicture(*bmp);
}

}  // namespace spritana
