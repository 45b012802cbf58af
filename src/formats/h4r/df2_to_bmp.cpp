/*
 * Renders one frame of a DF2 file as an 8-bit BMP. The whole file is read, then the frame count is
 * taken either from the first word or from the frame header that Df2HasLeadingHeader detects. The
 * sequences before the asked frame are skipped, and that frame's record fields and row table are
 * read. Row pixels are laid onto a zeroed canvas and then copied into the BMP together with the
 * frame's palette.
 */
#include "formats/h4r/df2_to_bmp.h"

#include "common/file_io.h"
#include "formats/bmp/bmp_writer.h"
#include "formats/h4r/df2_reader.h"

namespace formats {

namespace {

// DF2 files are read whole; the game's are a few megabytes.
constexpr std::uint64_t kDf2FileLimit = 1ull << 30;

}  // namespace

Df2BmpResult HMMIV_Df2_2_BMP(const std::filesystem::path& df2, const std::filesystem::path& bmp,
                             std::uint32_t n) {
  Df2BmpResult result;
  // Every early return goes through here, so frame and scroll_to_first keep whatever was set
  // before the failure.
  auto fail = [&](std::string text) {
    result.picture = PictureResult::Fail(std::move(text));
    return result;
  };
  const auto file = common::ReadWholeFile(df2, kDf2FileLimit);
  if (!file) return fail("Cannot open file " + df2.string());
  Df2Cursor in(*file);
  std::uint16_t k = 0, v = 0;
  if (!in.U16(&k) || !in.U16(&v)) return fail("the DF2 file is too short");
  in.Seek(2);
  std::string error;
  // With a leading header, the frame count comes from Df2ReadFrameHeader and replaces the first
  // word.
  if (Df2HasLeadingHeader(k, v)) {
    const auto count = Df2ReadFrameHeader(in, k, &error);
    if (!count) return fail(error);
    k = *count;
  }
  // Asking for frame 5 of 3 shows frame 1 and tells the viewer to reset its scroll bar.
  if (n > k) {
    result.scroll_to_first = true;
    n = 1;
  }
  // After the clamp, n can exceed k only when k is 0, since 1 > 0.
  if (n > k) return fail("the DF2 file holds no frames");
  result.frame = n;
  // Frames before n are walked past; frame 1 needs no walk.
  if (n > 1 && !Df2ReadSequences(in, n - 1, &error)) return fail(error);

  const auto r = Df2ReadRecordFields(in, &error);
  if (!r) return fail(error);
  if (r->height >= kDf2HiddenHeight) return fail("the frame is not shown");
  if (r->height == 0) return fail("the frame has no rows");
  // This is computed in 64 bits. Height 10 and width 20 give 11 * 20 + 1 = 221 bytes.
  const std::uint64_t canvas_size = (std::uint64_t{r->height} + 1) * r->width + 1;
  if (canvas_size > kDf2CanvasLimit) return fail("the frame is too large to be shown");
  const auto rows = Df2ReadRows(in, *r, &error);
  if (!rows) return fail(error);

  // The pixels are placed on the canvas row by row with the canvas width as the stride;
  // bytes that would fall outside the canvas are dropped.
  common::Bytes canvas(static_cast<std::size_t>(canvas_size), 0);
  std::vector<std::uint8_t> pixels;
  for (std::size_t k_row = 0; k_row < rows->size(); ++k_row) {
    const Df2RowEntry& e = (*rows)[k_row];
    if (!in.Bytes(e.x_end - e.x_start, &pixels)) return fail("the DF2 file ends inside a frame");
    // For top 2, row 1, width 20, left 3 and x_start 4, the start is 3 * 20 + 3 + 4 = 67.
    const std::uint64_t start = (std::uint64_t{r->top} + k_row) * r->width + r->left + e.x_start;
    for (std::size_t i = 0; i < pixels.size(); ++i)
      if (start + i < canvas.size()) canvas[static_cast<std::size_t>(start + i)] = pixels[i];
  }

  // Only the low 16 bits of the width are used, so width 0x10005 gives 5. A result of 0 becomes 1.
  const std::uint32_t w = (r->width & 0xFFFF) ? (r->width & 0xFFFF) : 1;
  const std::uint32_t h = (r->height & 0xFFFF) ? (r->height & 0xFFFF) : 1;
  auto out = BmpWriter::Create(w, h, 8,
                               {static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), 0, 0});
  if (!out) return fail("the frame is too large to be shown");
  // Each colour takes three bytes, and they are handed to SetPaletteEntry in reverse byte order.
  for (std::uint16_t i = 0; i < r->colour_count; ++i)
    out->SetPaletteEntry(i, r->palette[i * 3 + 2], r->palette[i * 3 + 1], r->palette[i * 3]);
  // The file's rows run from canvas row H - 1 down to row 0, W bytes each.
  for (std::uint32_t m = 0; m < h; ++m) {
    std::uint8_t* row = out->TopRow(m);
    for (std::uint32_t c = 0; c < w; ++c) {
      const std::uint64_t at = std::uint64_t{m} * w + c;
      // Canvas row m is read with stride w, and anything past the canvas is written as 0.
      row[c] = at < canvas.size() ? canvas[static_cast<std::size_t>(at)] : 0;
    }
  }
  if (std::string why; !out->WriteTo(bmp, &why))
    return fail("Cannot open file " + bmp.string() + ": " + common::ReasonAfterName(bmp, why));
  result.picture = PictureResult::Done(bmp);
  return result;
}

}  // namespace formats
