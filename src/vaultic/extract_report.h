// The message every extraction command shows when it could not write all it was asked to:
// the rows that failed and the rows written short, each list naming a few and counting the rest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/extraction.h"

namespace vaultic {

// Empty when every row was written whole. rows is how many the command was asked for, and
// counted what they were called ("files", "selected files"): "1 of 3 selected files were not
// extracted:".
std::string ExtractReportText(const formats::ExtractReport& report, std::size_t rows,
                              std::string_view counted);

}  // namespace vaultic
