// A failure of loading or saving a map. The message goes to the user as it stands; several
// checks of a map's layout carry an empty message on purpose.
#pragma once

#include <stdexcept>
#include <string>

namespace cartivo {

class MapError : public std::runtime_error {
 public:
  explicit MapError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kGzipTimeoutMessage = "Timeout. Waiting for gzip abandoned.";
inline constexpr const char* kExtractedNotFoundMessage = "Extracted file not found";
inline constexpr const char* kNeededSequenceMessage = "Needed sequence not found";
inline constexpr const char* kUnknownVersionQuestion = "Unknown game version. Try to load?";

}  // namespace cartivo
