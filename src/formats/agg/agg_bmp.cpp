/*
 * Turns a decoded AGG image of palette indices into the bytes of an 8-bit BMP, and writes such
 * bytes to a file. AggIndexedBmp checks the pixels, fills the BMP's palette from the 6-bit one and
 * copies the rows through a BmpWriter. WriteAggPicture then takes its PictureBytes, passing on a
 * failed conversion's message without writing anything.
 */
#include "formats/agg/agg_bmp.h"

#include <cstring>
#include <string>

#include "common/file_io.h"
#include "formats/bmp/bmp_writer.h"

namespace formats {

namespace {

// These pictures leave the image size 0, which uncompressed pixels allow.
constexpr BmpFields kAggBmpFields{65536, 65536, 256, 0, BmpImageSize::kZero};

}  // namespace

PictureBytes AggIndexedBmp(std::uint32_t width, std::uint32_t height,
                           std::span<const std::uint8_t> pixels, const AggPalette& palette) {
  // The product is taken in 64 bits, so a large width times height cannot wrap; bytes past it are
  // ignored.
  if (pixels.size() < std::uint64_t{width} * height)
    return PictureBytes::Fail("The picture's pixels are missing.");
  auto bmp = BmpWriter::Create(width, height, 8, kAggBmpFields);
  if (!bmp) return PictureBytes::Fail("The picture is too large for a BMP.");
  for (std::size_t i = 0; i < kBmpPaletteEntries; ++i) {
    // Levels are 6-bit; anything above is not a level and is masked off.
    auto level = [&](std::size_t k) {
      // A level of 63 becomes 252.
      return static_cast<std::uint8_t>((palette[3 * i + k] & kAggPaletteMaxLevel) * 4);
    };
    bmp->SetPaletteEntry(i, level(0), level(1), level(2));
  }
  for (std::uint32_t m = 0; m < height && width > 0; ++m)
    std::memcpy(bmp->TopRow(m), pixels.data() + std::size_t{m} * width, width);
  PictureBytes out;
  out.bytes = bmp->Take();
  return out;
}

PictureResult WriteAggPicture(const PictureBytes& picture, const std::filesystem::path& path) {
  if (!picture.ok()) return PictureResult::Fail(picture.message);
  std::string error;
  if (!common::WriteFileAtomic(path, picture.bytes, /*sync=*/false, &error))
    return PictureResult::Fail("The picture cannot be written: " + error);
  return PictureResult::Done(path);
}

}  // namespace formats
