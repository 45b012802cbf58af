/*
 * Splits entry names into folder parts and listing paths, and checks a saved tree against a file
 * table. H4rTreeFitsTable rebuilds each node's dotted path from a per-depth stack. It then
 * requires each live record's path to be one of those branches, either in full or with every part
 * cut to kH4rFolderNameShown characters.
 */
#include "formats/h4r/h4r_folders.h"

#include <unordered_set>

namespace formats {

std::vector<std::string> H4rFolderParts(std::string_view name, std::size_t max_parts) {
  std::vector<std::string> parts;
  ForEachH4rFolderPart(name, max_parts, [&](std::string_view p) { parts.emplace_back(p); });
  return parts;
}

std::string_view H4rShownFolderName(std::string_view part) {
  return part.substr(0, kH4rFolderNameShown);
}

std::optional<std::string_view> H4rListingPath(std::string_view name) {
  if (name.size() < 4) return std::nullopt;
  // "sound.heroes.knight.h4d" loses its last four characters, and the listing path becomes
  // "sound.heroes.".
  const std::string_view body = name.substr(0, name.size() - 4);
  const std::size_t dot = body.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return body.substr(0, dot + 1);
}

bool H4rTreeFitsTable(const std::vector<H4rTreeNode>& nodes, const FileTable& table) {
  std::unordered_set<std::string> branches;
  std::vector<std::string> path;  // path[d]: the folder path of the last node at depth d
  for (const H4rTreeNode& n : nodes) {
    const auto depth = static_cast<std::size_t>(n.depth);
    // A node more than one level deeper than the one before fails, and so does a first node that
    // is not at depth 0.
    if (depth > path.size()) return false;
    path.resize(depth + 1);
    path[depth] = (depth == 0 ? std::string() : path[depth - 1]) + n.text + ".";
    branches.insert(path[depth]);
  }
  for (const FileRecord& r : table) {
    if (r.state == FileState::fsDeleted) continue;
    const std::vector<std::string> parts = H4rFolderParts(r.name, kH4rBuildLevels);
    // Records without a folder need no branch.
    if (parts.empty()) continue;
    std::string whole;
    std::string shown;
    for (const std::string& p : parts) {
      whole += p + ".";
      shown += std::string(H4rShownFolderName(p)) + ".";
    }
    if (!branches.contains(whole) && !branches.contains(shown)) return false;
  }
  return true;
}

}  // namespace formats
