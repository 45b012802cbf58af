/*
 * Tells whether the open archive has changes not yet written and words the three-answer question
 * about them.
 */
#include "vaultic/pending_changes.h"

#include <algorithm>

namespace vaultic {

bool HasPendingChanges(const formats::OpenArchive& archive) {
  if (archive.path.empty()) return false;
  return std::any_of(archive.table.begin(), archive.table.end(), [](const auto& r) {
    // A single record that waits as an addition or is marked deleted is enough.
    return formats::IsPendingAddition(r.state) || r.state == formats::FileState::fsDeleted;
  });
}

std::string PendingChangesQuestion(const formats::OpenArchive& archive) {
  return archive.path.filename().string() +
         " has changes that \"Make\" has not written yet.\n\n"
         "Yes: write them with \"Make\" now.\n"
         "No: discard them.\n"
         "Cancel: keep the archive and its changes.";
}

}  // namespace vaultic
