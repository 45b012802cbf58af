// The palettes the editor falls back on when the open archive does not carry its
// generation's standard palette. Their first and last rows are those the games' pictures
// rely on (black, white and the grey ramp at the start; white or black at the end); the
// colours between are the editor's own, so pictures still show their shapes.
#pragma once

#include "formats/agg/agg_generation.h"
#include "formats/agg/agg_palette.h"

namespace formats {

// Generation I: 0 black, 1 white (63, 63, 63), 2 to 15 a grey ramp falling from 60 to 33,
// 255 white; 16 to 254 the editor's colour ramps.
// Generation II: 0 to 9 black, 10 white, 11 to 34 a grey ramp 60, 58, 55, 53, 50, ...,
// 3; 246 to 255 black; 35 to 245 the editor's colour ramps.
AggPalette BuiltInAggPalette(AggGeneration generation);

}  // namespace formats
