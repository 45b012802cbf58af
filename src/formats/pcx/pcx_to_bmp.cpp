#include "formats/pcx/pcx_to_bmp.h"

#include <algorithm>
#include <cstring>

#include "formats/bmp/bmp_writer.h"
#include "formats/common/file_io.h"
#include "formats/pcx/game_pcx_header.h"

namespace formats {

namespace {

constexpr BmpFields kPcxBmpFields{kGamePcxBmpXResolution, kGamePcxBmpYResolution, 0, 0};

PictureBytes Palettised(std::span<const std::uint8_t> entry, const GamePcxHeader& h) {
  const std::uint64_t pixels = std::uint64_t{h.width} * h.height;
  if (h.size < pixels)
    return PictureBytes::Fail("Damaged picture: " + std::to_string(h.size) +
                              " pixel bytes cannot hold " + std::to_string(h.width) + " x " +
                              std::to_string(h.height) + " pixels");
  auto bmp = BmpWriter::Create(h.width, h.height, 8, kPcxBmpFields);
  if (!bmp) return PictureBytes::Fail("Picture too large for a BMP");

  const std::uint8_t* data = entry.data() + kGamePcxHeaderSize;
  // The palette is the 768 bytes after the pixels; a short entry lacks its last colours.
  std::uint8_t palette[kGamePcxPaletteBytes] = {};
  const std::size_t palette_have =
      std::min<std::size_t>(kGamePcxPaletteBytes, entry.size() - kGamePcxHeaderSize - h.size);
  std::memcpy(palette, data + h.size, palette_have);
  for (std::size_t i = 0; i < kBmpPaletteEntries; ++i)
    bmp->SetPaletteEntry(i, palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);

  // Rows are taken from the end of the pixel bytes: bottom row i starts (i + 1) rows before
  // the end, so any surplus bytes at the start of the region are skipped.
  for (std::uint32_t i = 0; i < h.height; ++i)
    std::memcpy(bmp->BottomRow(i), data + h.size - (std::size_t{i} + 1) * h.width, h.width);
  return {bmp->Take(), {}};
}

PictureBytes TrueColour(std::span<const std::uint8_t> entry, const GamePcxHeader& h) {
  const std::uint64_t row = std::uint64_t{h.width} * 3;
  if (h.size < row * h.height)
    return PictureBytes::Fail("Damaged picture: " + std::to_string(h.size) +
                              " pixel bytes cannot hold " + std::to_string(h.width) + " x " +
                              std::to_string(h.height) + " pixels of 24 bits");
  auto bmp = BmpWriter::Create(h.width, h.height, 24, kPcxBmpFields);
  if (!bmp) return PictureBytes::Fail("Picture too large for a BMP");
  // 24-bit rows are taken from the start of the pixel bytes, top row first; the byte order
  // (blue, green, red) is already the BMP's.
  const std::uint8_t* data = entry.data() + kGamePcxHeaderSize;
  for (std::uint32_t m = 0; m < h.height; ++m)
    std::memcpy(bmp->TopRow(m), data + m * row, static_cast<std::size_t>(row));
  return {bmp->Take(), {}};
}

}  // namespace

PictureBytes PcxToBmpBytes(std::span<const std::uint8_t> entry) {
  if (entry.size() < kGamePcxHeaderSize)
    return PictureBytes::Fail("Damaged picture: the entry is shorter than its header");
  const GamePcxHeader h = GamePcxHeader::Parse(entry.data());
  const std::uint64_t promised = kGamePcxHeaderSize + std::uint64_t{h.size};
  if (entry.size() < promised)
    return PictureBytes::Fail("Damaged picture: the entry is shorter than its header promises");
  return entry.size() > promised ? Palettised(entry, h) : TrueColour(entry, h);
}

PictureResult PcxToBmp(std::span<const std::uint8_t> entry, const std::filesystem::path& path) {
  PictureBytes bmp = PcxToBmpBytes(entry);
  if (!bmp.ok()) return PictureResult::Fail(bmp.message);
  if (!WriteFileAtomic(path, bmp.bytes, /*sync=*/false))
    return PictureResult::Fail("Can't create: " + path.string());
  return PictureResult::Done(path);
}

}  // namespace formats
