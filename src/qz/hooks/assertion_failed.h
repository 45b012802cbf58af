// The error of a check that guards an inconsistency of the library itself.
#pragma once

#include <stdexcept>
#include <string>

namespace qz {

class EAssertionFailed : public std::logic_error {
 public:
  // The message reads "Assertion failure (unit, line N)".
  EAssertionFailed(const std::string& unit, int line)
      : std::logic_error("Assertion failure (" + unit + ", line " + std::to_string(line) + ")") {}
};

}  // namespace qz
