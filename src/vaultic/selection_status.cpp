/*
 * Builds the status bar's texts from the selected records: a count and a total of packed sizes for
 * H4R, or one record's size for the other kinds.
 */
#include "vaultic/selection_status.h"

namespace vaultic {

SelectionPanels H4rSelectionPanels(const formats::FileTable& table,
                                   const std::vector<std::uint32_t>& selected) {
  SelectionPanels p;
  p.count = "Item Selected: " + std::to_string(selected.size());
  std::uint64_t sum = 0;
  bool pending = false;
  for (std::uint32_t index : selected) {
    // Indexes past the table's end are skipped, so they neither add to the sum nor mark the
    // selection pending.
    if (index >= table.size()) continue;
    const auto& r = table[index];
    if (r.state != formats::FileState::fsNone) pending = true;
    sum += r.packed_size;
  }
  p.size = pending ? std::string(kReadyForCompile) : "Size: " + std::to_string(sum);
  return p;
}

std::string RecordSizePanel(const formats::FileRecord& r) {
  if (r.state != formats::FileState::fsNone) return kReadyForCompile;
  return "Size: " + std::to_string(r.size);
}

}  // namespace vaultic
