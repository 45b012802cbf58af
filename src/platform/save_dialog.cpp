/*
 * Runs the save dialog in a loop, completing each chosen name and asking about replacement only
 * for the completed name. Declining reopens the dialog at the same folder, name and filter.
 */
#include "platform/save_dialog.h"

#include <system_error>

namespace platform {

std::string ReplaceQuestion(const std::filesystem::path& path) {
  return path.filename().string() + " already exists.\nDo you want to replace it?";
}

std::optional<std::filesystem::path> SaveFileCompleted(Dialogs& dialogs, FileDialogOptions options,
                                                       const CompleteName& complete) {
  // The dialog writes into the local filter, so the caller's pointer is filled only for a name
  // that is kept.
  int* const reported_filter = options.chosen_filter;
  int filter = options.filter_index > 0 ? options.filter_index : 1;
  options.chosen_filter = &filter;
  // The dialog asks nothing, so each completed name is asked about exactly once.
  options.confirm_overwrite = false;
  for (;;) {
    const auto chosen = dialogs.SaveFile(options);
    if (!chosen) return std::nullopt;
    const std::filesystem::path path = complete(*chosen, filter);
    // A link is asked about as the file it leads to: one that leads nowhere replaces nothing.
    std::error_code ec;
    const bool taken = std::filesystem::exists(path, ec);
    if (!taken || dialogs.MessageBox(ReplaceQuestion(path), kReplaceCaption, Buttons::YesNo,
                                     Icon::Warning) == idYes) {
      if (reported_filter) *reported_filter = filter;
      return path;
    }
    // After "No", the dialog reopens where the user left it, showing the name as typed.
    options.initial_folder = chosen->parent_path();
    options.file_name = chosen->filename().string();
    options.filter_index = filter;
  }
}

}  // namespace platform
