// The main window's side of the search dialog: it opens the dialog and shows in the tree and
// the list what the dialog's results point at.
#include <QListWidget>
#include <QToolButton>

#include "platform/dialogs.h"
#include "vaultic/h4r_tree_pane.h"
#include "vaultic/search/search_dialog.h"
#include "vaultic/search/search_run.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {

void TVaultic::SearchFile1Click() {
  if (archive_.FileCount() == 0) {
    dialogs_.MessageBox(kSearchNoFiles, kSearchMessageCaption, platform::Buttons::OK);
    return;
  }
  SearchWindowHooks hooks;
  hooks.goto_record = [this](std::uint32_t record) { GotoSearchResult(record); };
  hooks.record_deleted = [this](std::uint32_t record) { SearchResultDeleted(record); };
  hooks.open = SearchOpener();
  TSrch Srch(archive_, dialogs_, SetIn_.ExtractPath, std::move(hooks), this);
  Srch.exec();
}

std::function<void(std::uint32_t, int)> TVaultic::SearchOpener() {
  return [this](std::uint32_t record, int type_code) { OpenRecord(record, type_code); };
}

void TVaultic::GotoSearchResult(std::uint32_t record) {
  if (record >= archive_.table.size()) return;
  if (archive_.kind == formats::ArchiveKind::akH4R) {
    tree_->GotoEntry(archive_.table[record].name);
    return;
  }
  const auto& rows = archive_.rowMap.rows;
  for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(LV1_->count()); ++r) {
    if (rows[r] != record) continue;
    QListWidgetItem* item = LV1_->item(static_cast<int>(r));
    LV1_->setCurrentItem(item, QItemSelectionModel::Select);
    LV1_->scrollToItem(item);
    LV1_->setFocus();
    return;
  }
}

void TVaultic::SearchResultDeleted(std::uint32_t record) {
  if (archive_.kind == formats::ArchiveKind::akH4R) {
    // The folder is listed again; its deleted records no longer match it.
    TV1Change();
  } else {
    auto& rows = archive_.rowMap.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (rows[r] != record) continue;
      filling_ = true;
      if (r < static_cast<std::size_t>(LV1_->count())) delete LV1_->takeItem(static_cast<int>(r));
      filling_ = false;
      archive_.rowMap.RemoveRow(r);
      break;
    }
  }
  ToolButton2_->setEnabled(true);
}

}  // namespace vaultic
