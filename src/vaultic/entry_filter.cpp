/*
 * Builds the entry list's rows and filter choices from a file table. FilterExtensions collects the
 * distinct three-character name endings, and FilterItems turns them into "*." masks for the combo.
 * ListRows keeps every record, or only those matching a mask, and calls the gauge callback after
 * each record with the position GaugeSteps computes.
 */
#include "vaultic/entry_filter.h"

#include <algorithm>

#include "common/bytes.h"
#include "vaultic/type_codes.h"

namespace vaultic {

int GaugeSteps::Advance(std::uint32_t index) {
  // With 40 records each step adds 100/40 = 2, so the gauge ends at 80. With 250 records
  // count_/100 = 2, so every even index adds 1 and the cap stops it at 100. count_/100 is at least
  // 1 here, and with no records the position stays 0.
  if (count_ > 0 && count_ < 100) {
    position_ += static_cast<int>(100 / count_);
  } else if (count_ >= 100 && index % (count_ / 100) == 0) {
    position_ += 1;
  }
  position_ = std::min(position_, 100);
  return position_;
}

void AddFilterMask(const std::string& extension, std::vector<std::string>& list) {
  if (std::find(list.begin(), list.end(), extension) == list.end()) list.push_back(extension);
}

std::vector<std::string> FilterExtensions(const formats::FileTable& table) {
  std::vector<std::string> list;
  for (const auto& r : table) {
    const std::string& n = r.name;
    // "TOWN.BMP" gives "BMP". A name of three characters or fewer is used whole.
    AddFilterMask(n.size() > 3 ? n.substr(n.size() - 3) : n, list);
  }
  return list;
}

std::vector<std::string> FilterItems(const formats::FileTable& table) {
  std::vector<std::string> items{"*.*"};
  for (const auto& e : FilterExtensions(table)) items.push_back("*." + e);
  return items;
}

bool IsCompleteFilter(std::u32string_view text) {
  return text.size() == 5 || text == U"*.*";
}

std::vector<ListRow> ListRows(const formats::FileTable& table, bool agg, std::string_view filter,
                              const std::function<void(int)>& gauge) {
  auto code_of = [agg](std::string_view name) {
    return agg ? AggIconOfExtension(name) : IconOfExtension(name);
  };
  const auto count = static_cast<std::uint32_t>(table.size());
  GaugeSteps steps(count);
  std::vector<ListRow> rows;
  const bool all = filter == "*.*";
  std::string key;
  int key_code = 0;
  if (!all) {
    // The filter "*.bmp" gives the key ".BMP". The key is compared against each name's last four
    // characters exactly as they are stored, so it looks up the type code once for every match.
    key =
        common::AsciiUpper(std::string(filter.substr(std::min<std::size_t>(1, filter.size()), 4)));
    key_code = code_of(key);
    rows.reserve(count / 4);
  } else {
    rows.reserve(count);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const int position = steps.Advance(i);
    if (gauge) gauge(position);
    const std::string& name = table[i].name;
    if (all) {
      rows.push_back({i, code_of(name)});
    } else {
      const std::string_view last =
          name.size() > 4 ? std::string_view(name).substr(name.size() - 4) : std::string_view(name);
      if (last == key) rows.push_back({i, key_code});
    }
  }
  return rows;
}

}  // namespace vaultic
