// The palette check of a whole frame list, run before "Convert" when "Check For SolidColor"
// is ticked: every frame file is read and its palette compared with the first frame's.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "spritana/frame/frame_reader.h"
#include "spritana/frame/palette_check.h"

namespace spritana {

// lines: the frame list, frame paths and separator lines. A frame that cannot be read or is
// no 8-bit picture takes no part: the assembly that follows reports it by name.
std::vector<PaletteMismatch> CheckListPalettes(std::span<const std::string> lines,
                                               const FrameReader& read);

}  // namespace spritana
