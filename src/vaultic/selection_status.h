// What the status bar says about the selected rows of the entry list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/file_table.h"

namespace vaultic {

inline constexpr const char* kReadyForCompile = " Ready for compile";

struct SelectionPanels {
  std::optional<std::string> count;  // panel 1; nothing leaves it as it is
  std::optional<std::string> size;   // panel 2
};

// H4R: the number of selected rows and the sum of their records' unpacked lengths, added up
// in 64 bits, or " Ready for compile" when one of them is pending.
SelectionPanels H4rSelectionPanels(const formats::FileTable& table,
                                   const std::vector<std::uint32_t>& selected_records);

// The other kinds: panel 2 for the one record whose row was selected or unselected.
std::string RecordSizePanel(const formats::FileRecord& record);

}  // namespace vaultic
