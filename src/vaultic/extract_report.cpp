/*
 * Builds the extraction message from an ExtractReport. The failures come first, counted against
 * the rows asked for; then, after a blank line, the entries written short. Each list is capped by
 * List.
 */
#include "vaultic/extract_report.h"

#include <vector>

#include "common/cp1251.h"

namespace vaultic {

namespace {

// At most this many rows of a list are named; the rest are counted.
constexpr std::size_t kNamed = 20;

std::string List(const std::vector<formats::ExtractFailure>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size() && i < kNamed; ++i) {
    // Names are stored as CP1251 and converted to UTF-8 for the message. An empty name shows as
    // "?".
    const std::string name = items[i].name.empty() ? "?" : common::Cp1251ToUtf8(items[i].name);
    text += "\n" + name + ": " + items[i].reason;
  }
  // Example: with 25 failures, the first 20 are named and the list ends with "... and 5 more."
  if (items.size() > kNamed)
    text += "\n... and " + std::to_string(items.size() - kNamed) + " more.";
  return text;
}

}  // namespace

std::string ExtractReportText(const formats::ExtractReport& report, std::size_t rows,
                              std::string_view counted) {
  std::string text;
  if (!report.failures.empty()) {
    text = std::to_string(report.failures.size()) + " of " + std::to_string(rows) + " " +
           std::string(counted) + " were not extracted:" + List(report.failures);
  }
  if (!report.short_rows.empty()) {
    if (!text.empty()) text += "\n\n";
    text += "Written with only the bytes the archive holds:" + List(report.short_rows);
  }
  return text;
}

}  // namespace vaultic
