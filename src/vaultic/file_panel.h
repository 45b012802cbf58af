// The file panel at the right of the main window: a drive combo ("/", the home folder and
// mounted volumes), the folder list of the current folder and its files, filtered by the mask
// of the open archive's kind. Files are dragged from here into the archive.
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

class QComboBox;
class QListWidget;

namespace vaultic {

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
