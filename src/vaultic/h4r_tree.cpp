#include "vaultic/h4r_tree.h"

#include <algorithm>

#include "common/bytes.h"
#include "common/cp1251.h"
#include "formats/extraction.h"
#include "formats/h4r/h4r_folders.h"

namespace vaultic {

using formats::FileRecord;
using formats::FileState;
using formats::FileTable;

std::vector<formats::H4rTreeNode> BuildH4rTree(const FileTable& table,
                                               const TreeProgress& progress) {
  // Folders in order of first appearance; a folder's child is found by one hash lookup of
  // its parent's number and its name, so the build reads the table once whatever the tree's
  // width or depth.
  struct Folder {
    std::string text;
    int depth = 0;
    std::vector<std::size_t> children;
  };
  std::vector<Folder> folders(1);  // [0]: the root above the top folders
  std::unordered_map<std::string, std::size_t> child_of;
  const std::size_t step = table.size() / 100 + 1;
  std::string key;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (progress && i % step == 0) progress(i, table.size());
    std::size_t at = 0;
    for (const std::string& part :
         formats::H4rFolderParts(table[i].name, formats::kH4rBuildLevels)) {
      const std::string_view shown = formats::H4rShownFolderName(part);
      key.assign(std::to_string(at)).append(1, '\0').append(shown);
      auto [it, added] = child_of.try_emplace(key, folders.size());
      if (added) {
        folders[at].children.push_back(folders.size());
        folders.push_back({std::string(shown), folders[at].depth + 1, {}});
      }
      at = it->second;
    }
  }
  std::vector<formats::H4rTreeNode> nodes;
  nodes.reserve(folders.size() - 1);
  std::vector<std::size_t> stack(folders[0].children.rbegin(), folders[0].children.rend());
  while (!stack.empty()) {
    const Folder& f = folders[stack.back()];
    stack.pop_back();
    nodes.push_back({f.depth - 1, f.text});
    stack.insert(stack.end(), f.children.rbegin(), f.children.rend());
  }
  if (progress) progress(table.size(), table.size());
  return nodes;
}

int H4rTypeCode(std::string_view top) {
  if (top == "bink") return formats::kTypeVideo;
  if (top == "sound") return formats::kTypeSound;
  if (top == "bitmap_raw") return formats::kTypePicture;
  for (std::string_view word : {"layers", "animation", "adv_object", "combat_object",
                                "actor_sequence", "battlefield_preset_map"})
    if (top == word) return formats::kTypeAnimation;
  if (top == "game_maps") return formats::kTypeCampaign;
  if (top == "strings" || top == "table") return formats::kTypeTable;
  if (top == "font") return formats::kTypeFont;
  return formats::kTypeOther;
}

int FindEntry(const FileTable& table, std::string_view name) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].name == name) return static_cast<int>(i);
  return -1;
}

H4rFolderIndex::H4rFolderIndex(const FileTable& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (const auto path = formats::H4rListingPath(table[i].name))
      folders_[std::string(*path)].push_back(static_cast<std::uint32_t>(i));
  }
}

const std::vector<std::uint32_t>& H4rFolderIndex::Listing(const std::string& path) const {
  static const std::vector<std::uint32_t> kNone;
  const auto it = folders_.find(path);
  return it == folders_.end() ? kNone : it->second;
}

std::string H4rListedCaption(std::string_view name, std::string_view path) {
  if (name.size() < path.size() + 4) return {};
  return std::string(name.substr(path.size(), name.size() - 4 - path.size()));
}

std::optional<std::string> FolderNameRefusal(std::string_view name, bool top,
                                             const std::vector<std::string>& siblings) {
  if (name.empty()) return "A folder needs a name.";
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '.' || c == '/' || c == '\\' || u < 0x20 || u == 0x7F)
      return "A folder name cannot hold a dot, a slash, a backslash or a control character: "
             "the entry names would put its files into other folders.";
  }
  if (name.size() > formats::kH4rFolderNameShown) return "A folder name has at most 40 characters.";
  if (top && name.size() < 3)
    return "A top folder's name has at least 3 characters: its entries' names could not "
           "tell it apart from their sub-folders.";
  if (!top && name.starts_with("h4"))
    return "A sub-folder's name cannot begin with \"h4\": its entries' names would end at it.";
  if (std::find(siblings.begin(), siblings.end(), name) != siblings.end())
    return "There is already a folder named \"" + common::Cp1251ToUtf8(std::string(name)) +
           "\" here: the two would share their files.";
  return std::nullopt;
}

FolderRename RenameH4rFolder(FileTable& table, const std::string& old_path,
                             const std::string& new_path) {
  FolderRename out;
  for (const FileRecord& r : table) {
    if (!r.name.starts_with(old_path)) continue;
    const std::size_t length = r.name.size() - old_path.size() + new_path.size();
    if (length > kH4rNameLimit && length > r.name.size()) {
      out.refusal = "The folder cannot be renamed: the name of " + common::Cp1251ToUtf8(r.name) +
                    " would grow past " + std::to_string(kH4rNameLimit) + " characters.";
      return out;
    }
  }
  for (FileRecord& r : table) {
    if (!r.name.starts_with(old_path)) continue;
    r.name = new_path + r.name.substr(old_path.size());
    ++out.renamed;
  }
  return out;
}

std::size_t DeleteH4rFolder(FileTable& table, const std::string& path) {
  std::size_t deleted = 0;
  for (FileRecord& r : table) {
    if (r.state == FileState::fsDeleted || !r.name.starts_with(path)) continue;
    MarkDeleted(r);
    ++deleted;
  }
  return deleted;
}

H4rDrop AddH4rDroppedFile(formats::OpenArchive& archive, const std::filesystem::path& source,
                          const std::string& folder_path, const AskReplace& replace) {
  H4rDrop out;
  DropResult& result = out.result;
  if (archive.path.empty()) {
    result.refusal = Refusal{kDropNoArchive, kDropNoArchiveCaption};
    return out;
  }
  const std::string file = source.filename().string();
  const auto bytes = common::Utf8ToCp1251(file);
  // The name without its extension (a dot and three letters) names the entry.
  std::string base =
      bytes && bytes->size() > 4 ? common::AsciiLower(bytes->substr(0, bytes->size() - 4)) : "";
  if (base.empty()) {
    result.refusal =
        Refusal{"The name \"" + file + "\" can not be written into the archive.", kErrorCaption};
    return out;
  }
  out.full_path = base.find('.') < base.size() - 1;
  if (!out.full_path && folder_path.empty()) {
    result.refusal = Refusal{kH4rDropNoFolder, kDropNoArchiveCaption};
    return out;
  }
  const std::string name = (out.full_path ? "" : folder_path) + base + ".h4d";
  if (const int found = FindEntry(archive.table, name); found >= 0) {
    result.index = static_cast<std::uint32_t>(found);
    out.full_path = false;  // its folders are in the tree already
    if (!replace()) {
      result.outcome = DropResult::Outcome::Kept;
      return out;
    }
    FileRecord& r = archive.table[static_cast<std::size_t>(found)];
    r.state = FileState::fsNew;
    r.second_name = source.string();
    result.outcome = DropResult::Outcome::Replaced;
    return out;
  }
  if (archive.table.size() >= formats::kFileTableCapacity) {
    result.refusal = Refusal{kTableFull, kErrorCaption};
    return out;
  }
  result.index = static_cast<std::uint32_t>(archive.table.size());
  archive.table.push_back({name, source.string(), 0, 0, 0, FileState::fsNew});
  result.outcome = DropResult::Outcome::Added;
  return out;
}

}  // namespace vaultic
