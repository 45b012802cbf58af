// Colour arithmetic, gradient lines, bitmap blending and bitmap transforms in one include.
#pragma once

#include "qz/graphics/color_math.h"
#include "qz/graphics/gradient.h"
#include "qz/graphics/graphics_error.h"
#include "qz/graphics/matrix.h"
#include "qz/graphics/mix_bitmap.h"
#include "qz/graphics/resample_bitmap.h"
#include "qz/graphics/transform_bitmap.h"
