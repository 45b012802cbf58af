#include "formats/h4r/h4r_opening.h"

#include <algorithm>
#include <variant>

#include "common/file_io.h"
#include "formats/archive_opening.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/h4r/h4r_folders.h"
#include "formats/h4r/h4r_io.h"

namespace formats {

namespace {

// The directory is read through a window of this size, so an archive whose directory sits in
// front of its data is never read whole. A record is at most 131,096 bytes, well inside it.
constexpr std::size_t kDirectoryWindow = 1 << 20;

// *directory receives where the directory lies, its count included.
std::variant<FileTable, const char*> ReadTable(const common::InputFile& in, ByteRange* directory) {
  const std::uint64_t file_size = in.size();
  if (file_size < kH4rHeaderSize) return kH4rShortHeader;
  std::uint8_t head[kH4rHeaderSize];
  if (!in.ReadAt(0, head, sizeof head)) return kH4rReadError;
  const H4rHeader header = ParseH4rHeader(head);
  std::uint64_t pos = header.directory_offset;
  std::uint8_t count_bytes[4];
  if (pos + 4 > file_size) return kH4rDirectoryPastEnd;
  if (!in.ReadAt(pos, count_bytes, 4)) return kH4rReadError;
  pos += 4;
  const std::uint32_t count = common::GetU32(count_bytes);
  if (count > kFileTableCapacity) return kH4rTooManyFiles;
  if (std::uint64_t{count} * kH4rEntryMinSize > file_size - pos) return kH4rShortDirectory;

  FileTable table(count);
  common::Bytes window;
  std::size_t at = 0;  // position within window
  for (std::uint32_t i = 0; i < count; ++i) {
    std::optional<H4rEntry> e = ParseH4rEntry(window, &at);
    if (!e) {
      // Slide the window to the record and read on; a record that does not fit a fresh
      // window runs past the end of the file.
      pos += at;
      const auto n =
          static_cast<std::size_t>(std::min<std::uint64_t>(kDirectoryWindow, file_size - pos));
      window.resize(n);
      if (!in.ReadAt(pos, window.data(), n)) return kH4rReadError;
      at = 0;
      e = ParseH4rEntry(window, &at);
      if (!e) return kH4rShortDirectory;
    }
    FileRecord& r = table[i];
    r.name = common::AsciiLower(std::move(e->name));
    if (e->first_string.empty()) r.second_name = common::AsciiLower(std::move(e->second_string));
    r.offset = e->offset;
    r.size = e->stored_length;
    r.packed_size = e->unpacked_length;
  }
  *directory = {header.directory_offset, pos + at - header.directory_offset};
  // Records that stand for another entry take its place and lengths, on every opening alike.
  if (std::none_of(table.begin(), table.end(),
                   [](const FileRecord& r) { return r.offset == 0 || r.size == 0; }))
    return table;
  const std::vector<H4rCacheRecord> resolved = H4rCacheRecords(table);
  for (std::uint32_t i = 0; i < count; ++i) {
    table[i].offset = resolved[i].offset;
    table[i].size = resolved[i].size;
    table[i].packed_size = resolved[i].packed_size;
  }
  return table;
}

// The entry cache is kept in step with the directory: one that is missing, unreadable or
// different is written anew. It is never read in place of the directory, however well its
// count matches: it is named after the archive's file name alone, so a namesake archive in
// another folder shares it, and trusting it would give one archive's entries the other's
// places and lengths. The directory is read on every opening (ReadTable).
void KeepEntryCache(const FileTable& table, const std::filesystem::path& cache) {
  // The table already holds the places its stand-in records take: written as it is, the
  // cache lists exactly what the table does.
  std::vector<H4rCacheRecord> records;
  records.reserve(table.size());
  for (const FileRecord& r : table) records.push_back({r.name, r.size, r.offset, r.packed_size});
  const auto text = SerializeH4rEntryCache(records);
  if (!text) return;
  // A cache of this directory is exactly text's size; anything larger is not one.
  const auto existing = ReadH4rCacheFile(cache, text->size());
  if (existing && *existing == *text) return;
  WriteH4rCacheFile(cache, *text);
}

// The saved tree is far smaller than this; a larger file is not one we wrote.
constexpr std::uint64_t kTreeCacheLimit = 64u << 20;

}  // namespace

bool OpenH4r(OpenArchive& archive, ArchiveView& view, const std::filesystem::path& path,
             const std::filesystem::path& config_folder) {
  common::InputFile in(path);
  if (!in.is_open()) {
    view.ShowMessage(kH4rReadError);
    return false;
  }
  ByteRange directory;
  auto read = ReadTable(in, &directory);
  if (const char* const* error = std::get_if<const char*>(&read)) {
    view.ShowMessage(*error);
    return false;
  }
  archive.table = std::move(std::get<FileTable>(read));
  archive.path = path;
  archive.kind = ArchiveKind::akH4R;
  archive.stamp = TakeArchiveStamp(path, {{0, kH4rHeaderSize}, directory});

  view.SetTreeVisible(true);
  view.SetFilterVisible(false);
  view.ClearTree();
  view.SetStatusText(0, CountPanelText(archive.FileCount()));
  view.SetStatusText(3, NamePanelText(path));
  if (archive.FileCount() > 0) {
    std::optional<std::vector<H4rTreeNode>> tree;
    if (!config_folder.empty()) {
      // The table came from the directory above; the entry cache only follows it.
      KeepEntryCache(archive.table, H4rCachePath(config_folder, path, kH4rEntryCacheExtension));
      if (auto text = ReadH4rCacheFile(H4rCachePath(config_folder, path, kH4rTreeCacheExtension),
                                       kTreeCacheLimit))
        tree = ParseH4rTreeCache(*text);
    }
    auto* tree_view = dynamic_cast<H4rTreeView*>(&view);
    // The saved tree is named after the file name alone: one saved for a namesake archive
    // elsewhere does not fit these entries, and the names are the better guide.
    if (tree && !tree->empty() && tree_view && H4rTreeFitsTable(*tree, archive.table))
      tree_view->LoadTree(*tree);
    else
      view.DrawTrees();
  }
  view.SetFileMask(ArchiveKind::akH4R);
  view.TV1Change();
  view.Cbchanger();
  return true;
}

}  // namespace formats
