#include "formats/def/def_frame_decoder.h"

#include <algorithm>
#include <cstring>

#include "formats/def/def_compression.h"
#include "formats/def/def_frame_header.h"

namespace formats {

namespace {

constexpr std::uint64_t kRawFrameBytes = 1024;
constexpr std::uint32_t kBlockWidth = 32;
constexpr std::uint8_t kLiteralSegment = 0xFF;
constexpr unsigned kLiteralClass = 7;
// Rows of the shifted sprite kind that its compression 1 frames leave out at the bottom.
constexpr std::uint32_t kShiftedRowsLeftOut = 3;
// How far back the shifted sprite kind's segment offsets are counted from.
constexpr std::uint64_t kShiftedDataStartBack = 8;

const char* const kPastEnd = "Damaged sprite: a frame reads past the end of the file";
const char* const kOutside = "Damaged sprite: a frame draws outside its canvas";

// Bounded reads from the sprite's bytes and bounded stores into the canvas. Each run is
// checked once as a whole, so the check costs nothing per pixel.
class FrameWriter {
 public:
  FrameWriter(std::span<const std::uint8_t> def, common::Bytes& canvas, DefDecodeCost& cost)
      : def_(def), canvas_(canvas), cost_(cost) {}

  bool Seek(std::uint64_t at) {
    pos_ = at;
    return at <= def_.size();
  }
  bool Byte(std::uint8_t& b) {
    if (pos_ >= def_.size()) return Fail(kPastEnd);
    b = def_[pos_++];
    ++cost_.bytes_read;
    return true;
  }
  const std::uint8_t* Take(std::uint64_t n) {
    if (pos_ > def_.size() || n > def_.size() - pos_) return Fail(kPastEnd), nullptr;
    const std::uint8_t* p = def_.data() + pos_;
    pos_ += n;
    cost_.bytes_read += n;
    return p;
  }
  bool Fill(std::uint64_t at, std::uint64_t n, std::uint8_t index) {
    if (n == 0) return true;
    if (!Inside(at, n)) return Fail(kOutside);
    std::memset(canvas_.data() + at, index, n);
    cost_.pixels_stored += n;
    return true;
  }
  // Reads n literal pixels and stores the first kept of them; the rest lie right of the
  // canvas.
  bool Copy(std::uint64_t at, std::uint64_t n, std::uint64_t kept) {
    const std::uint8_t* src = Take(n);
    if (!src) return false;
    if (kept == 0) return true;
    if (!Inside(at, kept)) return Fail(kOutside);
    std::memcpy(canvas_.data() + at, src, kept);
    cost_.pixels_stored += kept;
    return true;
  }
  bool Fail(const char* why) {
    error_ = why;
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  bool Inside(std::uint64_t at, std::uint64_t n) const {
    return at <= canvas_.size() && n <= canvas_.size() - at;
  }

  std::span<const std::uint8_t> def_;
  common::Bytes& canvas_;
  DefDecodeCost& cost_;
  std::uint64_t pos_ = 0;
  std::string error_;
};

// Where a stored row begins on the canvas, and how much of the frame the canvas shows. Only
// that part is decoded: rows that share their code bytes would otherwise cost rows x frame
// width, however small the file. A frame inside its canvas is decoded whole.
struct Placement {
  std::uint64_t canvas_width = 0;
  std::uint64_t canvas_height = 0;
  std::uint64_t left = 0;
  std::uint64_t top = 0;
  std::uint64_t At(std::uint64_t row, std::uint64_t x) const {
    return (row + top) * canvas_width + left + x;
  }
  // The stored rows from the first that lie on the canvas; those below it are never read.
  std::uint64_t RowsShown(std::uint64_t rows) const {
    return top >= canvas_height ? 0 : std::min(rows, canvas_height - top);
  }
  // Whether column x of a stored row is left of the canvas's right edge.
  bool Shown(std::uint64_t x) const { return left + x < canvas_width; }
  // How many of the n pixels of a run that starts at column x lie left of the right edge:
  // the rest would land at the start of the next canvas row.
  std::uint64_t Kept(std::uint64_t x, std::uint64_t n) const {
    return Shown(x) ? std::min(n, canvas_width - left - x) : 0;
  }
};

bool DecodeSegments(FrameWriter& w, const DefFrameHeader& f, const DefHeader& h,
                    std::uint64_t offset) {
  std::uint64_t data_start = offset + kDefFrameHeaderSize;
  Placement place{h.width, h.height, f.left, f.top};
  std::uint64_t width = f.width;
  std::uint64_t height = f.height;
  if (h.type == kDefTypeShiftedFrames) {
    place.left = place.top = 0;
    width = h.width;
    height = h.height > kShiftedRowsLeftOut ? h.height - kShiftedRowsLeftOut : 0;
    data_start -= kShiftedDataStartBack;
  }
  // A frame without a visible pixel has no row table at all; its record may end the file.
  // Nor is one read for a frame wholly below its canvas.
  const std::uint64_t rows = place.RowsShown(height);
  if (width == 0 || rows == 0) return true;

  // The rows' segments follow each other, so only the first row's offset is needed.
  if (!w.Seek(offset + kDefFrameHeaderSize)) return w.Fail(kPastEnd);
  const std::uint8_t* table = w.Take(4);
  if (!table) return false;
  const std::int64_t first = common::GetI32(table);
  if (first < 0 || !w.Seek(data_start + static_cast<std::uint64_t>(first))) return w.Fail(kPastEnd);

  // A row begins where the one before it ended, so the part of a row right of the canvas is
  // still read to find the next row, but not stored; no two rows share bytes here, so that
  // reading is bounded by the file.
  for (std::uint64_t r = 0; r < rows; ++r) {
    for (std::uint64_t x = 0; x < width;) {
      std::uint8_t code = 0, length = 0;
      if (!w.Byte(code) || !w.Byte(length)) return false;
      const std::uint64_t n = std::uint64_t{length} + 1;
      const std::uint64_t kept = place.Kept(x, n);
      const bool ok = code == kLiteralSegment ? w.Copy(place.At(r, x), n, kept)
                                              : w.Fill(place.At(r, x), kept, code);
      if (!ok) return false;
      x += n;
    }
  }
  return true;
}

// Compressions 2 and 3: one u16 offset per row or per 32-pixel block, then code bytes.
bool DecodeCodes(FrameWriter& w, const DefFrameHeader& f, const DefHeader& h, std::uint64_t offset,
                 DefCompression compression) {
  const std::uint64_t data_start = offset + kDefFrameHeaderSize;
  const Placement place{h.width, h.height, f.left, f.top};
  const bool blocks = compression == DefCompression::kBlockCodes;
  const std::uint64_t entries_per_row = blocks ? f.width / kBlockWidth : 1;
  if (f.width == 0 || f.height == 0 || !place.Shown(0)) return true;

  // Each row is found through the table, so rows below the canvas are skipped unread and a
  // row stops at the canvas's right edge.
  const std::uint64_t rows = place.RowsShown(f.height);
  for (std::uint64_t r = 0; r < rows; ++r) {
    if (!w.Seek(data_start + 2 * r * entries_per_row)) return w.Fail(kPastEnd);
    const std::uint8_t* entry = w.Take(2);
    if (!entry || !w.Seek(data_start + common::GetU16(entry))) return w.Fail(kPastEnd);
    for (std::uint64_t x = 0; x < f.width && place.Shown(x);) {
      std::uint8_t code = 0;
      if (!w.Byte(code)) return false;
      const unsigned cls = code >> 5;
      const std::uint64_t n = (code & 31u) + 1;
      const std::uint64_t kept = place.Kept(x, n);
      bool ok = false;
      if (cls == kLiteralClass)
        ok = w.Copy(place.At(r, x), n, kept);
      else if (cls == 0)
        ok = w.Fill(place.At(r, x), kept, 0);
      else
        ok = w.Fill(place.At(r, x), kept, blocks ? static_cast<std::uint8_t>(cls) : 2);
      if (!ok) return false;
      x += n;
    }
  }
  return true;
}

bool DecodeRaw(FrameWriter& w, const DefHeader& h, std::uint64_t offset) {
  // The stored bytes are rows of the canvas's own width, so only a canvas of at most 1024
  // pixels (the game's 32 by 32) can be told apart from what follows the frame.
  const std::uint64_t pixels = std::uint64_t{h.width} * h.height;
  if (pixels > kRawFrameBytes)
    return w.Fail("Damaged sprite: a raw frame cannot fill a canvas larger than 32 by 32");
  if (!w.Seek(offset + kDefFrameHeaderSize)) return w.Fail(kPastEnd);
  return w.Copy(0, pixels, pixels);
}

}  // namespace

std::string DecodeDefFrame(std::span<const std::uint8_t> def, const DefHeader& header,
                           std::uint32_t offset, common::Bytes& canvas) {
  DefDecodeCost cost;
  return DecodeDefFrame(def, header, offset, canvas, cost);
}

std::string DecodeDefFrame(std::span<const std::uint8_t> def, const DefHeader& header,
                           std::uint32_t offset, common::Bytes& canvas, DefDecodeCost& cost) {
  const std::uint64_t pixels = std::uint64_t{header.width} * header.height;
  if (header.width == 0 || header.height == 0) return "Damaged sprite: the canvas is empty";
  if (pixels > kMaxDefCanvasPixels)
    return "Sprite too large: " + std::to_string(header.width) + " x " +
           std::to_string(header.height) + " pixels";
  if (offset > def.size() || def.size() - offset < kDefFrameHeaderSize)
    return "Damaged sprite: a frame lies past the end of the file";
  const DefFrameHeader frame = DefFrameHeader::Parse(def.data() + offset);
  const auto compression = ToDefCompression(frame.compression);
  if (!compression)
    return "Damaged sprite: unknown frame compression " + std::to_string(frame.compression);
  if (*compression == DefCompression::kBlockCodes && frame.width % kBlockWidth != 0)
    return "Damaged sprite: a frame of 32-pixel blocks is " + std::to_string(frame.width) +
           " pixels wide";

  canvas.assign(pixels + kDefCanvasSpare, 0);
  FrameWriter w(def, canvas, cost);
  bool ok = false;
  switch (*compression) {
    case DefCompression::kRaw:
      ok = DecodeRaw(w, header, offset);
      break;
    case DefCompression::kSegments:
      ok = DecodeSegments(w, frame, header, offset);
      break;
    case DefCompression::kRowCodes:
    case DefCompression::kBlockCodes:
      ok = DecodeCodes(w, frame, header, offset, *compression);
      break;
  }
  return ok ? std::string() : w.error();
}

}  // namespace formats
