// The error the bitmap routines raise: a singular matrix, or a picture too large to be made.
#pragma once

#include <stdexcept>
#include <string>

namespace qz {

class GraphicsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace qz
