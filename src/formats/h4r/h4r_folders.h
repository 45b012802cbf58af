// How an H4R entry name encodes its folder: dotted parts, the first of them the entry's type
// word, then sub-folders, then the entry's own name and a four-character ending that begins
// with ".h4" (sound.heroes.knight.h4d lies in sound, heroes).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_table.h"
#include "formats/h4r/h4r_caches.h"

namespace formats {

// The tree shows a folder name with at most this many characters.
inline constexpr std::size_t kH4rFolderNameShown = 40;
// The build of the whole tree keeps this many folder levels, the addition of one entry this
// many.
inline constexpr std::size_t kH4rBuildLevels = 6;
inline constexpr std::size_t kH4rSingleAddLevels = 5;

// The folder parts of name, at most max_parts, as the name holds them. The first part runs
// to the first dot at the fourth character or later (a dot among the first three belongs to
// it: ab.cd.x.h4d lies in ab.cd); each further part runs to the next dot, unless the two
// characters after that dot are "h4", which makes it the entry's own name. A name without a
// dot from the fourth character on has no folder.
std::vector<std::string> H4rFolderParts(std::string_view name, std::size_t max_parts);

// The same parts handed to part(std::string_view) one by one, top first, without copies.
template <typename Part>
void ForEachH4rFolderPart(std::string_view name, std::size_t max_parts, Part&& part) {
  if (max_parts == 0 || name.size() <= 3) return;
  std::size_t dot = name.find('.', 3);
  if (dot == std::string_view::npos) return;
  part(name.substr(0, dot));
  for (std::size_t n = 1; n < max_parts; ++n) {
    const std::size_t start = dot + 1;
    const std::size_t next = name.find('.', start);
    if (next == std::string_view::npos) return;
    if (name.substr(next + 1, 2) == "h4") return;  // the entry's own name
    part(name.substr(start, next - start));
    dot = next;
  }
}

// A folder part as the tree shows it: its first 40 characters.
std::string_view H4rShownFolderName(std::string_view part);

// The folder path (each folder followed by ".") whose listing holds name: the name up to and
// including its last dot before its final four characters. Nothing for a name without one.
// A listing of path P holds exactly the names that start with P and have no further dot
// between P and their final four characters, so each name is listed in one folder at most.
std::optional<std::string_view> H4rListingPath(std::string_view name);

// Whether a saved tree fits the table: every live record's folders (as the build splits them,
// shown cut or in full) are a branch of the tree. The tree may hold more (empty folders the
// user made). A tree saved for a namesake archive in another folder does not fit and is
// built anew from the names.
bool H4rTreeFitsTable(const std::vector<H4rTreeNode>& nodes, const FileTable& table);

}  // namespace formats
