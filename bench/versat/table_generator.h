// Synthetic text tables of the size the game ships: a header row and rows of short names,
// numbers and longer descriptions with in-cell line breaks, in both byte ranges of the code
// page.
#pragma once

#include "versat/table.h"

namespace benchutil {

versat::Table MakeSyntheticTable(int rows, int cols);

}  // namespace benchutil
