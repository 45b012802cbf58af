/*
 * Answers every dialog from one queue of replies of mixed kinds, after recording each call in
 * shown_. A reply is taken only when the front of the queue has the kind asked for. Otherwise the
 * queue stays as it is, unanswered_ grows, and the dialog answers as cancelled, so a reply of the
 * wrong kind waits at the front for a dialog of its kind. Message boxes, forms and text prompts
 * run the DuringNextQuestion action before taking their answer; file and folder dialogs do not.
 */
#include "platform/scripted_dialogs.h"

#include <utility>

namespace platform {

std::vector<std::string> ScriptedDialogs::texts() const {
  std::vector<std::string> out;
  for (const auto& s : shown_) {
    // File, folder, form and input records are left out.
    if (s.kind == "message" || s.kind == "box") out.push_back(s.text);
  }
  return out;
}

void ScriptedDialogs::WhileAsking() {
  // The action is cleared before it runs, so it runs at most once, even if it opens another
  // question itself.
  if (auto action = std::exchange(during_question_, nullptr)) action();
}

int ScriptedDialogs::NextAnswer() {
  if (!answers_.empty()) {
    if (const int* a = std::get_if<int>(&answers_.front())) {
      const int answer = *a;
      answers_.pop_front();
      return answer;
    }
  }
  // An empty queue or a front reply of another kind both answer idCancel.
  ++unanswered_;
  return idCancel;
}

std::optional<ScriptedDialogs::PathReply> ScriptedDialogs::NextPathReply(
    const FileDialogOptions* options) {
  if (!answers_.empty()) {
    if (auto* p = std::get_if<PathReply>(&answers_.front())) {
      PathReply reply = std::move(*p);
      answers_.pop_front();
      // The chosen filter is set only when a path is chosen: the reply's filter, else the opening
      // filter_index, else 1. For example, a reply queued with 0 for a dialog opened at 3 reports
      // 3.
      if (reply.path && options && options->chosen_filter) {
        *options->chosen_filter = reply.chosen_filter > 0     ? reply.chosen_filter
                                  : options->filter_index > 0 ? options->filter_index
                                                              : 1;
      }
      return reply;
    }
  }
  ++unanswered_;
  return std::nullopt;
}

std::optional<std::filesystem::path> ScriptedDialogs::NextPath(const FileDialogOptions* options) {
  // The list of paths is dropped; single-file dialogs see only the first path.
  if (auto reply = NextPathReply(options)) return reply->path;
  return std::nullopt;
}

void ScriptedDialogs::ShowMessage(const std::string& text) {
  shown_.push_back({"message", text, "", Icon::None, 0, "", false, ""});
}

int ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption, Buttons,
                                Icon icon) {
  shown_.push_back({"box", text, caption, icon, 0, "", false, ""});
  WhileAsking();
  return NextAnswer();
}

std::optional<std::filesystem::path> ScriptedDialogs::OpenFile(const FileDialogOptions& o) {
  shown_.push_back({"open", o.initial_folder.string(), o.title, Icon::None, o.filter_index,
                    o.filter, o.programs, o.file_name});
  return NextPath(&o);
}

std::vector<std::filesystem::path> ScriptedDialogs::OpenFiles(const FileDialogOptions& o) {
  shown_.push_back({"open files", o.initial_folder.string(), o.title, Icon::None, o.filter_index,
                    o.filter, o.programs, o.file_name});
  const auto reply = NextPathReply(&o);
  // A reply without a path is a cancel. A reply from QueuePath has no list, so its one path is
  // returned alone.
  if (!reply || !reply->path) return {};
  if (!reply->paths.empty()) return reply->paths;
  return {*reply->path};
}

std::optional<std::filesystem::path> ScriptedDialogs::SaveFile(const FileDialogOptions& o) {
  shown_.push_back({"save", o.initial_folder.string(), o.title, Icon::None, o.filter_index,
                    o.filter, o.programs, o.file_name});
  return NextPath(&o);
}

std::optional<std::filesystem::path> ScriptedDialogs::SelectFolder(
    const std::string& caption, const std::filesystem::path& start) {
  shown_.push_back({"folder", start.string(), caption, Icon::None, 0, "", false, ""});
  // No options are passed, so folder dialogs never touch a chosen filter.
  return NextPath();
}

std::optional<std::filesystem::path> ScriptedDialogs::SelectTargetFolder(
    const std::string& caption, const std::filesystem::path& start) {
  shown_.push_back({"target folder", start.string(), caption, Icon::None, 0, "", false, ""});
  return NextPath();
}

std::optional<std::string> ScriptedDialogs::InputText(const std::string& caption,
                                                      const std::string& prompt,
                                                      const std::string&) {
  shown_.push_back({"input", prompt, caption, Icon::None, 0, "", false, ""});
  WhileAsking();
  // A queued TextReply holding nothing returns nothing as a cancel, without counting as
  // unanswered.
  if (!answers_.empty()) {
    if (auto* t = std::get_if<TextReply>(&answers_.front())) {
      auto text = std::move(t->text);
      answers_.pop_front();
      return text;
    }
  }
  ++unanswered_;
  return std::nullopt;
}

int ScriptedDialogs::ShowForm(const std::string& text, const std::string& caption,
                              const std::function<int()>&) {
  shown_.push_back({"form", text, caption, Icon::None, 0, "", false, ""});
  WhileAsking();
  return NextAnswer();
}

}  // namespace platform
