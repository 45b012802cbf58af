// The system's own words for why a call failed ("No space left on device"), as the messages
// that report a failed read or write end with them.
#pragma once

#include <cerrno>
#include <cstring>
#include <string>

namespace common {

// The reason for error, a value of errno.
inline std::string SystemReason(int error) {
  return std::strerror(error);
}

// The reason for the last call that failed; take it before another call can change errno.
inline std::string SystemReason() {
  return SystemReason(errno);
}

}  // namespace common
