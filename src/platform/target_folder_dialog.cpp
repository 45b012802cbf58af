/*
 * Builds a dialog with a tree of existing folders over a QFileSystemModel and a line holding the
 * target path, which may not exist yet. The constructor makes the start absolute, points the tree
 * at the nearest existing folder and shows the full start in the line. Choosing a folder in the
 * tree makes it the base and replaces the line's text. chosen() joins a relative line onto that
 * base.
 */
#include "platform/target_folder_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <system_error>

namespace platform {
namespace {

QString Q(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

// The nearest folder at or above path that exists.
std::filesystem::path ExistingFolder(std::filesystem::path path) {
  // With the error code, is_directory does not throw; a folder that cannot be checked counts as
  // missing, and the walk moves up.
  std::error_code ec;
  while (!path.empty() && !std::filesystem::is_directory(path, ec)) {
    // A root is its own parent, so the walk stops there; for example, "/home/u/new/sub" with only
    // "/home/u" existing ends at "/home/u".
    if (path == path.parent_path()) break;
    path = path.parent_path();
  }
  return path.empty() ? std::filesystem::path("/") : path;
}

}  // namespace

TargetFolderDialog::TargetFolderDialog(const QString& caption, const std::filesystem::path& start,
                                       QWidget* parent)
    : QDialog(parent) {
  setObjectName("TargetFolderDialog");
  setWindowTitle(caption);
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  std::filesystem::path first = start.empty() ? here : start;
  if (first.is_relative()) first = here / first;
  // The tree starts at the existing folder, while the line keeps first, which may not exist yet.
  base_ = ExistingFolder(first);

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath("/");
  tree_ = new QTreeView(this);
  tree_->setObjectName("Folders");
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  // Only the name column stays visible.
  for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
  const QModelIndex at = model_->index(Q(base_));
  // This runs before currentChanged is connected below, so placing the tree here does not
  // overwrite the line with base_.
  tree_->setCurrentIndex(at);
  tree_->scrollTo(at);

  path_ = new QLineEdit(this);
  path_->setObjectName("FolderPath");
  path_->setText(Q(first));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setDefault(true);
  // OK is enabled only while the line holds text.
  ok->setEnabled(!path_->text().isEmpty());
  connect(path_, &QLineEdit::textChanged, ok,
          [ok](const QString& t) { ok->setEnabled(!t.isEmpty()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& index) { FolderSelected(index); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_, 1);
  layout->addWidget(new QLabel("Folder (a new one is created after a question):", this));
  layout->addWidget(path_);
  layout->addWidget(buttons);
  resize(420, 360);
  path_->setFocus();
}

void TargetFolderDialog::FolderSelected(const QModelIndex& index) {
  if (!index.isValid()) return;
  // The selected folder becomes the base for relative input, and any text typed so far is
  // replaced.
  base_ = std::filesystem::path(model_->filePath(index).toStdString());
  path_->setText(Q(base_));
}

std::filesystem::path TargetFolderDialog::chosen() const {
  const std::string text = path_->text().toStdString();
  if (text.empty()) return {};
  const std::filesystem::path typed(text);
  // With base_ "/home/u", the line "new/sub" gives "/home/u/new/sub"; an absolute line is returned
  // as it stands.
  return typed.is_relative() ? base_ / typed : typed;
}

}  // namespace platform
