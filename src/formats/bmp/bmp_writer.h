// Builds an uncompressed bottom-up BMP in memory: the headers are filled in at creation,
// the conversion fills the rows (padding is already zero), and the file is written in one
// piece so a reader never sees half a picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "common/bytes.h"
#include "formats/bmp/bmp_header.h"

namespace formats {

// What the image-size field holds: the bytes of the stored rows, or 0, which an uncompressed
// BMP allows and which the game's sprite and tile pictures carry.
enum class BmpImageSize { kRowBytes, kZero };

// The header fields that differ from one conversion to the next.
struct BmpFields {
  std::int32_t x_pixels_per_metre = 0;
  std::int32_t y_pixels_per_metre = 0;
  std::uint32_t colours_used = 0;
  std::uint32_t important_colours = 0;
  BmpImageSize image_size = BmpImageSize::kRowBytes;
};

class BmpWriter {
 public:
  // bits is 8 (with a 256-entry palette, pixels at 1078) or 24 (pixels at 54). Nothing when
  // the picture does not fit the format's 32-bit fields. The file is built in storage, whose
  // memory is reused: converting many pictures then costs no fresh pages per picture.
  static std::optional<BmpWriter> Create(std::uint32_t width, std::uint32_t height, unsigned bits,
                                         const BmpFields& fields, common::Bytes storage = {});

  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  std::size_t stride() const { return stride_; }

  // Palette entry index of an 8-bit picture.
  void SetPaletteEntry(std::size_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // Stored row i, counted from the bottom row (the first in the file).
  std::uint8_t* BottomRow(std::uint32_t i) {
    return file_.data() + pixel_offset_ + std::size_t{i} * stride_;
  }
  // Row m, counted from the top row (the last in the file).
  std::uint8_t* TopRow(std::uint32_t m) { return BottomRow(height_ - 1 - m); }

  std::span<const std::uint8_t> bytes() const { return file_; }
  common::Bytes Take() { return std::move(file_); }
  // Writes the whole file, replacing path only once all of it is on disk; when it cannot,
  // *error (when error is not null) says which step failed and why.
  bool WriteTo(const std::filesystem::path& path, std::string* error) const;

 private:
  BmpWriter() = default;

  common::Bytes file_;
  std::uint32_t pixel_offset_ = 0;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  std::size_t stride_ = 0;
};

// Serialises the two headers into the first 54 bytes of out.
void WriteBmpHeader(const BmpHeader& header, std::uint8_t* out);

}  // namespace formats
