/*
 * Builds, writes, reads and checks the two per-archive cache files. H4rCacheRecords turns a file
 * table into cache records, filling records that have a zero offset or size from the record their
 * second name points to. The entry and tree caches are each converted to and from CR LF text, with
 * Lines and Decimal shared by both parsers. ReadH4rCacheFile and WriteH4rCacheFile move that text
 * to and from disk, the writer through common::WriteFileAtomic.
 */
#include "formats/h4r/h4r_caches.h"

#include <algorithm>
#include <span>

#include "common/file_io.h"

namespace formats {

namespace {

// Splits text into lines ended by CR LF (a lone LF is taken as well).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // Lines end at LF, and a CR just before the LF is dropped. "a\n\nb" gives "a", "" and "b". A
    // final LF adds no empty line, because the loop stops once the text is used up.
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::uint32_t> Decimal(std::string_view s) {
  // At most ten digits keeps the 64-bit sum below 10^10, so it cannot overflow. The range check
  // then rejects values such as "4294967296". Leading zeros are allowed, and signs are not.
  if (s.empty() || s.size() > 10) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  if (v > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::filesystem::path H4rCachePath(const std::filesystem::path& config_folder,
                                   const std::filesystem::path& archive_path,
                                   std::string_view extension) {
  const std::string file = archive_path.filename().string();
  // Only the file name counts, so the archive's folder plays no part. "data.h4r" gives "data" plus
  // the extension. A name of four characters or fewer leaves only the extension.
  const std::string base = file.substr(0, file.size() > 4 ? file.size() - 4 : 0);
  return config_folder / (base + std::string(extension));
}

std::vector<H4rCacheRecord> H4rCacheRecords(const FileTable& table) {
  // The records' indices sorted by name, table order kept among equal names: the first
  // record of a name is found by a binary search rather than a walk of the table, so an
  // archive of many stand-ins resolves in n log n steps, not n x n.
  std::vector<std::size_t> by_name;
  auto first_named = [&](const std::string& name, std::size_t except) -> const FileRecord* {
    if (by_name.empty()) {
      by_name.resize(table.size());
      for (std::size_t i = 0; i < table.size(); ++i) by_name[i] = i;
      std::stable_sort(by_name.begin(), by_name.end(),
                       [&](std::size_t a, std::size_t b) { return table[a].name < table[b].name; });
    }
    auto it =
        std::lower_bound(by_name.begin(), by_name.end(), name,
                         [&](std::size_t i, const std::string& n) { return table[i].name < n; });
    // If the first record of the name is the asking record itself, the next one in table order is
    // used instead.
    if (it != by_name.end() && *it == except) ++it;
    if (it == by_name.end() || table[*it].name != name) return nullptr;
    return &table[*it];
  };

  std::vector<H4rCacheRecord> records;
  records.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const FileRecord& r = table[i];
    H4rCacheRecord c{r.name, r.size, r.offset, r.packed_size};
    if (r.offset == 0 || r.size == 0) {
      if (const FileRecord* target = first_named(r.second_name, i)) {
        c.size = target->size;
        c.offset = target->offset;
        c.packed_size = target->packed_size;
      }
    }
    records.push_back(std::move(c));
  }
  return records;
}

std::optional<std::string> SerializeH4rEntryCache(const std::vector<H4rCacheRecord>& records) {
  // One record {"a.h4d", 10, 8, 12} yields "1\r\na.h4d\r\n10\r\n8\r\n12\r\n". The order is name,
  // size, offset, then packed_size.
  std::string text = std::to_string(records.size()) + "\r\n";
  for (const H4rCacheRecord& r : records) {
    // A CR or LF in a name would split it across lines when read back, so such a name refuses the
    // whole cache.
    if (HasLineBreak(r.name)) return std::nullopt;
    text += r.name + "\r\n" + std::to_string(r.size) + "\r\n" + std::to_string(r.offset) + "\r\n" +
            std::to_string(r.packed_size) + "\r\n";
  }
  return text;
}

std::optional<std::vector<H4rCacheRecord>> ParseH4rEntryCache(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty()) return std::nullopt;
  const auto count = Decimal(lines[0]);
  // Since lines is not empty, lines.size() - 1 cannot wrap. Nine lines hold at most (9 - 1) / 4 =
  // 2 records, so a larger count is refused before any record is read.
  if (!count || (lines.size() - 1) / 4 < *count) return std::nullopt;
  std::vector<H4rCacheRecord> records(*count);
  std::size_t at = 1;
  for (H4rCacheRecord& r : records) {
    r.name = std::string(lines[at]);
    const auto size = Decimal(lines[at + 1]);
    const auto offset = Decimal(lines[at + 2]);
    const auto packed = Decimal(lines[at + 3]);
    if (!size || !offset || !packed) return std::nullopt;
    r.size = *size;
    r.offset = *offset;
    r.packed_size = *packed;
    at += 4;
  }
  // Text after the last record must consist only of empty lines.
  for (; at < lines.size(); ++at)
    if (!lines[at].empty()) return std::nullopt;
  return records;
}

std::optional<std::string> SerializeH4rTreeCache(const std::vector<H4rTreeNode>& nodes) {
  std::string text;
  for (const H4rTreeNode& n : nodes) {
    if (n.text.find_first_of("\t\r\n") != std::string::npos) return std::nullopt;
    // A negative depth is written with no tabs at all.
    text.append(static_cast<std::size_t>(std::max(n.depth, 0)), '\t');
    text += n.text;
    text += "\r\n";
  }
  return text;
}

std::optional<std::vector<H4rTreeNode>> ParseH4rTreeCache(std::string_view text) {
  std::vector<H4rTreeNode> nodes;
  int previous = -1;
  for (std::string_view line : Lines(text)) {
    if (line.empty()) continue;
    // A line made only of tabs gets its whole length as its depth and empty text.
    const std::size_t tabs = std::min(line.find_first_not_of('\t'), line.size());
    // Because previous starts at -1, the first node must have no tabs. Each later node may go at
    // most one level deeper but any number of levels back, so depths 0, 1, 2, 0 pass and 0, 2
    // fails.
    if (tabs > static_cast<std::size_t>(previous + 1)) return std::nullopt;
    previous = static_cast<int>(tabs);
    nodes.push_back({previous, std::string(line.substr(tabs))});
  }
  return nodes;
}

std::optional<std::string> ReadH4rCacheFile(const std::filesystem::path& path,
                                            std::uint64_t limit) {
  common::InputFile in(path);
  // The size is checked against limit before any buffer is allocated.
  if (!in.is_open() || in.size() > limit) return std::nullopt;
  std::string text(static_cast<std::size_t>(in.size()), '\0');
  if (!in.ReadAt(0, text.data(), text.size())) return std::nullopt;
  return text;
}

bool WriteH4rCacheFile(const std::filesystem::path& path, std::string_view text,
                       std::string* error) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return common::WriteFileAtomic(path, std::span<const std::uint8_t>(data, text.size()), true,
                                 error);
}

}  // namespace formats
