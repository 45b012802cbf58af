// Tells the two table formats apart from a file's first bytes.
#pragma once

#include <cstdint>
#include <span>

#include "versat/table_format.h"

namespace versat {

// From 8 bytes on: the row count (uint32), the first row's cell count and the first cell's
// length (uint16) of a generation IV table are small; text makes them large. A file above
// 2000 rows, 1000 cells in its first row or 1000 bytes in its first cell therefore counts as
// text, unless that structure fills it exactly, every row and cell to its last byte (a large
// generation IV table). A shorter file is a generation IV table only when that structure
// fills it exactly (no rows, or one empty row); anything else is text.
TableFormat Detect(std::span<const std::uint8_t> data);

}  // namespace versat
