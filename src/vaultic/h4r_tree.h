// The table side of the H4R folder tree: the tree built from the entry names, the listing of
// one folder, and the folder commands (rename, delete) and drops as they change records. No
// windows here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_table.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/open_archive.h"
#include "vaultic/editing.h"
#include "vaultic/id_table.h"

namespace vaultic {

// Called with the records read so far and all records.
using TreeProgress = std::function<void(std::size_t done, std::size_t total)>;

// The folder tree of the table's names, in tree order: every folder once, the children of a
// folder in the order in which they first occur in the table. Folder names are cut to 40
// characters and matched in that form; names deeper than six folders keep six levels.
std::vector<formats::H4rTreeNode> BuildH4rTree(const formats::FileTable& table,
                                               const TreeProgress& progress);

// The type code of the entries listed under a top folder (the type word, compared exactly).
int H4rTypeCode(std::string_view top_folder);

// The records of each folder path, in table order, so that listing a folder does not walk
// the whole table. Made from the table as it is: made again after the names change.
class H4rFolderIndex {
 public:
  explicit H4rFolderIndex(const formats::FileTable& table);
  H4rFolderIndex(const H4rFolderIndex&) = delete;
  H4rFolderIndex& operator=(const H4rFolderIndex&) = delete;
  // The records listed in the folder of path (ending in "."); empty for any other path.
  std::span<const std::uint32_t> Listing(std::string_view path) const;

 private:
  static constexpr std::uint32_t kNoFolder = UINT32_MAX;
  std::string paths_;                           // every folder path once
  std::vector<std::string_view> folder_paths_;  // folder f's path, in paths_
  IdTable ids_;                                 // folder numbers by their paths' hashes
  std::vector<std::uint32_t> starts_;   // folder f's records: records_[starts_[f], starts_[f+1])
  std::vector<std::uint32_t> records_;  // table order within each folder
};

// The caption of record name in the listing of path: the text between path and the final
// four characters.
std::string_view H4rListedCaption(std::string_view name, std::string_view path);

// The longest name a record keeps: a rename that would make one longer is refused.
inline constexpr std::size_t kH4rNameLimit = 150;

// Why a folder name typed by the user cannot be taken, or nothing when it can. name is the
// single-byte text the folder will get (already in lower case); top tells a top folder;
// siblings are the names of the folders beside it (the folder being renamed left out). A dot
// or a separator would split the name into other folders, a sibling's name would merge the
// two folders' entries, and entry names cannot carry a top folder shorter than three
// characters or a sub-folder that begins with "h4".
std::optional<std::string> FolderNameRefusal(std::string_view name, bool top,
                                             const std::vector<std::string>& siblings);

// Gives every record whose name starts with old_path (a folder path ending in ".") the name
// new_path followed by the rest of its name. Refused, with nothing changed, when a name would
// grow past kH4rNameLimit characters; otherwise the number of records renamed.
struct FolderRename {
  std::size_t renamed = 0;
  std::optional<std::string> refusal;
};
FolderRename RenameH4rFolder(formats::FileTable& table, const std::string& old_path,
                             const std::string& new_path);

// Marks every record in the folder of path and its sub-folders deleted; how many.
std::size_t DeleteH4rFolder(formats::FileTable& table, const std::string& path);

inline constexpr const char* kH4rDropNoFolder =
    "Select a folder in the tree first, or name the file with its full dotted path (for "
    "example sound.heroes.knight.wav).";

struct H4rDrop {
  DropResult result;
  // The entry was named by the file's full dotted path: its folders may be new to the tree.
  bool full_path = false;
};

// Adds the file at source to the open H4R archive, or gives an entry of the same name that
// file after asking. A file whose name (without its four-character extension) holds a dot
// names the entry's full path; any other goes into the folder of folder_path. Entry names
// are kept in lower case, as the archive lists them when it is read.
H4rDrop AddH4rDroppedFile(formats::OpenArchive& archive, const std::filesystem::path& source,
                          const std::string& folder_path, const AskReplace& replace);

}  // namespace vaultic
