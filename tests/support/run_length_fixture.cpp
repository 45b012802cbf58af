/*
 * Encodes palette-index pictures as BMP run-length data for the tests. Writer gathers two-byte
 * codes. RunLengthData walks the stored rows from the bottom picture row up and finds the next
 * pixel that skip keeps. It moves there with delta or end-of-line codes, hands the unbroken kept
 * stretch to Stretch, and closes with an end of bitmap. RunLengthBmp wraps such data in a 54-byte
 * header and a palette.
 */
#include "support/run_length_fixture.h"

#include <cstdlib>
#include <stdexcept>

namespace fixtures {
namespace {

class Writer {
 public:
  explicit Writer(int bits) : bits_(bits) {}

  void Code(std::uint8_t a, std::uint8_t b) { out_.insert(out_.end(), {a, b}); }

  void Delta(int dx, int dy) {
    // Both delta bytes are unsigned counts, so a backward move or one past 255 cannot be written.
    if (dx < 0 || dx > 255 || dy < 0 || dy > 255)
      throw std::invalid_argument("a delta code moves at most 255 pixels and rows");
    Code(0, 2);
    Code(static_cast<std::uint8_t>(dx), static_cast<std::uint8_t>(dy));
  }

  // Pixels of one row with nothing left out among them: runs of two or more of one index, and
  // literals of the stretches between them (one or two pixels as runs, as a literal holds
  // three or more).
  void Stretch(const std::uint8_t* p, int n) {
    int i = 0;
    while (i < n) {
      int same = 1;
      while (i + same < n && same < 255 && p[i + same] == p[i]) ++same;
      if (same >= 2) {
        Run(same, p[i]);
        i += same;
        continue;
      }
      int literal = 1;
      // The literal grows until the next two pixels are equal and would start a run, e.g. 1,2,3,3
      // gives a literal of 2 (then two single runs) followed by a run of two 3s.
      while (i + literal < n && literal < 255 &&
             (i + literal + 1 >= n || p[i + literal + 1] != p[i + literal]))
        ++literal;
      // A literal of 1 or 2 would read as the escape codes 0,1 (end of bitmap) or 0,2 (delta), so
      // such pixels go out as runs of one.
      if (literal < 3) {
        for (int k = 0; k < literal; ++k) Run(1, p[i + k]);
      } else {
        Literal(p + i, literal);
      }
      i += literal;
    }
  }

  ByteVector Take() { return std::move(out_); }

 private:
  void Run(int count, std::uint8_t index) {
    Code(static_cast<std::uint8_t>(count),
         bits_ == 8 ? index : static_cast<std::uint8_t>(index << 4 | (index & 0x0F)));
  }

  void Literal(const std::uint8_t* p, int count) {
    Code(0, static_cast<std::uint8_t>(count));
    std::size_t bytes = 0;
    if (bits_ == 8) {
      out_.insert(out_.end(), p, p + count);
      bytes = static_cast<std::size_t>(count);
    } else {
      for (int k = 0; k < count; k += 2) {
        // An odd count leaves the low half of the last byte zero.
        const std::uint8_t low = k + 1 < count ? p[k + 1] & 0x0F : 0;
        out_.push_back(static_cast<std::uint8_t>(p[k] << 4 | low));
        ++bytes;
      }
    }
    // Literal bytes are padded to an even count so the next code starts on a two-byte boundary.
    if (bytes % 2 != 0) out_.push_back(0);
  }

  int bits_;
  ByteVector out_;
};

void Put(ByteVector& b, std::size_t at, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

ByteVector RunLengthData(int bits, int width, int height, const ByteVector& indices,
                         const std::function<bool(int x, int y)>& skip) {
  // Stored row s is picture row height - 1 - s.
  const auto kept = [&](int x, int s) { return !skip(x, height - 1 - s); };
  Writer out(bits);
  int x = 0;
  int s = 0;
  for (;;) {
    // The next pixel written, in the order of the data.
    int nx = x;
    int ns = s;
    // Steps forward past skipped pixels, wrapping to column 0 of the next stored row.
    while (ns < height && (nx >= width || !kept(nx, ns))) {
      if (++nx >= width) {
        nx = 0;
        ++ns;
      }
    }
    // When nothing kept remains, the loop ends and the end of bitmap follows the last written
    // pixel; the skipped rest gets no codes.
    if (ns >= height) break;
    if (ns == s) {
      if (nx > x) out.Delta(nx - x, 0);
    } else if (nx >= x) {
      out.Delta(nx - x, ns - s);
    } else {
      out.Code(0, 0);  // end of line
      if (ns > s + 1 || nx > 0) out.Delta(nx, ns - s - 1);
    }
    x = nx;
    s = ns;
    // indices holds rows top first, so stored row s reads picture row height − 1 − s.
    const std::uint8_t* row = indices.data() + static_cast<std::size_t>(height - 1 - s) * width;
    int n = 0;
    while (x + n < width && kept(x + n, s)) ++n;
    out.Stretch(row + x, n);
    x += n;
  }
  out.Code(0, 1);  // end of bitmap
  return out.Take();
}

ByteVector RunLengthBmp(int bits, int width, int height, const ByteVector& palette,
                        const ByteVector& data) {
  ByteVector b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 10, static_cast<std::uint32_t>(54 + palette.size()), 4);
  Put(b, 14, 40, 4);
  Put(b, 18, static_cast<std::uint32_t>(width), 4);
  Put(b, 22, static_cast<std::uint32_t>(height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, static_cast<std::uint32_t>(bits), 2);
  // Compression 1 marks 8-bit run lengths and 2 marks 4-bit ones.
  Put(b, 30, bits == 8 ? 1 : 2, 4);
  Put(b, 34, static_cast<std::uint32_t>(data.size()), 4);
  // Colours used is the palette length in four-byte entries.
  Put(b, 46, static_cast<std::uint32_t>(palette.size() / 4), 4);
  b.insert(b.end(), palette.begin(), palette.end());
  b.insert(b.end(), data.begin(), data.end());
  // The file size goes in last, once palette and data have been appended.
  Put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
  return b;
}

}  // namespace fixtures
