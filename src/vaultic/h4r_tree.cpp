/*
 * Works on the file table of an H4R archive for the folder tree. BuildH4rTree turns entry names
 * into a flat list of tree nodes with depths. H4rFolderIndex groups record numbers by listing
 * folder, so one folder's entries are found with one lookup. The other functions check a new
 * folder name, rename or delete a folder by rewriting or marking every record under its prefix,
 * and add a file dropped on the tree as a pending record. Folders exist only as name prefixes, so
 * every change here is a change to entry names or states.
 */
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

namespace {

// Used for whole listing paths, which can be long.
std::uint64_t HashOf(std::string_view text) {
  return std::hash<std::string_view>()(text);
}

// Folder names are a few characters long: an inline FNV-1a is quicker on them than the
// library's hash, which pays off on long paths.
std::uint64_t HashOfShort(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  // The final shift mixes the high bits back into the low ones.
  return h ^ (h >> 29);
}

}  // namespace

std::vector<formats::H4rTreeNode> BuildH4rTree(const FileTable& table,
                                               const TreeProgress& progress) {
  // Folders in order of first appearance, each linked to its first and last child and its
  // next sibling. A folder's child is found by one hash lookup of its parent's number and its
  // name (a view into the table's names, which stay put during the build), so the build
  // reads the table once whatever the tree's width or depth.
  constexpr std::uint32_t kNone = UINT32_MAX;
  struct Folder {
    std::string_view text;
    std::uint32_t parent = kNone;
    int depth = 0;
    std::uint32_t first_child = kNone;
    std::uint32_t last_child = kNone;
    std::uint32_t next = kNone;
  };
  std::vector<Folder> folders(1);     // [0]: the root above the top folders
  folders.reserve(table.size() + 1);  // most archives have fewer folders than entries
  // child_of maps the hash of a parent number and a shown name to folder numbers. Each hit is
  // confirmed by the predicate, so two folders with the same hash are still told apart.
  IdTable child_of(table.size());
  // Progress is reported about a hundred times. For example, 250 entries give step 3 and calls at
  // 0, 3, 6 and so on. The +1 keeps step above zero for tables of fewer than 100 entries.
  const std::size_t step = table.size() / 100 + 1;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (progress && i % step == 0) progress(i, table.size());
    std::uint32_t at = 0;
    formats::ForEachH4rFolderPart(
        table[i].name, formats::kH4rBuildLevels, [&](std::string_view part) {
          const std::string_view shown = formats::H4rShownFolderName(part);
          // The parent's number is mixed in so that the same name under different parents gives
          // different hashes.
          const std::uint64_t h = HashOfShort(shown) ^ (std::uint64_t{at} * 0x9E3779B97F4A7C15ull);
          const auto found = child_of.Find(h, [&](std::uint32_t id) {
            return folders[id].parent == at && folders[id].text == shown;
          });
          if (found) {
            at = *found;
            return;
          }
          const auto id = static_cast<std::uint32_t>(folders.size());
          // A new folder is one level deeper than its parent. The root is at depth 0, so top
          // folders are at depth 1.
          folders.push_back({shown, at, folders[at].depth + 1, kNone, kNone, kNone});
          Folder& parent = folders[at];
          // New children are appended at the end of the sibling chain, so they keep the order in
          // which they first appear in the table.
          if (parent.last_child == kNone)
            parent.first_child = id;
          else
            folders[parent.last_child].next = id;
          parent.last_child = id;
          child_of.Insert(h, id);
          at = id;
        });
  }
  std::vector<formats::H4rTreeNode> nodes;
  nodes.reserve(folders.size() - 1);
  // Tree order: a folder, its children's branches, then its next sibling.
  std::vector<std::uint32_t> stack;
  if (folders[0].first_child != kNone) stack.push_back(folders[0].first_child);
  while (!stack.empty()) {
    const std::uint32_t id = stack.back();
    stack.pop_back();
    const Folder& f = folders[id];
    // Depth is shifted down by one so that top folders get node depth 0.
    nodes.push_back({f.depth - 1, std::string(f.text)});
    // The sibling is pushed before the child, so the child's whole branch is listed before the
    // sibling. The stack also grows with the tree's depth, not its width.
    if (f.next != kNone) stack.push_back(f.next);
    if (f.first_child != kNone) stack.push_back(f.first_child);
  }
  // The final call reports completion even though the last step fell short of the total.
  if (progress) progress(table.size(), table.size());
  return nodes;
}

// Maps a top-level folder word to the type code of its entries. Any word not listed gives
// kTypeOther.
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

