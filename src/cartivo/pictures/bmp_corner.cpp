#include "cartivo/pictures/bmp_corner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "cartivo/pictures/bmp_rle.h"
#include "cartivo/pictures/picture_import.h"
#include "common/bytes.h"
#include "common/file_io.h"

namespace cartivo {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the old header with 16-bit sizes
constexpr std::uint32_t kV4HeaderSize = 108;   // the first header with an alpha mask
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows stored; top_down says in which order
  bool top_down = false;
  int bits = 0;
  bool run_length = false;               // 8-bit rows in BI_RLE8 or 4-bit rows in BI_RLE4 codes
  std::uint64_t pixels = 0;              // offset of the first stored row
  std::uint64_t headers_end = 0;         // where the headers, masks and colours end
  std::array<std::uint32_t, 3> masks{};  // red, green, blue of 16- and 32-bit rows
  std::uint32_t alpha_mask = 0;          // 0: every pixel is opaque
  std::vector<std::uint32_t> palette;    // 0x00RRGGBB
};

std::uint32_t U32(const std::uint8_t* p) {
  return common::GetU32(p);
}

// The value of one colour mask in 8 bits.
std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  std::uint32_t v = (value & mask) >> shift;
  std::uint32_t top = mask >> shift;
  int width = 0;
  while (width < 32 && (top >> width & 1)) ++width;
  // A narrow channel is moved to the top bits, as the whole-picture reader does, so that a
  // picture reads the same whichever reader takes it.
  return width >= 8 ? v >> (width - 8) : v << (8 - width);
}

// Reads the headers; nothing for a file this reader leaves to the whole-picture readers.
std::optional<Layout> ReadLayout(const common::InputFile& in) {
  std::array<std::uint8_t, kFileHeaderSize + 4> head{};
  if (!in.ReadAt(0, head.data(), head.size()) || head[0] != 'B' || head[1] != 'M')
    return std::nullopt;
  Layout layout;
  layout.pixels = U32(head.data() + 10);
  const std::uint32_t info_size = U32(head.data() + kFileHeaderSize);
  std::uint32_t compression = kRgb;
  std::uint32_t colours = 0;
  int palette_entry = 4;
  std::array<std::uint8_t, 56> info{};
  if (info_size == kCoreHeaderSize) {
    if (!in.ReadAt(kFileHeaderSize, info.data(), kCoreHeaderSize)) return std::nullopt;
    layout.width = common::GetU16(info.data() + 4);
    layout.height = common::GetU16(info.data() + 6);
    layout.bits = common::GetU16(info.data() + 10);
    palette_entry = 3;
  } else if (info_size >= 40 && info_size <= 1024) {
    const std::size_t n = std::min<std::size_t>(info_size, info.size());
    if (!in.ReadAt(kFileHeaderSize, info.data(), n)) return std::nullopt;
    layout.width = static_cast<std::int32_t>(U32(info.data() + 4));
    const auto height = static_cast<std::int32_t>(U32(info.data() + 8));
    layout.top_down = height < 0;
    layout.height = height < 0 ? -static_cast<std::int64_t>(height) : height;
    layout.bits = common::GetU16(info.data() + 14);
    compression = U32(info.data() + 16);
    colours = U32(info.data() + 32);
    if (compression == kBitFields) {
      // The masks are in the larger headers, or follow the 40-byte one.
      if (info_size == 40 && !in.ReadAt(kFileHeaderSize + 40, info.data() + 40, 12))
        return std::nullopt;
      layout.masks = {U32(info.data() + 40), U32(info.data() + 44), U32(info.data() + 48)};
    }
    if (info_size >= kV4HeaderSize) layout.alpha_mask = U32(info.data() + 52);
  } else {
    return std::nullopt;
  }
  if (layout.width <= 0 || layout.height <= 0) return std::nullopt;
  switch (layout.bits) {
    case 1:
    case 4:
    case 8:
      layout.run_length =
          (layout.bits == 8 && compression == kRle8) || (layout.bits == 4 && compression == kRle4);
      if (compression != kRgb && !layout.run_length) return std::nullopt;
      break;
    case 16:
      // Qt's reader takes the alpha mask of 16-bit rows only with the colour masks.
      if (compression == kRgb) {
        layout.masks = {0x7C00, 0x03E0, 0x001F};
        layout.alpha_mask = 0;
      } else if (compression != kBitFields) {
        return std::nullopt;
      }
      break;
    case 24:
      if (compression != kRgb) return std::nullopt;
      layout.alpha_mask = 0;
      break;
    case 32:
      // Plain 32-bit rows keep their fixed colour bytes, but Qt's reader still takes the alpha
      // mask of the header.
      if (compression == kRgb)
        layout.masks = {0xFF0000, 0x00FF00, 0x0000FF};
      else if (compression != kBitFields)
        return std::nullopt;
      break;
    default:
      return std::nullopt;
  }
  const std::uint64_t at =
      kFileHeaderSize + info_size + (compression == kBitFields && info_size == 40 ? 12 : 0);
  layout.headers_end = at;
  if (layout.bits <= 8) {
    layout.alpha_mask = 0;
    const std::uint32_t most = 1u << layout.bits;
    const std::uint32_t count = colours == 0 || colours > most ? most : colours;
    // The whole-picture reader takes as many colours as the header counts, also more than
    // the pixels can use, before it looks for the rows.
    layout.headers_end += std::uint64_t{colours == 0 ? most : colours} * palette_entry;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(count) * palette_entry);
    // A palette cut short leaves the rest black, as the whole-picture readers do.
    const auto got = in.ReadSomeAt(at, raw.data(), raw.size());
    if (got < 0) return std::nullopt;
    layout.palette.assign(most, 0);
    for (std::uint32_t i = 0; i < count && (i + 1) * palette_entry <= got; ++i) {
      const std::uint8_t* e = raw.data() + static_cast<std::size_t>(i) * palette_entry;
      layout.palette[i] = std::uint32_t{e[2]} << 16 | std::uint32_t{e[1]} << 8 | e[0];
    }
  }
  return layout;
}

