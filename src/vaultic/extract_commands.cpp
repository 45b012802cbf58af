// Extraction and "Make" from the main window, and how its commands are wired to the command
// runner: the controls are disabled and the gauge painted while rows are written.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "formats/agg/agg_palette_source.h"
#include "formats/extraction.h"
#include "formats/parallel_extraction.h"
#include "formats/rebuild.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "vaultic/editing.h"
#include "vaultic/extract_report.h"
#include "vaultic/pending_changes.h"
#include "vaultic/target_folder.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {
namespace {

// While long work writes: no other command starts, the controls that start them are
// disabled and the gauge starts from nothing. All is given back however the work ends, the
// keyboard focus included: Qt moves it off a control that is disabled and does not bring it
// back when the control is enabled again, which would leave the keys going nowhere.
class LongWork {
 public:
  LongWork(platform::CommandRunner& runner, QWidget& window, const std::vector<QWidget*>& controls,
           QProgressBar* gauge)
      : busy_(runner), gauge_(gauge), focus_(window.focusWidget()) {
    gauge_->setValue(0);
    for (QWidget* w : controls) {
      saved_.emplace_back(w, w->isEnabled());
      w->setEnabled(false);
    }
  }
  ~LongWork() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) it->first->setEnabled(it->second);
    gauge_->setValue(0);
    // Never activates the window: when the user has gone elsewhere meanwhile, the control
    // takes the keys again once the window is active.
    if (focus_ && focus_->isEnabled() && focus_->isVisible())
      focus_->setFocus(Qt::OtherFocusReason);
  }
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

 private:
  platform::CommandRunner::BusyGuard busy_;
  QProgressBar* gauge_;
  QPointer<QWidget> focus_;
  std::vector<std::pair<QWidget*, bool>> saved_;
};

constexpr const char* kExtractToCaption = "Extract to";

}  // namespace

void TVaultic::Connect(QAction* action, void (TVaultic::*command)()) {
  connect(action, &QAction::triggered, this,
          [this, command] { commands_.Run([this, command] { (this->*command)(); }); });
}

void TVaultic::Connect(QToolButton* button, void (TVaultic::*command)()) {
  connect(button, &QToolButton::clicked, this,
          [this, command] { commands_.Run([this, command] { (this->*command)(); }); });
}

std::vector<QWidget*> TVaultic::CommandControls() const {
  std::vector<QWidget*> controls = {menuBar(), centralWidget()};
  for (QToolButton* b : TB1_->findChildren<QToolButton*>()) controls.push_back(b);
  controls.push_back(CB1_);
  return controls;
}

void TVaultic::ShowProgress(std::size_t done, std::size_t total) {
  const int p = total == 0 ? 0 : static_cast<int>(std::min<std::size_t>(done * 100 / total, 100));
  if (p == PB1_->value()) return;
  PB1_->setValue(p);
  // Paint only: clicks and keys wait until the command has ended.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::vector<int> TVaultic::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& i : LV1_->selectionModel()->selectedIndexes()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void TVaultic::ExtractSelected(const std::string& folder) {
  const std::vector<int> selected = SelectedRows();
  if (selected.empty()) {
    dialogs_.MessageBox(formats::kNothingSelected, kErrorCaption, platform::Buttons::OK);
    return;
  }
  std::vector<formats::ExtractRow> rows;
  for (int r : selected) {
    if (static_cast<std::size_t>(r) >= archive_.rowMap.rows.size()) continue;
    rows.push_back({archive_.rowMap.rows[r], LV1_->item(r)->data(Qt::UserRole).toInt()});
  }
  formats::ExtractReport report;
  {
    const LongWork work(commands_, *this, CommandControls(), PB1_);
    // AGG pictures take the open archive's own standard palette, else the built-in one.
    report = formats::ExtractRowsInParallel(
        archive_, rows, std::filesystem::path(folder), formats::AggPalettesFor(archive_),
        formats::ExtractionWorkers(),
        [this](std::size_t done, std::size_t total) { ShowProgress(done, total); });
  }
  const std::string text = ExtractReportText(report, rows.size(), "selected files");
  if (!text.empty()) dialogs_.MessageBox(text, kErrorCaption, platform::Buttons::OK);
}