H4rFolderIndex::H4rFolderIndex(const FileTable& table) : ids_(table.size()) {
  // Each folder path is kept once in one block of text; the records are numbered by their
  // folder and laid out folder after folder.
  std::size_t text = 0;
  for (const FileRecord& r : table) text += r.name.size();
  paths_.reserve(text);  // never moves: the views below point into it
  // folder[i] is record i's folder number, or kNoFolder for a record with no listing path; such
  // records appear in no listing.
  std::vector<std::uint32_t> folder(table.size(), kNoFolder);
  std::vector<std::uint32_t> counts;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto path = formats::H4rListingPath(table[i].name);
    if (!path) continue;
    const std::uint64_t h = HashOf(*path);
    auto id = ids_.Find(h, [&](std::uint32_t f) { return folder_paths_[f] == *path; });
    if (!id) {
      const std::size_t at = paths_.size();
      paths_.append(*path);
      id = static_cast<std::uint32_t>(folder_paths_.size());
      folder_paths_.push_back(std::string_view(paths_).substr(at, path->size()));
      ids_.Insert(h, *id);
      counts.push_back(0);
    }
    folder[i] = *id;
    ++counts[*id];
  }
  // A counting sort, where starts_[f] is where folder f's records begin in records_. Example:
  // counts {2, 1} give starts_ {0, 2, 3} and records_ of size 3.
  starts_.assign(counts.size() + 1, 0);
  for (std::size_t f = 0; f < counts.size(); ++f) starts_[f + 1] = starts_[f] + counts[f];
  records_.resize(starts_.back());
  // next[f] is folder f's next free slot. Filling in table order keeps each folder's record
  // numbers ascending.
  std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
  for (std::size_t i = 0; i < table.size(); ++i)
    if (folder[i] != kNoFolder) records_[next[folder[i]]++] = static_cast<std::uint32_t>(i);
}

std::span<const std::uint32_t> H4rFolderIndex::Listing(std::string_view path) const {
  const auto id =
      ids_.Find(HashOf(path), [&](std::uint32_t f) { return folder_paths_[f] == path; });
  // An unknown path gives an empty listing.
  if (!id) return {};
  return std::span<const std::uint32_t>(records_).subspan(starts_[*id],
                                                          starts_[*id + 1] - starts_[*id]);
}

std::string_view H4rListedCaption(std::string_view name, std::string_view path) {
  // The caption drops the folder path in front and the last four characters. For example,
  // "sound.heroes.click.h4d" under "sound.heroes." gives "click". A name too short for both gives
  // an empty view.
  if (name.size() < path.size() + 4) return {};
  return name.substr(path.size(), name.size() - 4 - path.size());
}

std::optional<std::string> FolderNameRefusal(std::string_view name, bool top,
                                             const std::vector<std::string>& siblings) {
  // The checks run in this order, and the first one that fails gives the message.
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
  // Siblings are compared exactly, so names that differ only in case are accepted.
  if (std::find(siblings.begin(), siblings.end(), name) != siblings.end())
    return "There is already a folder named \"" + common::Cp1251ToUtf8(std::string(name)) +
           "\" here: the two would share their files.";
  return std::nullopt;
}

FolderRename RenameH4rFolder(FileTable& table, const std::string& old_path,
                             const std::string& new_path) {
  FolderRename out;
  // The first pass only checks, so either every matching record is renamed or none is.
  for (const FileRecord& r : table) {
    // The prefix test is done on the raw bytes of every record, deleted ones included.
    if (!r.name.starts_with(old_path)) continue;
    const std::size_t length = r.name.size() - old_path.size() + new_path.size();
    // A name is refused only when it grows and ends up past kH4rNameLimit. A rename that keeps a
    // name's length or shortens it passes even when the name is already over the limit.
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
    // Records already deleted are not counted again, so the result counts only this call's
    // deletions.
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
  // An archive without a path counts as not open.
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
  // A dot anywhere in base except its last character means the name carries its own folders. So
  // "sound.heroes.click.mp3" becomes "sound.heroes.click.h4d" wherever it is dropped, and
  // "click.mp3" dropped on "sound.heroes." gets the same name.
  out.full_path = base.find('.') < base.size() - 1;
  if (!out.full_path && folder_path.empty()) {
    result.refusal = Refusal{kH4rDropNoFolder, kDropNoArchiveCaption};
    return out;
  }
  const std::string name = (out.full_path ? "" : folder_path) + base + ".h4d";
  // An existing entry with that name is either kept or replaced; it is never duplicated.
  if (const int found = FindEntry(archive.table, name); found >= 0) {
    result.index = static_cast<std::uint32_t>(found);
    out.full_path = false;  // its folders are in the tree already
    if (!replace()) {
      result.outcome = DropResult::Outcome::Kept;
      return out;
    }
    FileRecord& r = archive.table[static_cast<std::size_t>(found)];
    // Replacing writes no bytes now: the record is marked fsNew and second_name points at the
    // source.
    r.state = FileState::fsNew;
    r.second_name = source.string();
    result.outcome = DropResult::Outcome::Replaced;
    return out;
  }
  // The capacity check comes after the lookup, so replacing an entry still works in a full table.
  if (archive.table.size() >= formats::kFileTableCapacity) {
    result.refusal = Refusal{kTableFull, kErrorCaption};
    return out;
  }
  result.index = static_cast<std::uint32_t>(archive.table.size());
  // The new record has zero offset and sizes and keeps the source path in second_name.
  archive.table.push_back({name, source.string(), 0, 0, 0, FileState::fsNew});
  result.outcome = DropResult::Outcome::Added;
  return out;
}

}  // namespace vaultic
