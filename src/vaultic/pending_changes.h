// Whether the open archive holds changes that only "Make" writes, and how the user is asked
// about them before a command would throw them away. No windows here.
#pragma once

#include <string>

#include "formats/open_archive.h"

namespace vaultic {

inline constexpr const char* kPendingChangesCaption = "Pending changes";

// Files added or replaced and entries deleted since the archive was last read. Without an
// open archive nothing is pending: "Make" has nowhere to write.
bool HasPendingChanges(const formats::OpenArchive& archive);

// The question with three answers: Yes runs "Make", No discards, Cancel keeps the archive.
std::string PendingChangesQuestion(const formats::OpenArchive& archive);

}  // namespace vaultic
