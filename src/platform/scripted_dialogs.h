// Dialogs for tests: answers are taken in the order they were queued, and every box and
// dialog shown is recorded with its text and caption.
#pragma once

#include <deque>
#include <functional>
#include <variant>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    // "message", "box", "open", "open files", "save", "folder", "target folder", "form",
    // "input"
    std::string kind;
    std::string text;
    std::string caption;
    Icon icon = Icon::None;  // boxes
    int filter_index = 0;    // file dialogs: the filter selected when they opened
    std::string filter;      // file dialogs: the name filters offered
    bool programs = false;   // file dialogs: "Programs" offered first
    std::string file_name;   // file dialogs: the file name offered (text holds the folder)
  };

  // The next message box answers this.
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  // The next file or folder dialog chooses this (nothing: cancelled).
  void QueuePath(std::optional<std::filesystem::path> path) {
    answers_.push_back(PathReply{path, 0, {}});
  }
  // The next file dialog chooses path with the filter of this index (counted from 1) selected.
  void QueuePath(std::filesystem::path path, int chosen_filter) {
    answers_.push_back(PathReply{std::move(path), chosen_filter, {}});
  }

  // The next open dialog that takes several files chooses these (an empty list: cancelled);
  // a single queued path answers such a dialog too.
  void QueuePaths(std::vector<std::filesystem::path> paths) {
    PathReply reply;
    if (!paths.empty()) reply.path = paths.front();
    reply.paths = std::move(paths);
    answers_.push_back(std::move(reply));
  }

  // The next text prompt returns this (nothing: cancelled).
  void QueueText(std::optional<std::string> text) {
    answers_.push_back(TextReply{std::move(text)});
  }

  // The next message box or form runs action while it waits for its answer, as a user may
  // click elsewhere while a question is open.
  void DuringNextQuestion(std::function<void()> action) { during_question_ = std::move(action); }

  const std::vector<Shown>& shown() const { return shown_; }
  // The texts of the plain messages and boxes, in order.
  std::vector<std::string> texts() const;
  void Clear() { shown_.clear(); }
  std::size_t unanswered() const { return unanswered_; }

  void ShowMessage(const std::string& text) override;
  int MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                 Icon icon = Icon::None) override;
  std::optional<std::filesystem::path> OpenFile(const FileDialogOptions& options) override;
  std::vector<std::filesystem::path> OpenFiles(const FileDialogOptions& options) override;
  std::optional<std::filesystem::path> SaveFile(const FileDialogOptions& options) override;
  std::optional<std::filesystem::path> SelectFolder(const std::string& caption,
                                                    const std::filesystem::path& start) override;
  std::optional<std::filesystem::path> SelectTargetFolder(
      const std::string& caption, const std::filesystem::path& start) override;
  // Recorded as kind "input" with its prompt as text.
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;
  // Answers from the queue like a message box (idCancel when nothing is queued).
  int ShowForm(const std::string& text, const std::string& caption,
               const std::function<int()>& show) override;

 private:
  struct PathReply {
    std::optional<std::filesystem::path> path;
    int chosen_filter = 0;  // 0: the filter the dialog opened with stays selected
    std::vector<std::filesystem::path> paths;  // all of a multiple choice; path is the first
  };
  struct TextReply {
    std::optional<std::string> text;
  };
  using Reply = std::variant<int, PathReply, TextReply>;
  // A box or dialog with no queued answer counts as closed by the user.
  int NextAnswer();
  // Runs and forgets the action of DuringNextQuestion.
  void WhileAsking();
  std::optional<std::filesystem::path> NextPath(const FileDialogOptions* options = nullptr);
  // Takes the next path reply, filling the dialog's chosen filter as a confirmed dialog does.
  std::optional<PathReply> NextPathReply(const FileDialogOptions* options);

  std::deque<Reply> answers_;
  std::vector<Shown> shown_;
  std::size_t unanswered_ = 0;
  std::function<void()> during_question_;
};

}  // namespace platform