void TVaultic::SaveSingleClick() {
  ExtractSelected(SetIn_.ExtractPath);
}

void TVaultic::SaveSelected1Click() {
  // The tree's folder when the tree has the focus; else the entries selected in the list, also
  // when the focus sits on a toolbar button or the file panel, so the command never does nothing.
  if (TV1_->hasFocus())
    ExtractFolder1Click();
  else
    SaveSingleClick();
}

void TVaultic::Paste1Click() {
  if (SelectedRows().empty()) {
    dialogs_.MessageBox(formats::kNothingSelected, kErrorCaption, platform::Buttons::OK);
    return;
  }
  const auto chosen = dialogs_.SelectTargetFolder(kExtractToCaption, ExtractToFolder_);
  if (!chosen) return;
  // Entries go only into the folder the user chose, or created after saying so.
  const TargetFolder target = PrepareTargetFolder(*chosen, [this](const std::string& question) {
    return dialogs_.MessageBox(question, kExtractToCaption, platform::Buttons::YesNo,
                               platform::Icon::Question) == platform::idYes;
  });
  if (!target.folder) {
    if (!target.refusal.empty())
      dialogs_.MessageBox(target.refusal, kErrorCaption, platform::Buttons::OK);
    return;
  }
  const std::string folder = platform::WithTrailingSlash(target.folder->string());
  ExtractToFolder_ = folder;
  ExtractSelected(folder);
}

void TVaultic::ToolButton2Click() {
  formats::MakeOptions options;
  options.HMMIIIPath = SetIn_.HMMIIIPath;
  // The H4R caches are rewritten with the archive and read back when it is reopened.
  options.ConfigFolder = ConfigFolder_;
  // The H4R folder tree is saved as the user left it, empty folders included.
  if (archive_.kind == formats::ArchiveKind::akH4R) options.tree = TreeNodes();
  options.progress = [this](std::size_t done, std::size_t total) { ShowProgress(done, total); };
  formats::MakeResult result;
  {
    const LongWork work(commands_, *this, CommandControls(), PB1_);
    try {
      result = formats::ToolButton2Click(archive_, *this, options);
    } catch (const std::exception& e) {
      result = {formats::MakeStatus::kFailed, e.what()};
    }
  }
  switch (result.status) {
    case formats::MakeStatus::kNoFiles:
      dialogs_.MessageBox(formats::kMakeNoFiles, formats::kMakeNoFilesCaption,
                          platform::Buttons::OK);
      break;
    case formats::MakeStatus::kDone:
    case formats::MakeStatus::kNotWritten:
      ToolButton2_->setEnabled(false);
      break;
    case formats::MakeStatus::kRefused:
    case formats::MakeStatus::kFailed:
      // The pending changes are still in the table: "Make" can be tried again.
      dialogs_.MessageBox(result.message, kErrorCaption, platform::Buttons::OK);
      ToolButton2_->setEnabled(true);
      break;
  }
}

bool TVaultic::SettlePendingChanges() {
  if (!HasPendingChanges(archive_)) return true;
  switch (dialogs_.MessageBox(PendingChangesQuestion(archive_), kPendingChangesCaption,
                              platform::Buttons::YesNoCancel, platform::Icon::Warning)) {
    case platform::idYes:
      ToolButton2Click();
      // A "Make" that did not write has said why; the changes stay and nothing goes on.
      return !HasPendingChanges(archive_);
    case platform::idNo:
      return true;
    default:
      return false;
  }
}

void TVaultic::CloseArchiveClick() {
  if (SettlePendingChanges()) Close1Click();
}

}  // namespace vaultic
