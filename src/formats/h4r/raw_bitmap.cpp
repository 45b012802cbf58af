/*
 * Converts raw bitmaps into 24-bit BMPs and back, and puts the campaign prefix in front of a
 * campaign file. Each conversion checks its source before building the whole destination in memory
 * and writes it once at the end, so every refusal returns before anything is written.
 */
#include "formats/h4r/raw_bitmap.h"

#include <cstring>

#include "common/file_io.h"
#include "formats/bmp/bmp_reader.h"
#include "formats/bmp/bmp_writer.h"
#include "formats/h4r/raw_bitmap_io.h"

namespace formats {

namespace {

// Raw bitmaps and BMPs are written with this resolution.
constexpr BmpFields kRawBmpFields{800, 600, 0, 0};
// Pictures are read whole; a 4 GB picture is far beyond anything the game stores.
constexpr std::uint64_t kPictureFileLimit = UINT32_MAX;

// Also used when a read fails after the file has opened, so one message covers both cases.
std::string CannotOpen(const std::filesystem::path& path) {
  return "Cannot open file " + path.string();
}

// A file that could not be written, with why.
std::string CannotWrite(const std::filesystem::path& path, const std::string& why) {
  return CannotOpen(path) + ": " + common::ReasonAfterName(path, why);
}

}  // namespace

PictureResult ConvertPCXtoBMP(const std::filesystem::path& source,
                              const std::filesystem::path& destination) {
  common::InputFile in(source);
  if (!in.is_open()) return PictureResult::Fail(CannotOpen(source));
  std::uint8_t head[kRawBitmapHeaderSize];
  // Only the header's length is checked here; the kind field is never looked at, so a short file
  // or a failed read is what counts as not a raw bitmap.
  if (in.size() < kRawBitmapHeaderSize || !in.ReadAt(0, head, sizeof head))
    return PictureResult::Fail(source.filename().string() + " is not a raw bitmap.");
  const RawBitmapHeader h = ParseRawBitmapHeader(head);
  if (h.width == 0 || h.height == 0)
    return PictureResult::Fail(source.filename().string() + " holds a picture without pixels.");
  // Taken from width and height in 64 bits, not from the header's size field: 2 x 3 pixels gives
  // 18 bytes. The subtraction cannot wrap, because the file is at least a header long. Bytes after
  // the pixels are ignored.
  const std::uint64_t pixel_bytes = h.PixelBytes();
  if (pixel_bytes > in.size() - kRawBitmapHeaderSize)
    return PictureResult::Fail(source.filename().string() + " is shorter than its picture.");
  auto bmp = BmpWriter::Create(h.width, h.height, 24, kRawBmpFields);
  if (!bmp) return PictureResult::Fail(source.filename().string() + " is too large for a BMP.");
  common::Bytes pixels(static_cast<std::size_t>(pixel_bytes));
  if (!in.ReadAt(kRawBitmapHeaderSize, pixels.data(), pixels.size()))
    return PictureResult::Fail(CannotOpen(source));
  // Raw rows are unpadded at 3 bytes a pixel, so a width of 2 gives rows of 6 bytes.
  const std::size_t row = std::size_t{h.width} * 3;
  // The raw picture is stored top row first, so raw row m goes to the writer's m-th row from the
  // top.
  for (std::uint32_t m = 0; m < h.height; ++m)
    std::memcpy(bmp->TopRow(m), pixels.data() + m * row, row);
  if (std::string why; !bmp->WriteTo(destination, &why))
    return PictureResult::Fail(CannotWrite(destination, why));
  return PictureResult::Done(destination);
}

PictureResult BitmapCompress(const std::filesystem::path& source,
                             const std::filesystem::path& destination) {
  const auto file = common::ReadWholeFile(source, kPictureFileLimit);
  if (!file) return PictureResult::Fail(CannotOpen(source));
  const BmpReadResult read = ReadBmp(*file);
  if (!read.picture) return PictureResult::Fail(source.filename().string() + ": " + read.error);
  const BmpPicture& p = *read.picture;
  if (p.bits != 24)
    return PictureResult::Fail(source.filename().string() +
                               " is not a 24-bit picture; the game's pictures need 24 bits.");
  // A raw bitmap without pixels is refused when it is read back, so it is never packed.
  if (p.width == 0 || p.height == 0)
    return PictureResult::Fail(source.filename().string() + " holds a picture without pixels.");
  RawBitmapHeader h;
  h.height = p.height;
  h.width = p.width;
  // The size field is 32 bits and the whole output must fit in UINT32_MAX bytes, so the header
  // plus the pixels is checked before the cast below.
  if (h.PixelBytes() > UINT32_MAX - kRawBitmapHeaderSize)
    return PictureResult::Fail(source.filename().string() + " is too large.");
  h.size = static_cast<std::uint32_t>(h.PixelBytes());
  common::Bytes out(kRawBitmapHeaderSize + h.size);
  SerializeRawBitmapHeader(
      h, std::span<std::uint8_t, kRawBitmapHeaderSize>(out.data(), kRawBitmapHeaderSize));
  const std::size_t row = p.row_bytes();
  // Rows are written top row first, starting just after the 16-byte header.
  for (std::uint32_t m = 0; m < p.height; ++m)
    std::memcpy(out.data() + kRawBitmapHeaderSize + m * row, p.TopRow(m), row);
  if (std::string why; !common::WriteFileAtomic(destination, out, false, &why))
    return PictureResult::Fail(CannotWrite(destination, why));
  return PictureResult::Done(destination);
}

PictureResult CampainCompress(const std::filesystem::path& source,
                              const std::filesystem::path& destination) {
  // The limit leaves room for the prefix, so the length fits its 32-bit field and the whole output
  // stays within UINT32_MAX bytes.
  auto file = common::ReadWholeFile(source, UINT32_MAX - kCampaignPrefixSize);
  if (!file) return PictureResult::Fail(CannotOpen(source));
  common::Bytes out(kCampaignPrefixSize);
  SerializeCampaignPrefix(
      static_cast<std::uint32_t>(file->size()),
      std::span<std::uint8_t, kCampaignPrefixSize>(out.data(), kCampaignPrefixSize));
  out.insert(out.end(), file->begin(), file->end());
  if (std::string why; !common::WriteFileAtomic(destination, out, false, &why))
    return PictureResult::Fail(CannotWrite(destination, why));
  return PictureResult::Done(destination);
}

}  // namespace formats
