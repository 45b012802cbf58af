// The file panel at the right of the main window: a drive combo ("/", the home folder and
// mounted volumes), the folder list of the current folder and its files, filtered by the mask
// of the open archive's kind. Files are dragged from here into the archive.
#pragma once

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>

class QComboBox;
class QListWidget;
class QMimeData;

namespace vaultic {

// What a drag from the panel's file list carries: the full path of the one file it adds, as
// UTF-8 text.
inline constexpr const char* kPanelFileMime = "application/x-vaultic2-panel-file";

class FilePanel : public QWidget {
  Q_OBJECT

 public:
  explicit FilePanel(QWidget* parent = nullptr);

  // Patterns separated by ";" ("*.bmp;*.def;"); letters match without regard to case.
  void SetMask(const std::string& mask);
  void SetFolder(const std::filesystem::path& folder);
  const std::filesystem::path& folder() const { return folder_; }
  // The folder list's current folder as text, and the current file of the file list.
  QListWidget* files() const { return files_; }
  // The full path of the file list's current file, if there is one.
  std::optional<std::filesystem::path> CurrentFile() const;
  // The file a drag from the panel carries, if mime comes from one.
  static std::optional<std::filesystem::path> DraggedFile(const QMimeData* mime);

 private:
  void FillDrives();
  void Refresh();

  QComboBox* drive_;
  QListWidget* dir_;
  QListWidget* files_;
  std::filesystem::path folder_;
  QStringList patterns_;
};

}  // namespace vaultic
