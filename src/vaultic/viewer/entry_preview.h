// What the quick viewer shows of one entry: a picture (a BMP file image in memory) and, for
// entries of several frames, the frame count its frame bar runs to. Plain C++: each call
// reads the entry afresh by its own kind and decodes it with the format converters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/agg/agg_palette.h"
#include "formats/bmp/picture_result.h"
#include "formats/open_archive.h"

namespace vaultic {

struct PreviewRequest {
  std::uint32_t record = 0;
  int type_code = 0;  // the row's icon number
  // The frame bar's position (frames counted from 1).
  std::uint32_t position = 1;
  // The first picture of a newly selected entry: a DEF sprite then shows the first frame of
  // its last group with frames, the other kinds the bar's frame.
  bool first = true;
};

struct Preview {
  formats::PictureBytes picture;  // empty bytes: nothing to show (message says why, if known)
  bool frame_bar = false;         // the entry is one that steps through frames
  std::uint32_t frame_count = 0;  // the bar's maximum when frame_bar
  // The bar's position after the call: the position asked for, or 1 when that lies beyond
  // this entry's frames (the first frame is shown then).
  std::uint32_t position = 1;
};

// Renders the request. work_folder is a folder of the caller's own where converters that work
// on files get their intermediate files (removed again before the call returns).
Preview RenderPreview(const formats::OpenArchive& archive, const PreviewRequest& request,
                      const formats::AggPalettes& palettes,
                      const std::filesystem::path& work_folder);

}  // namespace vaultic
