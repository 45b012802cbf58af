// The two files the archive editor keeps for every H4R archive in its configuration folder:
// the entry cache (".rek": the count, then name, stored length, offset and unpacked length of
// each entry, one per CR LF line) and the tree cache (".tmp": the folder tree, one node per
// line, indented by one tab per level). Both are named after the archive's file name alone,
// so two archives of one name in different folders share them. The entry cache is therefore
// only written, kept in step with the directory, and never read in its place; the tree cache
// is read as data from disk: checked, and ignored when it does not hold up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_table.h"

namespace formats {

// config_folder / (archive file name without its last four characters) + extension.
std::filesystem::path H4rCachePath(const std::filesystem::path& config_folder,
                                   const std::filesystem::path& archive_path,
                                   std::string_view extension);
inline constexpr std::string_view kH4rEntryCacheExtension = ".rek";
inline constexpr std::string_view kH4rTreeCacheExtension = ".tmp";

struct H4rCacheRecord {
  std::string name;
  std::uint32_t size = 0;  // stored length
  std::uint32_t offset = 0;
  std::uint32_t packed_size = 0;  // unpacked length

  friend bool operator==(const H4rCacheRecord&, const H4rCacheRecord&) = default;
};

// The records as the cache lists them. A record whose offset or size is 0 stands for the
// entry named by its second name: it takes offset and lengths, as the table holds them, from
// the first other record of that name, and keeps its own when there is none.
std::vector<H4rCacheRecord> H4rCacheRecords(const FileTable& table);

// Nothing when a name holds a line break, which the line format cannot carry.
std::optional<std::string> SerializeH4rEntryCache(const std::vector<H4rCacheRecord>& records);
// Reads an entry cache back, to check what was written. Nothing unless text is a
// well-formed cache: a decimal count, then four lines per record with decimal numbers that
// fit 32 bits, and nothing after the last record but line ends.
std::optional<std::vector<H4rCacheRecord>> ParseH4rEntryCache(std::string_view text);

// One node of the folder tree: its level (0 for a top folder) and its text.
struct H4rTreeNode {
  int depth = 0;
  std::string text;

  friend bool operator==(const H4rTreeNode&, const H4rTreeNode&) = default;
};

// Nothing when a node's text holds a tab, CR or LF: the line format would read it back as
// another level or another node.
std::optional<std::string> SerializeH4rTreeCache(const std::vector<H4rTreeNode>& nodes);
// Nothing unless every node is at most one level below the one before it and the first is a
// top folder. Empty lines are passed over.
std::optional<std::vector<H4rTreeNode>> ParseH4rTreeCache(std::string_view text);

// The window that shows the H4R folder tree can take a saved tree. A view that also
// implements this gets the tree cache when it holds up; any other view builds the tree.
class H4rTreeView {
 public:
  virtual ~H4rTreeView() = default;
  // Replaces the tree with nodes and selects its first node.
  virtual void LoadTree(const std::vector<H4rTreeNode>& nodes) = 0;
};

// Reads a cache file of at most limit bytes; nothing when it is missing, larger or unreadable.
std::optional<std::string> ReadH4rCacheFile(const std::filesystem::path& path, std::uint64_t limit);
// Writes a cache file whole or not at all.
bool WriteH4rCacheFile(const std::filesystem::path& path, std::string_view text,
                       std::string* error = nullptr);

}  // namespace formats
