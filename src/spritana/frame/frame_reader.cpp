/*
 * Gets frame files for the builder in three ways: whole files read from disk under a size limit,
 * parsed frames through any FrameReader, and a picture size taken from the BMP headers alone
 * without reading the pixels.
 */
#include "spritana/frame/frame_reader.h"

#include <array>
#include <limits>

#include "common/file_io.h"
#include "formats/bmp/bmp_reader.h"

namespace spritana {

std::optional<common::Bytes> ReadFrameFile(const std::string& path) {
  return common::ReadWholeFile(path, kMaxFrameFileBytes);
}

FramePictureResult LoadFramePicture(const FrameReader& read, const std::string& path) {
  const std::optional<common::Bytes> bmp = read(path);
  // Any reader failure, including a file over ReadFrameFile's size limit, is reported as "cannot
  // be read".
  if (!bmp) return {std::nullopt, "cannot be read"};
  return ReadFramePicture(*bmp);
}

FrameFileSize ReadFrameFileSize(const std::string& path) {
  std::array<std::uint8_t, formats::kBmpFileHeaderSize + formats::kBmpInfoHeaderSize> head{};
  const common::InputFile in(path);
  // A file shorter than the headers comes through as a shorter span for ParseBmpHeader to judge.
  // Only a failure to open or read counts as unreadable.
  const std::int64_t got = in.is_open() ? in.ReadSomeAt(0, head.data(), head.size()) : -1;
  if (got < 0) return {.error = "cannot be read"};
  const auto header =
      formats::ParseBmpHeader(std::span(head.data(), static_cast<std::size_t>(got)));
  if (!header) return {.error = "Not a BMP picture"};
  if (header->bits != 8) return {.error = UnsupportedDepthError(header->bits)};
  // A negative height marks a picture stored top row first.
  if (header->width <= 0 || header->height == 0 ||
      header->height == std::numeric_limits<std::int32_t>::min())
    return {.error = "Damaged BMP: invalid picture size"};
  FrameFileSize size;
  size.width = static_cast<std::uint32_t>(header->width);
  // INT32_MIN was refused above because it cannot be negated within int32.
  size.height = static_cast<std::uint32_t>(header->height < 0 ? -header->height : header->height);
  return size;
}

}  // namespace spritana
