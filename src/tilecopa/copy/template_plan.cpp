/*
 * Decides which source Locations a copy takes and gives each template they use an index in the
 * output's Objects Table. PlanTemplates first collects, in source order, the Locations inside the
 * rectangle on the source Level and marks the templates they name. Each marked template is then
 * looked up by its whole bytes among the target's entries and either reuses that index or is
 * numbered after the target's count. WriteLocationsTable later rewrites each copied head through
 * outputIndex.
 */
#include "tilecopa/copy/template_plan.h"

#include <limits>
#include <string_view>
#include <unordered_map>

namespace tilecopa {
namespace {

// The view points into map, so target_index's keys are only valid while the target's bytes are
// alive.
std::string_view EntryBytes(ByteSpan map, const TemplateEntry& e) {
  return {reinterpret_cast<const char*>(map.data() + e.offset), static_cast<std::size_t>(e.size)};
}

}  // namespace

bool IsCopied(const LocationHead& head, const CopyParams& p) {
  if (head.level != p.sl) return false;
  // allColumns and allRows skip the range test; otherwise the range is half-open, so sx = 3 and dx
  // = 2 take x 3 and 4.
  const bool x_in = p.allColumns || (head.x >= p.sx && head.x < p.sx + p.dx);
  const bool y_in = p.allRows || (head.y >= p.sy && head.y < p.sy + p.dy);
  return x_in && y_in;
}

std::optional<TemplatePlan> PlanTemplates(ByteSpan source, const MapLayout& source_layout,
                                          ByteSpan target, const MapLayout& target_layout,
                                          const CopyParams& params) {
  constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();
  TemplatePlan plan;
  plan.outputIndex.assign(source_layout.templates.size(), -1);
  std::vector<bool> used(source_layout.templates.size(), false);
  for (std::size_t k = 0; k < source_layout.locations.size(); ++k) {
    const auto& head = source_layout.locations[k].head;
    if (!IsCopied(head, params)) continue;
    plan.copied.push_back(k);
    used[static_cast<std::size_t>(head.templateIndex)] = true;
  }
  // Example: a target of 2147483600 Locations plus 50 copied exceeds INT32_MAX, and no plan is
  // made.
  if (std::int64_t{target_layout.locationCount} + static_cast<std::int64_t>(plan.copied.size()) >
      kMaxCount)
    return std::nullopt;

  // First target index of each distinct entry: the whole entry, name included, must match.
  std::unordered_map<std::string_view, std::int32_t> target_index;
  target_index.reserve(target_layout.templates.size());
  // emplace keeps the first key it sees, so duplicate target entries resolve to their lowest
  // index.
  for (std::size_t i = 0; i < target_layout.templates.size(); ++i)
    target_index.emplace(EntryBytes(target, target_layout.templates[i]),
                         static_cast<std::int32_t>(i));

  // New indices start at the target's count and follow source template order: with 40 target
  // templates, the first unmatched used templates get 40, 41 and so on.
  std::int64_t next = target_layout.templateCount;
  for (std::size_t s = 0; s < used.size(); ++s) {
    if (!used[s]) continue;
    auto hit = target_index.find(EntryBytes(source, source_layout.templates[s]));
    if (hit != target_index.end()) {
      plan.outputIndex[s] = hit->second;
      continue;
    }
    if (next >= kMaxCount) return std::nullopt;
    plan.outputIndex[s] = static_cast<std::int32_t>(next++);
    plan.appended.push_back(s);
  }
  return plan;
}

}  // namespace tilecopa
