// The texts of the help window's four pages.
#pragma once

#include <array>

namespace versat {

struct HelpPage {
  const char* caption;  // UTF-8
  const char* text;     // UTF-8
};

const std::array<HelpPage, 4>& HelpPages();

}  // namespace versat
