#include "vaultic/search/search_run.h"

#include <algorithm>
#include <limits>

#include "common/bytes.h"
#include "vaultic/search/wild_match.h"
#include "vaultic/selection_status.h"
#include "vaultic/type_codes.h"

namespace vaultic {

using formats::ArchiveKind;

namespace {

struct WordCode {
  const char* word;
  int code;
};

// The type words of generation IV entries; terrain pictures are frame animations too.
constexpr WordCode kH4rCodes[] = {
    {"bink", 13},
    {"sound", 5},
    {"bitmap_raw", 4},
    {"game_maps", 18},
    {"strings", 10},
    {"table", 10},
    {"layers", 7},
    {"animation", 7},
    {"adv_object", 7},
    {"combat_object", 7},
    {"actor_sequence", 7},
    {"terrain", 7},
    {"battlefield_preset_map", 7},
    {"font", 11},
};

constexpr int kOtherSearchCode = 21;

bool IsOpenKind(ArchiveKind kind) {
  return kind >= ArchiveKind::akH4R && kind <= ArchiveKind::akAggHMMII;
}

}  // namespace

SearchGauge::SearchGauge(std::size_t n) {
  if (n > 100) {
    every_ = n / 100;
    step_ = 1;
  } else if (n > 0) {
    step_ = static_cast<int>(100 / n);
  }
}

int SearchGauge::Before(std::size_t k) {
  if (k > 0 && k % every_ == 0) value_ += step_;
  return value_;
}

std::string TypeWord(const std::string& name) {
  return name.substr(0, name.find('.'));
}

int SearchIcon(ArchiveKind kind, const std::string& name) {
  switch (kind) {
    case ArchiveKind::akH4R: {
      const std::string word = TypeWord(name);
      for (const WordCode& w : kH4rCodes) {
        if (word == w.word) return w.code;
      }
      return kOtherSearchCode;
    }
    case ArchiveKind::akAggHMMI:
    case ArchiveKind::akAggHMMII:
      return AggIconOfExtension(name);
    default: {
      // The entry list gives unknown endings the mask's picture; the results have one of
      // their own for them.
      const int code = IconOfExtension(name);
      const bool mask = name.size() >= 4 && name.compare(name.size() - 4, 4, ".MSK") == 0;
      return code == kOtherLodCode && !mask ? kOtherSearchCode : code;
    }
  }
}

std::vector<SearchHit> FindRecords(const formats::OpenArchive& archive, const SearchQuery& query,
                                   const std::function<void(int)>& gauge) {
  std::vector<SearchHit> hits;
  // After "Close" the table still holds the last archive's records; none of them is in an
  // open archive any more.
  if (archive.path.empty() || !IsOpenKind(archive.kind)) return hits;
  const bool h4r = archive.kind == ArchiveKind::akH4R;
  const std::string pattern = common::AsciiLower(query.pattern);
  // Sizes and the limit are compared in 64 bits: no limit wraps round to a small one.
  const std::uint64_t limit = query.limit_kb > std::numeric_limits<std::uint64_t>::max() / 1024
                                  ? std::numeric_limits<std::uint64_t>::max()
                                  : query.limit_kb * 1024;
  const std::size_t n = archive.table.size();
  SearchGauge steps(n);
  for (std::size_t k = 0; k < n; ++k) {
    if (query.size == SizeFilter::Any && gauge) gauge(steps.Before(k));
    const formats::FileRecord& r = archive.table[k];
    const bool waiting = r.state != formats::FileState::fsNone;
    // A generation IV record waiting for "Make" has no length of its own yet: it counts as
    // larger than any limit.
    const std::uint64_t value =
        h4r ? (waiting ? std::numeric_limits<std::uint64_t>::max() : r.packed_size) : r.size;
    bool size_ok = false;
    switch (query.size) {
      case SizeFilter::Any:
        size_ok = true;
        break;
      case SizeFilter::MoreThan:
        size_ok = limit < value;
        break;
      case SizeFilter::LessThan:
        size_ok = value < limit;
        break;
      case SizeFilter::Typed:
        break;
    }
    if (!size_ok) continue;
    if (!WildMatch(h4r ? r.name : common::AsciiLower(r.name), pattern)) continue;
    hits.push_back({static_cast<std::uint32_t>(k),
                    waiting ? kReadyForCompile : std::to_string(value),
                    SearchIcon(archive.kind, r.name)});
  }
  if (gauge) gauge(0);
  return hits;
}

std::optional<GotoFolder> GotoFolderOf(const std::string& name) {
  // The fifth character from the end stands in front of the dot of a final ".h4d"; a name
  // shorter than five characters has no such character and names no folder.
  if (name.size() < 5) return std::nullopt;
  const std::size_t from = name.size() - 5;
  const std::size_t end = name.rfind('.', from);
  if (end == std::string::npos) return std::nullopt;
  const std::size_t before = end == 0 ? std::string::npos : name.rfind('.', end - 1);
  GotoFolder out;
  if (before == std::string::npos) {
    out.folder = name.substr(0, end);
    return out;
  }
  out.folder = name.substr(before + 1, end - before - 1);
  const std::size_t above = before == 0 ? std::string::npos : name.rfind('.', before - 1);
  const std::size_t start = above == std::string::npos ? 0 : above + 1;
  out.parent = name.substr(start, before - start);
  return out;
}

std::optional<std::size_t> GotoNode(const std::vector<formats::H4rTreeNode>& tree,
                                    const std::string& name) {
  const auto where = GotoFolderOf(name);
  if (!where) return std::nullopt;
  // above[d]: the node at depth d on the way from the top to the node at hand.
  std::vector<std::size_t> above;
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const auto depth = static_cast<std::size_t>(std::max(tree[i].depth, 0));
    if (depth > above.size()) return std::nullopt;  // no tree the window can hold
    above.resize(depth);
    above.push_back(i);
    if (tree[i].text != where->folder) continue;
    if (where->parent && (depth == 0 || tree[above[depth - 1]].text != *where->parent)) continue;
    return i;
  }
  return std::nullopt;
}

}  // namespace vaultic
