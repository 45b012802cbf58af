#include "formats/pcx/pcx_to_bmp.h"

#include <algorithm>
#include <cstring>

#include "common/file_io.h"
#include "formats/bmp/bmp_writer.h"
#include "formats/pcx/game_pcx_header.h"

namespace formats {

namespace {

constexpr BmpFields kPcxBmpFields{kGamePcxBmpXResolution, kGamePcxBmpYResolution, 0, 0};
// Work memory kept between conversions, up to this size.
constexpr std::size_t kKeptScratch = 16u << 20;

std::string SizeText(const GamePcxHeader& h) {
  return std::to_string(h.size) + " pixel bytes cannot hold " + std::to_string(h.width) + " x " +
         std::to_string(h.height) + " pixels";
}

std::string Palettised(std::span<const std::uint8_t> entry, const GamePcxHeader& h,
                       common::Bytes& out) {
  if (h.size < std::uint64_t{h.width} * h.height) return "Damaged picture: " + SizeText(h);
  auto bmp = BmpWriter::Create(h.width, h.height, 8, kPcxBmpFields, std::move(out));
  if (!bmp) return "Picture too large for a BMP";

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
  // A picture without columns has no pixels however many rows it claims.
  const std::uint32_t rows = h.width == 0 ? 0 : h.height;
  for (std::uint32_t i = 0; i < rows; ++i)
    std::memcpy(bmp->BottomRow(i), data + h.size - (std::size_t{i} + 1) * h.width, h.width);
  out = bmp->Take();
  return {};
}

std::string TrueColour(std::span<const std::uint8_t> entry, const GamePcxHeader& h,
                       common::Bytes& out) {
  const std::uint64_t row = std::uint64_t{h.width} * 3;
  if (h.size < row * h.height) return "Damaged picture: " + SizeText(h) + " of 24 bits";
  auto bmp = BmpWriter::Create(h.width, h.height, 24, kPcxBmpFields, std::move(out));
  if (!bmp) return "Picture too large for a BMP";
  // 24-bit rows are taken from the start of the pixel bytes, top row first; the byte order
  // (blue, green, red) is already the BMP's.
  const std::uint8_t* data = entry.data() + kGamePcxHeaderSize;
  const std::uint32_t rows = h.width == 0 ? 0 : h.height;
  for (std::uint32_t m = 0; m < rows; ++m)
    std::memcpy(bmp->TopRow(m), data + m * row, static_cast<std::size_t>(row));
  out = bmp->Take();
  return {};
}

// Builds the BMP in out; returns why it could not, or nothing.
std::string Convert(std::span<const std::uint8_t> entry, common::Bytes& out) {
  if (entry.size() < kGamePcxHeaderSize)
    return "Damaged picture: the entry is shorter than its header";
  const GamePcxHeader h = GamePcxHeader::Parse(entry.data());
  const std::uint64_t promised = kGamePcxHeaderSize + std::uint64_t{h.size};
  if (entry.size() < promised)
    return "Damaged picture: the entry is shorter than its header promises";
  return entry.size() > promised ? Palettised(entry, h, out) : TrueColour(entry, h, out);
}

}  // namespace

PictureBytes PcxToBmpBytes(std::span<const std::uint8_t> entry) {
  PictureBytes result;
  result.message = Convert(entry, result.bytes);
  if (!result.ok()) result.bytes.clear();
  return result;
}

PictureResult PcxToBmp(std::span<const std::uint8_t> entry, const std::filesystem::path& path) {
  thread_local common::Bytes scratch;
  std::string message = Convert(entry, scratch);
  std::string why;
  if (message.empty() && !common::WriteFileAtomic(path, scratch, /*sync=*/false, &why))
    message = "Can't create: " + path.string() + ": " + common::ReasonAfterName(path, why);
  if (scratch.capacity() > kKeptScratch) common::Bytes().swap(scratch);
  return message.empty() ? PictureResult::Done(path) : PictureResult::Fail(message);
}

}  // namespace formats
