/*
 * Decodes only the top-left corner of a PNG, which may start at any offset inside a file, straight
 * into a QImage, keeping one full-width row buffer besides the result. ReadPngCorner opens the
 * file and checks the signature itself. It then lets ReadHeader and ReadRows make the libpng
 * calls, each under its own setjmp, so that a libpng error jumps back into a frame holding only
 * plain data. OnError copies libpng's message into the shared PngRead before jumping, and the
 * caller turns a Failed step into PictureError with that text. PngReadCloser releases the libpng
 * structs and the file on every exit.
 */
#include "cartivo/pictures/png_corner.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "cartivo/pictures/picture_import.h"

namespace cartivo {
namespace {

// libpng reports errors by a long jump; the two steps below keep only plain data in the frames
// it jumps across, and everything with a destructor lives in ReadPngCorner.
struct PngRead {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[256] = {};
};

// Installed as libpng's error handler: it saves the text, then jumps to the setjmp last armed on
// png's jump buffer, so it never returns.
void OnError(png_structp png, png_const_charp message) {
  auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
  std::snprintf(read->message, sizeof read->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on.
void OnWarning(png_structp, png_const_charp) {}

enum class Step { Ok, NotHandled, Failed };

// Reads the header and asks for blue, green, red, alpha bytes per pixel.
Step ReadHeader(PngRead& r, png_uint_32* width, png_uint_32* height) {
  // setjmp returns nonzero only when OnError jumps back here from one of the libpng calls below.
  if (setjmp(png_jmpbuf(r.png))) return Step::Failed;
  png_init_io(r.png, r.file);
  png_read_info(r.png, r.info);
  // Interlaced files give no picture rather than an error, because the row-by-row copy below needs
  // rows in their final order.
  if (png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE) return Step::NotHandled;
  // Palette, low bit depth and tRNS expand to 8-bit channels, 16-bit drops to 8 and gray becomes
  // RGB. Bytes are put in blue, green, red order, and an opaque 0xFF fourth byte is added where
  // there is no alpha. The result is one 4-byte BGRA pixel, which is QImage's ARGB32 layout on a
  // little-endian machine.
  png_set_expand(r.png);
  png_set_strip_16(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_bgr(r.png);
  png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  // Applies the transforms, so that rowbytes and the sizes below describe the rows png_read_row
  // will deliver.
  png_read_update_info(r.png, r.info);
  *width = png_get_image_width(r.png, r.info);
  *height = png_get_image_height(r.png, r.info);
  // Any layout the transforms did not bring to exactly 4 bytes per pixel stops here, so ReadRows
  // can rely on 4 bytes per pixel.
  if (png_get_rowbytes(r.png, r.info) != static_cast<png_size_t>(*width) * 4) {
    std::snprintf(r.message, sizeof r.message, "Unsupported PNG pixel layout");
    return Step::Failed;
  }
  return Step::Ok;
}

// Reads rows in order, each into the full-width row buffer, and copies its first row_bytes bytes
// to out at out_stride steps; rows after the first rows rows are never decoded.
Step ReadRows(PngRead& r, png_bytep row, int rows, int row_bytes, unsigned char* out,
              int out_stride) {
  if (setjmp(png_jmpbuf(r.png))) return Step::Failed;
  for (int y = 0; y < rows; ++y) {
    png_read_row(r.png, row, nullptr);
    std::memcpy(out + static_cast<std::ptrdiff_t>(y) * out_stride, row,
                static_cast<std::size_t>(row_bytes));
  }
  return Step::Ok;
}

// Declared right after the PngRead it closes, so its destructor frees the libpng structs and
// closes the file on every return and throw of ReadPngCorner. Either pointer may still be null.
class PngReadCloser {
 public:
  explicit PngReadCloser(PngRead& r) : r_(r) {}
  ~PngReadCloser() {
    if (r_.png) png_destroy_read_struct(&r_.png, r_.info ? &r_.info : nullptr, nullptr);
    if (r_.file) std::fclose(r_.file);
  }
  PngReadCloser(const PngReadCloser&) = delete;
  PngReadCloser& operator=(const PngReadCloser&) = delete;

 private:
  PngRead& r_;
};

}  // namespace

std::optional<QImage> ReadPngCorner(const std::string& path, int max_side, std::uint64_t offset) {
  PngRead r;
  PngReadCloser closer(r);
  r.file = std::fopen(path.c_str(), "rb");
  if (!r.file) return std::nullopt;  // Qt's reader says why
  png_byte signature[8] = {};
  // The offset must fit off_t before the cast. A failed seek, a short read or a wrong signature
  // all count as no PNG.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
      ::fseeko(r.file, static_cast<off_t>(offset), SEEK_SET) != 0 ||
      std::fread(signature, 1, sizeof signature, r.file) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    return std::nullopt;
  }
  // &r becomes the error pointer that OnError reads back.
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnError, OnWarning);
  if (!r.png) throw PictureError("Out of memory");
  r.info = png_create_info_struct(r.png);
  if (!r.info) throw PictureError("Out of memory");
  // The 8 signature bytes are already consumed, so libpng must not expect them again.
  png_set_sig_bytes(r.png, sizeof signature);

  png_uint_32 width = 0, height = 0;
  // A Failed step carries the message that OnError or ReadHeader wrote into r.
  switch (ReadHeader(r, &width, &height)) {
    case Step::NotHandled:
      return std::nullopt;
    case Step::Failed:
      throw PictureError(r.message);
    case Step::Ok:
      break;
  }
  // Clamped to max_side: a 5000 x 300 PNG with max_side 900 gives a 900 x 300 picture.
  const int w = static_cast<int>(std::min<png_uint_32>(width, static_cast<png_uint_32>(max_side)));
  const int h = static_cast<int>(std::min<png_uint_32>(height, static_cast<png_uint_32>(max_side)));
  QImage image(w, h, QImage::Format_ARGB32);
  if (image.isNull()) throw PictureError("Out of memory");
  // Full width, since png_read_row writes the whole decoded row even when only w pixels are kept.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
  // w * 4 bytes of each row fill one scan line, stepping by the image's own bytesPerLine.
  if (ReadRows(r, row.data(), h, w * 4, image.bits(), static_cast<int>(image.bytesPerLine())) !=
      Step::Ok) {
    throw PictureError(r.message);
  }
  return image;
}

}  // namespace cartivo
