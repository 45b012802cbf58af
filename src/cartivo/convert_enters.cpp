#include "cartivo/save_map.h"
#include "qz/buffer_bits.h"
#include "tilecopa/layout/le_bytes.h"
#include "tilecopa/layout/object_template_io.h"

namespace cartivo {

namespace {

// Cells of the 8 x 6 grid; a mark naming a cell beyond it is data and stays as it is.
constexpr std::uint8_t kGridCells = 48;

}  // namespace

std::vector<std::uint8_t> ConvertEnters(const std::vector<tilecopa::ObjectTemplate>& templates) {
  std::vector<std::uint8_t> table(4);
  tilecopa::StoreI32(table.data(), static_cast<std::int32_t>(templates.size()));
  for (const auto& original : templates) {
    tilecopa::ObjectTemplate entry = original;
    if (entry.HasEntranceMark() && entry.enterCell < kGridCells) {
      qz::SetBufferBit(entry.passability, entry.enterCell, false);
      qz::SetBufferBit(entry.actions, entry.enterCell, true);
      entry.enterFlag = 0;
      entry.enterMark = 0;
    }
    const auto bytes = tilecopa::WriteObjectTemplate(entry);
    table.insert(table.end(), bytes.begin(), bytes.end());
  }
  return table;
}

}  // namespace cartivo
