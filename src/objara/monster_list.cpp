/*
 * Reads the monster list file into a CodeList found by position, clearing it first so that a
 * failed read leaves it empty. Each line, with a trailing CR removed, is kept only when it begins
 * with a digit and its number equals the count of rows kept so far.
 */
#include "objara/monster_list.h"

#include "common/file_io.h"

namespace objara {

MonsterListResult LoadMonsterList(const std::filesystem::path& path, CodeList& list) {
  MonsterListResult result;
  list.tag = ListTag::kByPosition;
  list.rows.clear();
  // The 16 MiB cap is passed to ReadWholeFile; a file it does not return is reported as
  // unreadable.
  constexpr std::uint64_t kLimit = 16u << 20;
  const auto bytes = common::ReadWholeFile(path, kLimit);
  if (!bytes) {
    result.error = path.string() + ": the monster list cannot be read";
    return result;
  }
  const std::string text(bytes->begin(), bytes->end());
  std::size_t pos = 0;
  int lineNumber = 0;
  while (pos < text.size()) {
    const auto lf = text.find('\n', pos);
    std::string row = text.substr(pos, lf == std::string::npos ? std::string::npos : lf - pos);
    pos = lf == std::string::npos ? text.size() : lf + 1;
    ++lineNumber;
    if (!row.empty() && row.back() == '\r') row.pop_back();
    const auto number = ReadComboNumber(row);
    // Needed because ReadComboNumber gives 0 for text without digits, which would pass as monster
    // 0.
    const bool leadingDigit = !row.empty() && row[0] >= '0' && row[0] <= '9';
    // Example: lines "0 A", "1 B", "3 D" keep two rows; "3 D" is skipped and named in the warning,
    // and a later "2 C" is still kept.
    if (!leadingDigit || !number || *number != static_cast<std::int32_t>(list.rows.size())) {
      if (result.warning.empty()) {
        result.warning = path.string() + ": line " + std::to_string(lineNumber) +
                         " is not monster " + std::to_string(list.rows.size()) + " and is left out";
      }
      continue;
    }
    list.rows.push_back(std::move(row));
  }
  return result;
}

}  // namespace objara
