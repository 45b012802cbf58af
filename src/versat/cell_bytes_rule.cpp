/*
 * Decides whether a cell's bytes may be stored, from the format that Save will write.
 */
#include "versat/cell_bytes_rule.h"

#include "versat/open_table.h"

namespace versat {

bool CellMayHoldTab(std::int32_t save_as, std::int32_t loaded_mode) {
  return SaveFormatFor(save_as, loaded_mode) == TableFormat::kHmm4;
}

const char* RefusedCellBytes(std::string_view bytes, bool may_hold_tab) {
  if (may_hold_tab) return nullptr;
  // TAB is checked first, so a cell holding both a TAB and a line end gets the TAB message.
  if (bytes.find('\t') != std::string_view::npos) return kTabRefusedMessage;
  if (bytes.find_first_of("\r\n") != std::string_view::npos) return kLineEndRefusedMessage;
  return nullptr;
}

}  // namespace versat
