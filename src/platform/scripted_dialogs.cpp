#include "platform/scripted_dialogs.h"

namespace platform {

std::vector<std::string> ScriptedDialogs::texts() const {
  std::vector<std::string> out;
  for (const auto& s : shown_) {
    if (s.kind == "message" || s.kind == "box") out.push_back(s.text);
  }
  return out;
}

int ScriptedDialogs::NextAnswer() {
  if (!answers_.empty()) {
    if (const int* a = std::get_if<int>(&answers_.front())) {
      const int answer = *a;
      answers_.pop_front();
      return answer;
    }
  }
  ++unanswered_;
  return idCancel;
}

std::optional<std::filesystem::path> ScriptedDialogs::NextPath() {
  if (!answers_.empty()) {
    if (auto* p = std::get_if<std::optional<std::filesystem::path>>(&answers_.front())) {
      auto path = *p;
      answers_.pop_front();
      return path;
    }
  }
  ++unanswered_;
  return std::nullopt;
}

void ScriptedDialogs::ShowMessage(const std::string& text) {
  shown_.push_back({"message", text, ""});
}

int ScriptedDialogs::MessageBox(const std::string& text, const std::string& caption, Buttons) {
  shown_.push_back({"box", text, caption});
  return NextAnswer();
}

std::optional<std::filesystem::path> ScriptedDialogs::OpenFile(const FileDialogOptions& o) {
  shown_.push_back({"open", o.initial_folder.string(), o.title});
  return NextPath();
}

std::optional<std::filesystem::path> ScriptedDialogs::SaveFile(const FileDialogOptions& o) {
  shown_.push_back({"save", o.initial_folder.string(), o.title});
  return NextPath();
}

std::optional<std::filesystem::path> ScriptedDialogs::SelectFolder(
    const std::string& caption, const std::filesystem::path& start) {
  shown_.push_back({"folder", start.string(), caption});
  return NextPath();
}

}  // namespace platform
