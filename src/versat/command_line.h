// The table named on the command line. A file manager may hand over a path with blanks split
// into several arguments, so up to four are joined again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace versat {

// When the first argument is not empty: the first four non-empty arguments joined with one
// blank each. Otherwise empty. `args` excludes the program's own name.
std::string JoinCommandLine(const std::vector<std::string>& args);

// The joined name when it names an existing file; nothing otherwise (and nothing is shown).
std::optional<std::filesystem::path> CommandLineTable(const std::vector<std::string>& args);

}  // namespace versat
