/*
 * Builds the panel's three widgets around two pieces of state, folder_ and patterns_. Choosing a
 * drive or double-clicking a folder calls SetFolder, SetMask replaces the patterns, and both end
 * in Refresh, which refills the folder and file lists from disk. A drag from the file list carries
 * one path under kPanelFileMime, and DraggedFile reads it back on the side that receives the drop.
 */
#include "vaultic/file_panel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "vaultic/type_icons.h"

namespace vaultic {
namespace {

QString Q(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

// Mount points a user would pick a drive from: removable media and extra volumes.
QStringList MountedVolumes() {
  QStringList out;
  // The Linux mount table has one line per mount, with the mount point as the second
  // space-separated field. When it cannot be opened, no volumes are offered.
  QFile mounts("/proc/mounts");
  if (!mounts.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : mounts.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 2) continue;
    // Spaces inside a mount point are written there as \040 and are turned back into spaces here.
    const QString point = QString::fromUtf8(fields[1]).replace("\\040", " ");
    if (point.startsWith("/media/") || point.startsWith("/mnt/") ||
        point.startsWith("/run/media/")) {
      out << point;
    }
  }
  return out;
}

// The file list: a drag from it carries one file, the current one when it is among the
// dragged items (the item the mouse pressed), as the archive adds one file per drop.
class FileList : public QListWidget {
 public:
  FileList(const FilePanel& panel, QWidget* parent) : QListWidget(parent), panel_(panel) {}

 protected:
  QStringList mimeTypes() const override { return {kPanelFileMime}; }

  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
    if (items.isEmpty()) return nullptr;
    // When several items are selected only one travels: the current item if it is among them,
    // otherwise the first item Qt passes.
    const QListWidgetItem* item = items.contains(currentItem()) ? currentItem() : items.first();
    auto* mime = new QMimeData;
    // The path is built from the folder shown when the drag starts.
    const std::filesystem::path file = panel_.folder() / item->text().toStdString();
    mime->setData(kPanelFileMime, QByteArray::fromStdString(file.string()));
    return mime;
  }

 private:
  const FilePanel& panel_;
};

}  // namespace

FilePanel::FilePanel(QWidget* parent) : QWidget(parent) {
  setObjectName("Panel1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  drive_ = new QComboBox(this);
  drive_->setObjectName("Drive");
  dir_ = new QListWidget(this);
  dir_->setObjectName("Dir");
  files_ = new FileList(*this, this);
  files_->setObjectName("files");
  files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  files_->setDragEnabled(true);
  files_->setDragDropMode(QAbstractItemView::DragOnly);
  layout->addWidget(drive_);
  layout->addWidget(dir_, 1);
  layout->addWidget(files_, 1);
  // The patterns are set before the first SetFolder, whose Refresh filters by them.
  patterns_ << "*";
  FillDrives();
  connect(drive_, &QComboBox::activated, this,
          [this](int i) { SetFolder(drive_->itemText(i).toStdString()); });
  connect(dir_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const QString name = item->text();
    // ".." goes to the parent folder; any other entry is a child of the current folder.
    SetFolder(name == ".." ? folder_.parent_path() : folder_ / name.toStdString());
  });
  std::error_code ec;
  // When the working folder cannot be read, the empty path fails SetFolder's check, so both lists
  // stay empty until a drive or folder is chosen.
  SetFolder(std::filesystem::current_path(ec));
}

std::optional<std::filesystem::path> FilePanel::CurrentFile() const {
  const QListWidgetItem* item = files_->currentItem();
  if (!item) return std::nullopt;
  return folder_ / item->text().toStdString();
}

std::optional<std::filesystem::path> FilePanel::DraggedFile(const QMimeData* mime) {
  if (!mime || !mime->hasFormat(kPanelFileMime)) return std::nullopt;
  const QByteArray data = mime->data(kPanelFileMime);
  if (data.isEmpty()) return std::nullopt;
  return std::filesystem::path(data.toStdString());
}

void FilePanel::FillDrives() {
  drive_->clear();
  drive_->addItem("/");
  drive_->addItem(QDir::homePath());
  for (const QString& v : MountedVolumes()) drive_->addItem(v);
}

void FilePanel::SetMask(const std::string& mask) {
  // Example: "*.bmp;*.def;" gives two patterns, with the empty tail dropped. A mask with no
  // patterns lists every file.
  patterns_ = QString::fromStdString(mask).split(';', Qt::SkipEmptyParts);
  if (patterns_.isEmpty()) patterns_ << "*";
  Refresh();
}

void FilePanel::SetFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // Anything that is not an existing folder is ignored, and the lists stay as they were.
  if (!std::filesystem::is_directory(folder, ec)) return;
  folder_ = folder.lexically_normal();
  Refresh();
}

void FilePanel::Refresh() {
  QDir dir(Q(folder_));
  dir_->clear();
  // The root gets no ".." entry, so the list never leads above it.
  if (folder_ != folder_.root_path()) dir_->addItem(new QListWidgetItem(FolderIcon(), ".."));
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    dir_->addItem(new QListWidgetItem(FolderIcon(), name));
  }
  files_->clear();
  // "*.*" stands for every file, also those without a dot.
  QStringList patterns = patterns_;
  patterns.replaceInStrings(QRegularExpression("^\\*\\.\\*$"), "*");
  // Files are sorted by name without regard to case.
  files_->addItems(dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

}  // namespace vaultic
