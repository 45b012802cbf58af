#include "tilecopa/copy/output_check.h"

#include <cstdio>

#include "tilecopa/copy/stage_report.h"

namespace tilecopa {
namespace {

// Why the Location at offset next of the written map stops the walk.
const char* Reason(ByteSpan written, std::int64_t next) {
  const std::uint8_t level = written[static_cast<std::size_t>(next + LocationHead::kLevelOffset)];
  if (level > 1) return "its level is neither 0 nor 1";
  return "its template is the output's first, which only the first Location of a map may use";
}

}  // namespace

bool CheckOutput(std::ostream& out, ByteSpan written, const InputMap& source,
                 const InputMap& target, const TemplatePlan& plan) {
  out << "\nChecking Output H3M file ...";
  MapLayout layout;
  for (auto step : {FindSignature, PlaceLevels, WalkTemplates}) {
    const auto status = step(written, layout);
    if (status != LayoutStatus::Ok) return Report(out, status);
  }
  LocationFault fault;
  const auto status = WalkLocations(written, layout, nullptr, &fault);
  if (status != LayoutStatus::DescriptionNotCorrect) return Report(out, status);
  out << " broken";
  // The walk kept every Location before the one whose successor it refused; the target's own
  // Locations come first in the output, the copied ones after them in source order.
  const auto successor = static_cast<std::int64_t>(layout.locations.size()) + 1;
  const std::int64_t copied = successor - target.layout.locationCount;
  char line[256];
  if (copied >= 0 && copied < static_cast<std::int64_t>(plan.copied.size())) {
    const Location& loc = source.layout.locations[plan.copied[static_cast<std::size_t>(copied)]];
    const std::uint8_t type = TemplateTypeValue(
        source.bytes(), source.layout.templates[static_cast<std::size_t>(loc.head.templateIndex)]);
    std::snprintf(line, sizeof line,
                  "\n Copied object of type %i at %i*%i (source offset %llx) would not read back: "
                  "%s.",
                  type, loc.head.x, loc.head.y, static_cast<unsigned long long>(loc.offset),
                  Reason(written, fault.next));
  } else {
    std::snprintf(line, sizeof line, "\n Object at offset %llx would not read back: %s.",
                  static_cast<unsigned long long>(fault.next), Reason(written, fault.next));
  }
  out << line;
  return false;
}

}  // namespace tilecopa
