/*
 * Finds the table named on the command line by joining the split arguments and checking that the
 * result is an existing file.
 */
#include "versat/command_line.h"

#include <system_error>

namespace versat {

std::string JoinCommandLine(const std::vector<std::string>& args) {
  // An empty first argument means no table, whatever follows.
  if (args.empty() || args.front().empty()) return {};
  std::string joined;
  int taken = 0;
  for (const std::string& arg : args) {
    if (arg.empty()) continue;
    if (taken > 0) joined += ' ';
    joined += arg;
    // Stops after the fourth non-empty argument; the others are ignored.
    if (++taken == 4) break;
  }
  return joined;
}

std::optional<std::filesystem::path> CommandLineTable(const std::vector<std::string>& args) {
  const std::string joined = JoinCommandLine(args);
  if (joined.empty()) return std::nullopt;
  std::error_code ec;
  // The error_code form does not throw, so a missing or unreadable path just gives nothing.
  if (!std::filesystem::is_regular_file(joined, ec)) return std::nullopt;
  return std::filesystem::path(joined);
}

}  // namespace versat
