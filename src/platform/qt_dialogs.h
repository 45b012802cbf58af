// The dialogs of the running program, shown with Qt.
#pragma once

#include "platform/dialogs.h"

class QString;
class QWidget;

namespace platform {

class QtDialogs : public Dialogs {
 public:
  // Boxes are centred on parent (may be null).
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }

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
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;

 private:
  QWidget* parent_;
};

// The folder and file name a file dialog of o starts with, as one path.
QString QtStartPath(const FileDialogOptions& o);

// "Desc|*.a;*.b|Desc2|*.c" as a Qt name filter list "Desc (*.a *.b);;Desc2 (*.c)".
std::string QtNameFilters(const std::string& filter);

// The Qt name filter for a filter index counted from 1 (0 or beyond the list: the first), and
// back; the index of a filter not in the list is 1.
std::string QtNameFilterAt(const std::string& filter, int index);
int QtNameFilterIndex(const std::string& filter, const std::string& name_filter);

}  // namespace platform