void DecodeRow(const Layout& layout, const std::uint8_t* row, int width, QRgb* out) {
  for (int x = 0; x < width; ++x) {
    std::uint32_t rgb = 0;
    std::uint32_t alpha = 0xFF;
    switch (layout.bits) {
      case 1:
      case 4:
      case 8: {
        const int bit = x * layout.bits;
        const int index = row[bit / 8] >> (8 - layout.bits - bit % 8) & ((1 << layout.bits) - 1);
        rgb = layout.palette[static_cast<std::size_t>(index)];
        break;
      }
      case 24:
        rgb = std::uint32_t{row[3 * x + 2]} << 16 | std::uint32_t{row[3 * x + 1]} << 8 | row[3 * x];
        break;
      default: {
        const std::uint32_t v = layout.bits == 16 ? common::GetU16(row + 2 * x) : U32(row + 4 * x);
        rgb = Channel(v, layout.masks[0]) << 16 | Channel(v, layout.masks[1]) << 8 |
              Channel(v, layout.masks[2]);
        if (layout.alpha_mask != 0) alpha = Channel(v, layout.alpha_mask);
      }
    }
    out[x] = alpha << 24 | rgb;
  }
}

// Whether height rows of stride bytes from byte from lie in the file, the last of them needing
// only its first last_row bytes. In division, as stride x height may not fit in 64 bits.
bool RowsFit(std::uint64_t from, std::uint64_t last_row, std::uint64_t stride, std::int64_t height,
             std::uint64_t file_size) {
  return file_size >= from && file_size - from >= last_row &&
         (file_size - from - last_row) / stride >= static_cast<std::uint64_t>(height) - 1;
}

std::string RowsText(const Layout& layout, std::uint64_t stride) {
  return "its " + std::to_string(layout.height) + " rows of " + std::to_string(stride) + " bytes";
}

std::string Damaged(const std::string& reason) {
  return "This BMP file is damaged: " + reason + ".";
}

