// Save dialogs of programs that complete the name the user chose (add their extension): the
// replace question belongs to the name that will really be written, not to the name as typed.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/dialogs.h"

namespace platform {

// The name a program writes for the name chosen in its save dialog, with the filter the user
// left selected (counted from 1).
using CompleteName =
    std::function<std::filesystem::path(const std::filesystem::path& chosen, int filter)>;

// Shows the save dialog of options and returns the completed name, or nothing when the user
// cancels. When something is at the completed name, the user is asked once whether to replace
// it, before anything is written (the dialog itself asks nothing, so a name typed whole is not
// asked about twice); "No" returns to the dialog, where the user left it. The filter chosen
// reaches options.chosen_filter only with a name that is kept.
std::optional<std::filesystem::path> SaveFileCompleted(Dialogs& dialogs, FileDialogOptions options,
                                                       const CompleteName& complete);

// The question SaveFileCompleted asks, and its caption.
std::string ReplaceQuestion(const std::filesystem::path& path);
inline constexpr const char* kReplaceCaption = "Confirm Save As";

}  // namespace platform
