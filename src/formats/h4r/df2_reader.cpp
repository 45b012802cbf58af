/*
 * Reads DF2 data through a cursor whose U8, U16, U32, Bytes and Skip each check the remaining
 * length and return false rather than read past the span. Df2ReadFrameHeader jumps over the
 * variable leading header to the frame count. Df2ReadSequences then walks that many records, each
 * as fields, row entries, pixel bytes and, for kind 4, a tail sized from its last row.
 */
#include "formats/h4r/df2_reader.h"

#include <algorithm>
#include <utility>

#include "common/bytes.h"

namespace formats {

namespace {

constexpr const char* kCutShort = "the DF2 file ends inside a frame";

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// x / d rounded to the nearest integer, halves to the even one.
std::uint64_t RoundHalfEven(std::uint64_t x, std::uint64_t d) {
  // The rounding compares twice the remainder with d: 7 / 2 gives q 3 and r2 2, equal to d with q
  // odd, so 4; 5 / 2 stays 2.
  std::uint64_t q = x / d;
  const std::uint64_t r2 = (x % d) * 2;
  if (r2 > d || (r2 == d && q % 2 == 1)) ++q;
  return q;
}

}  // namespace

bool Df2Cursor::Skip(std::uint64_t n) {
  // pos_ may lie past the end after an unchecked Seek, so it is compared first and the subtraction
  // cannot wrap.
  if (pos_ > bytes_.size() || n > bytes_.size() - pos_) return false;
  pos_ += n;
  return true;
}

bool Df2Cursor::U8(std::uint8_t* v) {
  if (pos_ >= bytes_.size()) return false;
  *v = bytes_[pos_++];
  return true;
}

bool Df2Cursor::U16(std::uint16_t* v) {
  if (pos_ > bytes_.size() || bytes_.size() - pos_ < 2) return false;
  *v = common::GetU16(bytes_.data() + pos_);
  pos_ += 2;
  return true;
}

bool Df2Cursor::U32(std::uint32_t* v) {
  if (pos_ > bytes_.size() || bytes_.size() - pos_ < 4) return false;
  *v = common::GetU32(bytes_.data() + pos_);
  pos_ += 4;
  return true;
}

bool Df2Cursor::Bytes(std::size_t n, std::vector<std::uint8_t>* out) {
  if (pos_ > bytes_.size() || bytes_.size() - pos_ < n) return false;
  out->assign(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
              bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
  pos_ += n;
  return true;
}

std::optional<std::uint32_t> Df2SizeCode(std::uint16_t n, std::uint16_t m) {
  struct Code {
    std::uint16_t n, m;
    std::uint32_t a;
  };
  static constexpr Code kCodes[] = {{1, 1, 0},  {1, 2, 2},  {2, 2, 7},   {1, 3, 5},
                                    {2, 3, 12}, {3, 3, 19}, {3, 4, 25},  {3, 5, 33},
                                    {2, 4, 17}, {4, 4, 34}, {4, 5, 44},  {5, 5, 55},
                                    {5, 6, 65}, {6, 6, 79}, {7, 7, 104}, {9, 9, 172}};
  if (n > m) std::swap(n, m);
  for (const Code& c : kCodes)
    if (c.n == n && c.m == m) return c.a;
  return std::nullopt;
}

bool Df2HasLeadingHeader(std::uint16_t k, std::uint16_t v) {
  return ((k == 4 || k == 5 || k == 6) && v > 256) || (k == 0 && v == 0) || (k == 1 && v < 3) ||
         (k == 2 && (v < 5 || v > 256));
}

std::optional<std::uint16_t> Df2ReadFrameHeader(Df2Cursor& in, std::uint16_t k,
                                                std::string* error) {
  auto cut = [&]() -> std::optional<std::uint16_t> {
    Fail(error, kCutShort);
    return std::nullopt;
  };
  std::uint8_t byte = 0;
  std::uint16_t word = 0;
  if (k > 3) {
    std::uint16_t n = 0, m = 0;
    in.Seek(2);
    if (!in.U8(&byte) || !in.U16(&word) || !in.U16(&n) || !in.U16(&m)) return cut();
    const auto a = Df2SizeCode(n, m);
    // Any position the reader could pick for an unknown pair would be a guess.
    if (!a) {
      Fail(error, "the DF2 file's header holds the size codes " + std::to_string(n) + " " +
                      std::to_string(m) + ", which are not known");
      return std::nullopt;
    }
    // b depends on k: 4 for kinds 4 and 5, 10 otherwise, so a size code of 7 with k 6 puts the
    // next word at 27.
    const std::uint32_t b = (k == 4 || k == 5) ? 4 : 10;
    std::uint32_t c = 8;
    // Seek does no bounds check; a position past the end surfaces as a cut-short error at the next
    // read.
    in.Seek(*a + b + 10);
    std::uint16_t l1 = 0, l2 = 0, l3 = 0;
    if (!in.U16(&word) || !in.U16(&l1) || !in.Skip(l1)) return cut();
    if (!in.U16(&word) || !in.U16(&l2)) return cut();
    // A zero length means the field is absent: the cursor steps back over its 4 bytes, and the
    // padding c falls from 8 to 4 to 0 as more fields are present.
    if (l2 == 0) {
      in.Seek(in.pos() - 4);
    } else {
      c = 4;
      if (!in.Skip(l2) || !in.U16(&word) || !in.U16(&l3)) return cut();
      if (l3 == 0) {
        in.Seek(in.pos() - 4);
      } else {
        c = 0;
        if (!in.Skip(l3)) return cut();
      }
    }
    std::uint8_t t = 0;
    if (!in.Skip(c) || !in.U8(&byte) || !in.U8(&t)) return cut();
    // The tail depends on k and, for kind 6, on the byte t just read: 21 when t is 1, else 13;
    // kind 5 skips 7, and kind 4 skips 6.
    const std::uint64_t tail = k == 6 ? (t == 1 ? 21 : 13) : k == 5 ? 7 : 6;
    if (!in.Skip(tail)) return cut();
  } else if (k == 2) {
    std::uint8_t f = 0;
    in.Seek(3);
    if (!in.U8(&f)) return cut();
    // A non-zero byte at offset 3 means a length-prefixed field at offset 14; otherwise reading
    // resumes at offset 2.
    if (f != 0) {
      std::uint16_t l = 0;
      in.Seek(14);
      if (!in.U16(&l) || !in.Skip(l)) return cut();
    } else {
      in.Seek(2);
    }
    std::uint16_t v = 0;
    if (!in.U16(&v)) return cut();
    if (v == 3 && !in.Skip(6)) return cut();
  } else if (k == 0) {
    in.Seek(8);
  } else if (k == 1) {
    in.Seek(4862);
  }
  // For k 3 no branch moves the cursor, so the count is read wherever the caller left it.
  std::uint16_t count = 0;
  if (!in.U16(&count)) return cut();
  return count;
}

std::optional<Df2FrameRecord> Df2ReadRecordFields(Df2Cursor& in, std::string* error) {
  Df2FrameRecord r;
  std::uint16_t name_length = 0;
  if (!in.U16(&r.colour_count) || !in.U16(&r.flag)) {
    Fail(error, kCutShort);
    return std::nullopt;
  }
  if (r.colour_count > kDf2MaxColours) {
    Fail(error, "a DF2 frame lists more than 256 colours");
    return std::nullopt;
  }
  if (!in.Bytes(std::size_t{r.colour_count} * 3, &r.palette) || !in.U16(&name_length) ||
      !in.Skip(name_length) || !in.U8(&r.kind) || !in.U32(&r.left) || !in.U32(&r.top) ||
      !in.U32(&r.width) || !in.U32(&r.height)) {
    Fail(error, kCutShort);
    return std::nullopt;
  }
  return r;
}

std::optional<std::vector<Df2RowEntry>> Df2ReadRows(Df2Cursor& in, const Df2FrameRecord& r,
                                                    std::string* error) {
  // A top above height would wrap the unsigned subtraction to a count near four billion.
  if (r.top > r.height) {
    Fail(error, "a DF2 frame starts below its own height");
    return std::nullopt;
  }
  const std::uint32_t count = r.height - r.top;
  // Each entry takes 8 bytes: a count the file cannot hold is refused before anything is made.
  if (std::uint64_t{count} * 8 > in.size() - std::min(in.pos(), in.size())) {
    Fail(error, kCutShort);
    return std::nullopt;
  }
  std::vector<Df2RowEntry> rows(count);
  for (Df2RowEntry& e : rows) {
    if (!in.U16(&e.x_start) || !in.U16(&e.x_end) || !in.U32(&e.offset)) {
      Fail(error, kCutShort);
      return std::nullopt;
    }
    if (e.x_end < e.x_start) {
      Fail(error, "a DF2 frame has a row that ends before it starts");
      return std::nullopt;
    }
  }
  return rows;
}

bool Df2ReadSequences(Df2Cursor& in, std::uint32_t count, std::string* error) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto r = Df2ReadRecordFields(in, error);
    if (!r) return false;
    // A record this tall ends after its height: its rows are neither read nor skipped, and the
    // next record is read straight after.
    if (r->height >= kDf2HiddenHeight) continue;
    const auto rows = Df2ReadRows(in, *r, error);
    if (!rows) return false;
    std::uint64_t pixels = 0;
    // The pixel bytes total the widths of all rows, one byte per pixel; no difference is negative,
    // since Df2ReadRows refused reversed rows.
    for (const Df2RowEntry& e : *rows) pixels += e.x_end - e.x_start;
    if (!in.Skip(pixels)) return Fail(error, kCutShort);
    if (r->kind != kDf2TailKind) continue;
    // t is the last row's offset plus its width: offset 100 and columns 10 to 30 give t 120, so 60
    // bytes are skipped, plus 1 (120 / 128 rounds to 1) when flag is 1.
    const std::uint64_t t = rows->empty() ? 0
                                          : std::uint64_t{rows->back().offset} +
                                                rows->back().x_end - rows->back().x_start;
    std::uint64_t skip = RoundHalfEven(t, 2);
    if (r->flag == 1) skip += RoundHalfEven(t, 128);
    if (!in.Skip(skip)) return Fail(error, kCutShort);
    // The next record starts at the first u32 no greater than 0x10100 (a colour count and a
    // flag); the search stops at the end of the file.
    std::uint32_t v = 0;
    for (;;) {
      const std::uint64_t at = in.pos();
      if (!in.U32(&v)) return Fail(error, kCutShort);
      // Each probe reads four bytes and restores the position, so an accepted value is left for
      // Df2ReadRecordFields to read, and a rejected one moves the search on by one byte.
      in.Seek(at);
      if (v <= 0x10100) break;
      in.Seek(at + 1);
    }
  }
  return true;
}

}  // namespace formats
