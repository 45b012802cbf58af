// The folder a command writes into, as the user chose it: an existing folder is taken as it
// is, a missing one is created only after the user agreed. No windows here.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vaultic {

struct TargetFolder {
  std::optional<std::filesystem::path> folder;  // set when the folder exists now
  std::string refusal;  // why not, when something failed; empty when the user said no
};

// ask_create gets the question (UTF-8) and says whether to create the folder. A path that is
// empty or not absolute is refused: it would be taken from whatever the current folder is.
TargetFolder PrepareTargetFolder(const std::filesystem::path& chosen,
                                 const std::function<bool(const std::string&)>& ask_create);

}  // namespace vaultic
