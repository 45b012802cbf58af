#include "spritana/assemble/def_list_file.h"

#include <algorithm>

#include "common/users_file.h"
#include "spritana/assemble/def_assembly.h"

namespace spritana {

std::vector<std::string> ParseDefList(std::string_view text, const std::filesystem::path& folder) {
  std::vector<std::string> lines;
  std::string prefix = folder.empty() ? std::string() : folder.string();
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (IsSeparatorLine(line)) {
      if (!lines.empty() && !IsSeparatorLine(lines.back())) lines.push_back(line);
      continue;
    }
    std::replace(line.begin(), line.end(), '\\', '/');
    const bool last_of_group = line.back() == '+';
    if (last_of_group) line.pop_back();
    if (line.empty()) continue;
    // A frame outside the list's folder was saved with its whole path.
    lines.push_back(line.front() == '/' ? line : prefix + line);
    if (last_of_group) lines.push_back(SeparatorLine());
  }
  return lines;
}

std::string FormatDefList(const std::vector<std::string>& lines,
                          const std::filesystem::path& folder) {
  std::string prefix = folder.empty() ? std::string() : folder.string();
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsSeparatorLine(lines[i])) continue;
    std::string_view name = lines[i];
    if (!prefix.empty() && name.starts_with(prefix)) name.remove_prefix(prefix.size());
    text += name;
    if (i + 1 < lines.size() && IsSeparatorLine(lines[i + 1])) text += '+';
    text += "\r\n";
  }
  return text;
}

std::filesystem::path ListFolder(const std::filesystem::path& list) {
  const auto real = common::UsersFileTarget(list, nullptr);
  if (!real) return list.parent_path();  // a link to nothing is neither read nor written
  const std::filesystem::path folder = real->parent_path();
  // A relative link gives "work/../lists"; it is shown as "lists" when both name one folder (a
  // linked folder on the way may make them differ).
  const std::filesystem::path plain = folder.lexically_normal();
  std::error_code ec;
  if (plain != folder && std::filesystem::equivalent(folder, plain, ec)) return plain;
  return folder;
}

std::string DefNameForList(const std::filesystem::path& list) {
  return list.stem().string() + ".def";
}

}  // namespace spritana
