// The list's "Open" and double click: the focused entry is written into a folder of its own
// and handed to the outside program its kind calls for.
#include <QListWidget>
#include <QToolButton>
#include <system_error>

#include "common/cp1251.h"
#include "common/work_files.h"
#include "formats/agg/agg_palette_source.h"
#include "platform/dialogs.h"
#include "vaultic/launcher/launch_plan.h"
#include "vaultic/launcher/launcher.h"
#include "vaultic/launcher/prepare_entry.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {

void TVaultic::LV1DblClick() {
  OpenClick();
}

void TVaultic::OpenClick() {
  if (LV1_->selectedItems().isEmpty()) return;
  // The entry is the one the user last clicked, when it is among the selected ones.
  QListWidgetItem* item = LV1_->currentItem();
  if (!item || !item->isSelected()) item = LV1_->selectedItems().front();
  const int row = LV1_->row(item);
  const auto& rows = archive_.rowMap.rows;
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  const std::uint32_t record = rows[row];
  if (record >= archive_.table.size()) return;
  OpenRecord(record, item->data(Qt::UserRole).toInt());
}

void TVaultic::OpenRecord(std::uint32_t record, int icon) {
  if (record >= archive_.table.size()) return;
  const auto plan = PlanLaunch(archive_.kind, icon, SetIn_);
  if (!plan) return;  // no outside program opens entries of this kind
  LaunchRun run;
  run.program = plan->program;
  run.origin = {archive_.path, archive_.kind, record, archive_.table[record].name, icon};
  if (!run.program.empty()) {
    std::string error;
    const auto folder = common::MakePrivateFolder(options_.work_path, "vaultic2-open-", &error);
    if (!folder) {
      dialogs_.ShowMessage("Cannot prepare the entry: " + error);
      return;
    }
    const PreparedEntry prepared = PrepareEntry(archive_, record, icon, plan->form, *folder,
                                                formats::AggPalettesFor(archive_));
    if (!prepared.ok()) {
      std::error_code ec;
      std::filesystem::remove_all(*folder, ec);
      dialogs_.ShowMessage(common::Cp1251ToUtf8(run.origin.record_name) + ": " + prepared.error);
      return;
    }
    run.file = prepared.file;
  }
  if (launcher_->Start(std::move(run))) ToolButton2_->setEnabled(true);
}

void TVaultic::TakenBack(std::uint32_t record) {
  ToolButton2_->setEnabled(true);
  const auto& rows = archive_.rowMap.rows;
  const QString name = QString::fromStdString(common::Cp1251ToUtf8(archive_.table[record].name));
  for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(LV1_->count()); ++r)
    if (rows[r] == record) LV1_->item(static_cast<int>(r))->setText(name);
}

}  // namespace vaultic
