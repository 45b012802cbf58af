/*
 * Turns one frame of a DEF sprite into an 8-bit BMP. Convert checks the frame number against the
 * table, decodes the frame onto a canvas and copies the canvas rows into a writer filled with the
 * sprite's palette. DefFrameToBmpBytes returns the file in memory, starting from fresh buffers
 * each time. DefFrameToBmp instead keeps a canvas and an output buffer per thread across calls,
 * writes the file atomically, and lets go of either buffer once it grows past 16 MiB.
 */
#include "formats/def/def_frame_to_bmp.h"

#include <cstring>

#include "common/file_io.h"
#include "formats/bmp/bmp_writer.h"
#include "formats/def/def_frame_decoder.h"

namespace formats {

namespace {

// Resolution fields, colour count and image size of the BMPs made from sprite frames.
constexpr BmpFields kDefBmpFields{65536, 65536, 256, 0, BmpImageSize::kZero};
// Work memory kept between frames, up to this size: the viewer decodes frame after frame.
constexpr std::size_t kKeptScratch = 16u << 20;

std::string Convert(std::span<const std::uint8_t> def, const DefFrameTable& table,
                    std::uint16_t frame, common::Bytes& canvas, common::Bytes& out) {
  if (table.frame_count == 0) return "The sprite has no frames";
  // Slot 0 is a valid request. The second test keeps the index inside the vector even when
  // frame_count and the slot count disagree.
  if (frame > table.frame_count || frame >= table.frames.size())
    return "The sprite has no frame " + std::to_string(frame) + " (it has " +
           std::to_string(table.frame_count) + ")";
  const DefHeader& h = table.header;
  std::string error = DecodeDefFrame(def, h, table.frames[frame].offset, canvas);
  if (!error.empty()) return error;

  auto bmp = BmpWriter::Create(h.width, h.height, 8, kDefBmpFields, std::move(out));
  if (!bmp) return "Sprite too large for a BMP";
  // The sprite palette holds red, green, blue triples, which are passed in that order and stored
  // by the writer as blue, green, red.
  for (std::size_t i = 0; i < kBmpPaletteEntries; ++i)
    bmp->SetPaletteEntry(i, h.palette[3 * i], h.palette[3 * i + 1], h.palette[3 * i + 2]);
  // Canvas rows are h.width bytes with no padding, top row first, and the spare bytes after them
  // are never copied. For a height of 3, canvas row 0 becomes stored row 2, the last in the file.
  for (std::uint32_t m = 0; m < h.height; ++m)
    std::memcpy(bmp->TopRow(m), canvas.data() + std::size_t{m} * h.width, h.width);
  out = bmp->Take();
  return {};
}

}  // namespace

PictureBytes DefFrameToBmpBytes(std::span<const std::uint8_t> def, const DefFrameTable& table,
                                std::uint16_t frame) {
  common::Bytes canvas;
  PictureBytes result;
  result.message = Convert(def, table, frame, canvas, result.bytes);
  // A refused frame must not hand back a partly built file.
  if (!result.ok()) result.bytes.clear();
  return result;
}

PictureResult DefFrameToBmp(std::span<const std::uint8_t> def, const DefFrameTable& table,
                            std::uint16_t frame, const std::filesystem::path& path) {
  // Each thread reuses its own buffers, so converting frame after frame costs no fresh allocation
  // per frame.
  thread_local common::Bytes canvas;
  thread_local common::Bytes scratch;
  std::string message = Convert(def, table, frame, canvas, scratch);
  std::string why;
  if (message.empty() && !common::WriteFileAtomic(path, scratch, /*sync=*/false, &why))
    message = "Can't create: " + path.string() +
              (why.empty() ? "" : " (" + common::ReasonAfterName(path, why) + ")");
  // Swapping with an empty buffer frees memory that one large frame would otherwise keep for the
  // rest of the thread's life.
  if (canvas.capacity() > kKeptScratch) common::Bytes().swap(canvas);
  if (scratch.capacity() > kKeptScratch) common::Bytes().swap(scratch);
  return message.empty() ? PictureResult::Done(path) : PictureResult::Fail(message);
}

}  // namespace formats
