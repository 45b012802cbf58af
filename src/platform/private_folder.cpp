#include "platform/private_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace platform {

std::optional<std::filesystem::path> MakePrivateFolder(const std::filesystem::path& parent,
                                                       const std::string& prefix,
                                                       std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  const std::string pattern = (parent / (prefix + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder with mode 0700 under a name no one else holds.
  if (!::mkdtemp(name.data())) {
    if (error)
      *error = "cannot create a folder in " + parent.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return std::filesystem::path(name.data());
}

void RemoveWorkFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  // Only an empty folder goes: a file someone saved beside ours stays.
  std::filesystem::remove(file.parent_path(), ec);
}

}  // namespace platform
