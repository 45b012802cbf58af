// Message boxes and file and folder dialogs, behind one interface so that windows can be
// tested with scripted answers. Texts are UTF-8.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, AbortRetryIgnore };

// The picture beside a message box's text.
enum class Icon { None, Information, Warning, Critical, Question };

// Answers numbered as the message boxes of the platform the programs were written for.
enum Answer : int {
  idNone = 0,
  idOk = 1,
  idCancel = 2,
  idAbort = 3,
  idRetry = 4,
  idIgnore = 5,
  idYes = 6,
  idNo = 7,
};

struct FileDialogOptions {
  std::string title;
  std::filesystem::path initial_folder;
  std::string file_name;
  // Pairs of description and patterns, all separated by "|":
  // "Pictures|*.bmp;*.pcx|All|*.*".
  std::string filter;
  // The filter selected when the dialog opens, counted from 1 in the order of filter ("Programs"
  // first when offered); 0 or an index beyond the list: the first.
  int filter_index = 0;
  // When set, receives the index (counted from 1) of the filter selected when the user
  // confirmed; left alone when the dialog is cancelled.
  int* chosen_filter = nullptr;
  // When set, the dialog's first choice, "Programs", lists the files the user may run,
  // whatever their names (a Linux program has no extension a pattern could match); the
  // choices of filter follow it.
  bool programs = false;
  // Save dialogs: the dialog asks before the user picks a file that exists. Off where the
  // program completes the name and asks about the completed one (SaveFileCompleted).
  bool confirm_overwrite = true;
};

// The name the "Programs" choice of a file dialog shows.
inline constexpr const char* kProgramsFilterName = "Programs";

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A plain box with one OK button under the application's title.
  virtual void ShowMessage(const std::string& text) = 0;
  // A box with the given caption, buttons and icon; returns the Answer of the button pressed,
  // and idCancel when the box is closed otherwise.
  virtual int MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                         Icon icon = Icon::None) = 0;
  virtual std::optional<std::filesystem::path> OpenFile(const FileDialogOptions& options) = 0;
  // An open dialog that takes several files at once: the chosen paths in the dialog's order,
  // none when it was cancelled.
  virtual std::vector<std::filesystem::path> OpenFiles(const FileDialogOptions& options) = 0;
  virtual std::optional<std::filesystem::path> SaveFile(const FileDialogOptions& options) = 0;
  virtual std::optional<std::filesystem::path> SelectFolder(const std::string& caption,
                                                            const std::filesystem::path& start) = 0;
  // A folder to write into: an existing one chosen, or the name of a new one typed. The
  // answer is one absolute path exactly as chosen, never split at spaces or quotes; it may
  // not exist yet, and the caller asks before creating it.
  virtual std::optional<std::filesystem::path> SelectTargetFolder(
      const std::string& caption, const std::filesystem::path& start) = 0;
  // A one-line text prompt with an OK and a Cancel button: the text typed (starting from
  // initial), or nothing when cancelled.
  virtual std::optional<std::string> InputText(const std::string& caption,
                                               const std::string& prompt,
                                               const std::string& initial) = 0;
  // A modal form of the program's own that asks a question (text and caption describe it):
  // show runs the form and returns its result. Scripted dialogs answer it without showing it.
  virtual int ShowForm(const std::string& text, const std::string& caption,
                       const std::function<int()>& show) {
    (void)text;
    (void)caption;
    return show();
  }
};

}  // namespace platform
