// A folder dialog that also takes the name of a folder that does not exist yet: a tree of the
// existing folders and one line holding the path. The line is read as one path exactly as
// it stands; no part of it is taken for a list of names, whatever quotes or spaces it holds.
#pragma once

#include <QDialog>
#include <filesystem>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace platform {

class TargetFolderDialog : public QDialog {
  Q_OBJECT

 public:
  // Starts at start (the current folder when empty); a start that does not exist yet shows
  // in the line, with the tree at its nearest existing parent.
  TargetFolderDialog(const QString& caption, const std::filesystem::path& start,
                     QWidget* parent = nullptr);

  // The line as one absolute path: a relative one is taken from the folder selected in the
  // tree (at first the start folder). Empty while the line is empty.
  std::filesystem::path chosen() const;

 private:
  void FolderSelected(const QModelIndex& index);

  QFileSystemModel* model_;
  QTreeView* tree_;
  QLineEdit* path_;
  std::filesystem::path base_;  // what a relative line is taken from
};

}  // namespace platform
