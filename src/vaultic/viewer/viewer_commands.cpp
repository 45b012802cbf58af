// The main window's side of the quick viewer and the launcher: both are made hidden with the
// window, the viewer follows the list's first selected row.
#include <QAbstractItemModel>
#include <QListWidget>
#include <algorithm>

#include "common/work_files.h"
#include "vaultic/launcher/launcher.h"
#include "vaultic/vaultic_window.h"
#include "vaultic/viewer/quick_view.h"

namespace vaultic {

void TVaultic::CreateViewerAndLauncher() {
  // The converters that work on files get a folder of the viewer's own, so their work files
  // never meet a file of the user's or of an outside program under the same name. It is
  // marked as the run's, so that the next run removes it with the folder of a killed one.
  std::string error;
  const auto work = common::MakeRunSubfolder(TempPath_, "view-", &error);
  QuickView_ = new TQuickView(
      dialogs_, archive_, work.value_or(TempPath_), [this] { return FirstSelected(); }, this);
  // A list filled anew (another archive, another filter) or emptied has no selection left to
  // show; the picture of an entry no longer listed goes with it.
  auto refresh = [this] {
    if (QuickView_->isVisible() && LV1_->selectionModel()->selectedIndexes().isEmpty())
      QuickView_->FormShow();
  };
  list_watch_ = std::make_unique<QObject>();
  connect(LV1_->model(), &QAbstractItemModel::modelReset, list_watch_.get(), refresh);
  connect(LV1_->model(), &QAbstractItemModel::rowsInserted, list_watch_.get(), refresh);
  TLauncher::Hooks hooks;
  hooks.taken_back = [this](std::uint32_t record) { TakenBack(record); };
  launcher_ = new TLauncher(dialogs_, commands_, archive_, std::move(hooks), this);
}

std::optional<SelectedEntry> TVaultic::FirstSelected() const {
  const QModelIndexList selected = LV1_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return std::nullopt;
  int row = selected.front().row();
  for (const QModelIndex& i : selected) row = std::min(row, i.row());
  const auto& rows = archive_.rowMap.rows;
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return std::nullopt;
  return SelectedEntry{rows[row], LV1_->item(row)->data(Qt::UserRole).toInt()};
}

void TVaultic::ToolButton10Click() {
  QuickView_->setVisible(!QuickView_->isVisible());
}

}  // namespace vaultic
