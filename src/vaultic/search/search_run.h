// The search of the open archive's records by a wildcard on their names and by size, and
// what a result needs to be shown and acted on. No windows here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/h4r/h4r_caches.h"
#include "formats/open_archive.h"

namespace vaultic {

inline constexpr const char* kSearchCaption = "Search File";
inline constexpr const char* kSearchNoFiles = "Can`t found any files";
inline constexpr const char* kSearchMessageCaption = "Message";
inline constexpr const char* kSearchEmptyPattern = "Please enter text for search";
inline constexpr const char* kSearchPatternTooLong =
    "The text for search is longer than 255 characters.";

// The size filter: the three items of the size box, or a text typed into it that is none of
// them (then no record is found).
enum class SizeFilter { Any, MoreThan, LessThan, Typed };

struct SearchQuery {
  std::string pattern;  // single-byte text, as typed; lower-cased by the search
  SizeFilter size = SizeFilter::Any;
  std::uint64_t limit_kb = 0;  // the limit in kilobytes
};

// One found record. A result refers to its record by index, so two records of one name, or
// several marked "Deleted", each keep their own.
struct SearchHit {
  std::uint32_t record = 0;
  std::string size_text;  // " Ready for compile" for a record waiting for "Make"
  int icon = 0;           // the type code: its icon, and its kind for extraction
};

// The gauge of a search: the value it shows before record k is looked at. Moves only while no
// size filter is set, by 1 every n / 100 records, or by 100 / n each record for up to 100.
class SearchGauge {
 public:
  explicit SearchGauge(std::size_t n);
  // The value before record k (k from 0).
  int Before(std::size_t k);

 private:
  std::size_t every_ = 1;
  int step_ = 0;
  int value_ = 0;
};

// The records of the open archive that match query, in table order. A closed archive (its
// records are still counted until another one is opened) has no records to find. gauge, when
// given, gets the gauge's value as the search walks the table.
std::vector<SearchHit> FindRecords(const formats::OpenArchive& archive, const SearchQuery& query,
                                   const std::function<void(int)>& gauge);

// The type code of a record of this kind of archive, as the result list shows it: H4R by the
// type word (terrain pictures included), the others by the name's last four characters.
int SearchIcon(formats::ArchiveKind kind, const std::string& name);

// The text before a name's first '.' (the whole name when it has none).
std::string TypeWord(const std::string& name);

// Where "Goto File" looks for an H4R entry in the folder tree: the folder directly holding it
// and that folder's parent, when the name has one. Nothing for a name too short or without
// the dots to name a folder.
struct GotoFolder {
  std::string folder;
  std::optional<std::string> parent;
};
std::optional<GotoFolder> GotoFolderOf(const std::string& name);

// The folder "Goto File" selects for the H4R entry named name, as its place in tree (nodes in
// tree order): the first node with the text of the entry's folder whose parent, when the name
// has a parent folder, has that folder's text. A node of that text without such a parent is
// passed over. Nothing when no node fits.
std::optional<std::size_t> GotoNode(const std::vector<formats::H4rTreeNode>& tree,
                                    const std::string& name);

}  // namespace vaultic
