// The rows of the entry list for the flat archive kinds (LOD, SND, VID, AGG) and the
// extension filter built from the table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_table.h"

namespace vaultic {

// The toolbar gauge during a fill: with n records, 100 div n per record when 0 < n < 100,
// else 1 at every record whose index is a multiple of n div 100; never past 100.
class GaugeSteps {
 public:
  explicit GaugeSteps(std::uint32_t count) : count_(count) {}
  // The gauge's position after record index.
  int Advance(std::uint32_t index);
  int position() const { return position_; }

 private:
  std::uint32_t count_;
  int position_ = 0;
};

// Adds extension to list unless it is there already (exact comparison). The list grows as
// far as the table needs.
void AddFilterMask(const std::string& extension, std::vector<std::string>& list);

// The extensions of the table's names (the last three characters, the whole name when
// shorter), each once, in the order of first appearance.
std::vector<std::string> FilterExtensions(const formats::FileTable& table);

// The filter's combo items: "*.*", then "*." and each extension.
std::vector<std::string> FilterItems(const formats::FileTable& table);

// Whether a combo text is one the list follows: exactly five characters long (counted as
// the user sees them), or "*.*".
bool IsCompleteFilter(std::u32string_view text_chars);

struct ListRow {
  std::uint32_t index;  // FileTable record
  int code;             // type code
};

// The rows for filter text filter (single-byte text as typed, "*.*" for all): every record
// in order, deleted ones included, or those whose last four characters equal the filter's
// characters 2 to 5 in capitals. agg selects the AGG code table. gauge (may be empty) gets
// the gauge position after each record.
std::vector<ListRow> ListRows(const formats::FileTable& table, bool agg, std::string_view filter,
                              const std::function<void(int)>& gauge = {});

}  // namespace vaultic
