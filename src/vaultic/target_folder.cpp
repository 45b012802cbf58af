/*
 * Checks a chosen folder and, with the user's consent, creates it, returning either the path to
 * use or a message to show; a refusal returns neither.
 */
#include "vaultic/target_folder.h"

#include <system_error>

namespace vaultic {

TargetFolder PrepareTargetFolder(const std::filesystem::path& chosen,
                                 const std::function<bool(const std::string&)>& ask_create) {
  namespace fs = std::filesystem;
  const std::string shown = chosen.string();
  if (chosen.empty() || !chosen.is_absolute())
    return {std::nullopt, "The folder must be given as a full path: " + shown};
  std::error_code ec;
  const fs::file_status status = fs::status(chosen, ec);
  if (fs::is_directory(status)) return {chosen, ""};
  if (fs::exists(status)) return {std::nullopt, shown + " is not a folder."};
  // Errors other than not-found are reported here; a missing path goes on to the question.
  if (ec && ec != std::errc::no_such_file_or_directory)
    return {std::nullopt, "Cannot use the folder " + shown + ": " + ec.message()};
  if (!ask_create("The folder " + shown + " does not exist.\nCreate it?")) return {};
  fs::create_directories(chosen, ec);
  // The second check catches a path that is still no folder even though creating it reported no
  // error.
  if (ec || !fs::is_directory(chosen, ec)) {
    return {std::nullopt, "Cannot create the folder " + shown + ": " +
                              (ec ? ec.message() : std::string("it is not a folder"))};
  }
  return {chosen, ""};
}

}  // namespace vaultic