// Run-length rows are decoded here, not by the whole-picture reader, which leaves the pixels
// that the codes pass over (delta codes, ends of lines, an end of bitmap before the last row)
// as the memory held them, and draws data cut short by the end of the file as far as it goes.
std::optional<QImage> ReadRunLengthCorner(const common::InputFile& in, const Layout& layout,
                                          int max_side, std::int64_t whole_pixels) {
  // A picture of more pixels than the whole-picture reader takes is left to it, which refuses
  // it by its size before it reads a pixel, as it refuses every picture it would decode whole.
  if (layout.width * layout.height > whole_pixels) return std::nullopt;
  // Like the whole-picture reader, the codes start at the end of the colours at the earliest.
  const std::uint64_t start = std::max(layout.pixels, layout.headers_end);
  const std::uint64_t size = in.size();
  const RleCanvas canvas{
      .bits = layout.bits,
      .width = layout.width,
      .height = layout.height,
      .top_down = layout.top_down,
      .corner_width = static_cast<int>(std::min<std::int64_t>(layout.width, max_side)),
      .corner_height = static_cast<int>(std::min<std::int64_t>(layout.height, max_side))};
  const RleResult decoded =
      DecodeBmpRle(canvas, [&in, start, size](std::uint64_t at, std::uint8_t* dst, std::size_t n) {
        // The file as big as it was when opened, so that a refusal gives the size it read.
        if (start >= size || at >= size - start) return std::int64_t{0};
        return in.ReadSomeAt(start + at, dst, std::min<std::uint64_t>(n, size - start - at));
      });
  if (decoded.end == RleEnd::kReadError) throw PictureError("Unable to read image data");
  if (decoded.end == RleEnd::kCut)
    throw PictureError(Damaged("its " + std::to_string(layout.height) +
                               " rows of run-length pixels from byte " + std::to_string(start) +
                               " do not fit in its " + std::to_string(size) + " bytes"));
  QImage image(canvas.corner_width, canvas.corner_height, QImage::Format_RGB32);
  if (image.isNull()) throw PictureError("Out of memory");
  for (int y = 0; y < canvas.corner_height; ++y) {
    const std::uint8_t* index =
        decoded.indices.data() + static_cast<std::size_t>(y) * canvas.corner_width;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < canvas.corner_width; ++x) out[x] = 0xFF000000u | layout.palette[index[x]];
  }
  return image;
}

}  // namespace

std::optional<QImage> ReadBmpCorner(const std::string& path, int max_side,
                                    std::int64_t whole_pixels) {
  const common::InputFile in(path);
  if (!in.is_open()) return std::nullopt;  // Qt's reader says why
  const auto layout = ReadLayout(in);
  if (!layout) return std::nullopt;
  if (layout->run_length) return ReadRunLengthCorner(in, *layout, max_side, whole_pixels);
  const std::uint64_t stride =
      (static_cast<std::uint64_t>(layout->width) * layout->bits + 31) / 32 * 4;
  const std::uint64_t size = in.size();
  if (layout->pixels < layout->headers_end) {
    // The whole-picture reader then takes the rows from the end of the colours, each with its
    // padding, and leaves a row it cannot read whole unset: it gets only a file that holds
    // them all, so that the picture is the same on every read.
    const std::string inside = "its pixel data is said to start at byte " +
                               std::to_string(layout->pixels) +
                               ", inside its headers and colours, which end at byte " +
                               std::to_string(layout->headers_end);
    if (!RowsFit(layout->headers_end, stride, stride, layout->height, size))
      throw PictureError(Damaged(inside + ", and " + RowsText(*layout, stride) +
                                 " from there do not fit in its " + std::to_string(size) +
                                 " bytes"));
    if (layout->width * layout->height <= whole_pixels) return std::nullopt;
    throw PictureError(Damaged(inside) + " A damaged BMP is read only whole, up to " +
                       std::to_string(whole_pixels) + " pixels, and this one has " +
                       std::to_string(layout->width) + " x " + std::to_string(layout->height) +
                       ".");
  }
  // Rows missing from the file would have no pixels to read: such a file is refused whatever
  // its size. The last row may lack its padding.
  const std::uint64_t row_bytes =
      (static_cast<std::uint64_t>(layout->width) * layout->bits + 7) / 8;
  if (!RowsFit(layout->pixels, row_bytes, stride, layout->height, size))
    throw PictureError(Damaged(RowsText(*layout, stride) + " from byte " +
                               std::to_string(layout->pixels) + " do not fit in its " +
                               std::to_string(size) + " bytes"));
  const int w = static_cast<int>(std::min<std::int64_t>(layout->width, max_side));
  const int h = static_cast<int>(std::min<std::int64_t>(layout->height, max_side));
  const std::size_t needed = (static_cast<std::size_t>(w) * layout->bits + 7) / 8;
  QImage image(w, h, layout->alpha_mask != 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) throw PictureError("Out of memory");
  std::vector<std::uint8_t> row(needed);
  for (int y = 0; y < h; ++y) {
    // Picture row y (from the top) is stored row y of a top-down file, else row height - 1 - y.
    const std::uint64_t stored =
        layout->top_down ? y : static_cast<std::uint64_t>(layout->height) - 1 - y;
    std::uint64_t at = 0;
    if (__builtin_mul_overflow(stored, stride, &at) ||
        __builtin_add_overflow(at, layout->pixels, &at) || !in.ReadAt(at, row.data(), row.size()))
      throw PictureError("Unable to read image data");
    DecodeRow(*layout, row.data(), w, reinterpret_cast<QRgb*>(image.scanLine(y)));
  }
  return image;
}

}  // namespace cartivo
