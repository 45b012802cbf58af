/*
 * The archive editor's main window. The constructor builds the widgets and then FormCreate wires
 * up the recent-file menu, reads the game folders and creates the About and preferences dialogs.
 * The first show runs FormShow through the command runner, which loads settings and opens an
 * archive named on the command line. FillList rebuilds the entry list from the archive table and
 * the filter, recording in rowMap which table record each row shows; the selection handlers read
 * that map. filling_ is set while the list is rebuilt or cleared so that selection signals during
 * that time are ignored. Closing settles pending changes and then writes the settings.
 */
#include "vaultic/vaultic_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <system_error>

#include "common/cp1251.h"
#include "formats/archive_opening.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "platform/wine_registry.h"
#include "vaultic/entry_filter.h"
#include "vaultic/file_panel.h"
#include "vaultic/h4r_tree_pane.h"
#include "vaultic/preferences_dialog.h"
#include "vaultic/selection_status.h"
#include "vaultic/settings_store.h"
#include "vaultic/shared/about_box.h"
#include "vaultic/shared/recent_files.h"
#include "vaultic/type_icons.h"
#include "vaultic/viewer/quick_view.h"

namespace vaultic {
namespace {

// Archive names are single-byte CP1251 text, while Qt expects UTF-8.
QString FromBytes(const std::string& single_byte) {
  return QString::fromStdString(common::Cp1251ToUtf8(single_byte));
}

}  // namespace

StartOptions DefaultStartOptions(int argc, char** argv) {
  StartOptions o;
  // argv[0], the program's own name, is skipped.
  for (int i = 1; i < argc; ++i) o.args.emplace_back(argv[i]);
  o.wine_prefix = platform::WinePrefix();
  o.program_folder = platform::ProgramFolder();
  o.config_folder = platform::UserFolder("Vaultic2") + "Config/";
  o.temp_path = platform::TempFolder();
  o.work_path = platform::SystemTempFolder();
  return o;
}

TVaultic::TVaultic(platform::Dialogs& dialogs, platform::Registry& registry, StartOptions options,
                   QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      commands_(dialogs),
      registry_(registry),
      options_(std::move(options)) {
  setObjectName("Vaultic");
  setWindowTitle(kMainCaption);
  setFont(QFont("MS Sans Serif"));
  BuildMenus();
  BuildToolbar();
  BuildCentre();
  BuildStatusBar();
  // Centres the window on the primary screen's available area. When there is no screen the default
  // position is kept.
  resize(620, 443);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  // Runs after the Build steps because it uses the menus and actions they create.
  FormCreate();
}

TVaultic::~TVaultic() = default;

void TVaultic::FormCreate() {
  archive_.kind = formats::ArchiveKind::akNotOpened;
  recent_ = new RecentFiles(registry_, kSettingsKey, PM2_, this);
  connect(recent_, &RecentFiles::OpenRequested, this, [this](const std::string& path) {
    // Opening goes through the command runner, so it waits for any running command and its errors
    // are shown.
    commands_.Run([this, path] { OpenAndRemember(path); });
  });
  // The drop-down always shows what the registry holds now.
  connect(PM2_, &QMenu::aboutToShow, this, [this] {
    commands_.Run([this] {
      if (recent_) recent_->openrefresh(archive_.path.string());
    });
  });
  const GameFolders folders = ReadGameFolders(registry_, options_.wine_prefix);
  SetIn_.HMMIVPath = folders.HMMIVPath;
  open_dialog_folder_ = vaultic::OpenDialogFolder(folders);
  TempPath_ = options_.temp_path;
  SetIn_.HMMIIIPath = folders.HMMIIIPath;
  recent_->openrefresh(archive_.path.string());
  Form4_ = new TForm4(this);
  PreferencesHooks hooks;
  // The preferences dialog can show the list's Open item, and restore defaults through the window,
  // without reaching into it.
  hooks.show_open_item = [this] { OpenItem_->setVisible(true); };
  hooks.restore_defaults = [this] { return RestoreDefaults(); };
  Form2_ = new TForm2(SetIn_, dialogs_, std::move(hooks), this);
  CreateViewerAndLauncher();
}

void TVaultic::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Restoring a minimised window shows it again; the start-up work runs once.
  if (shown_once_) return;
  shown_once_ = true;
  commands_.Run([this] { FormShow(); });
}

void TVaultic::FormShow() {
  RefreshSettings();
  ConfigFolder_ = options_.config_folder;
  std::error_code ec;
  std::filesystem::create_directories(ConfigFolder_, ec);  // the caches' users report errors
  if (!options_.args.empty() && !options_.args[0].empty()) {
    // A relative argument is made absolute. If that fails, the argument is opened as it was given.
    const std::filesystem::path path = std::filesystem::absolute(options_.args[0], ec);
    OpenAndRemember(ec ? options_.args[0] : path.string());
  }
}

void TVaultic::OpenAndRemember(const std::string& path) {
  // If the user cancels, nothing is opened and the recent list is left as it is.
  if (!SettlePendingChanges()) return;
  formats::Opens(archive_, *this, path, {ConfigFolder_});
  std::string error;
  if (recent_ && !recent_->SaveOpenrefresh(path, &error)) {
    dialogs_.ShowMessage("Cannot write the settings: " + error);
  }
}

void TVaultic::RefreshSettings() {
  GameFolders folders{SetIn_.HMMIIIPath, SetIn_.HMMIVPath};
  const LoadResult result = LoadSettings(registry_, folders, open_dialog_folder_, SetIn_);
  // A program folder given in the options replaces the loaded one.
  if (!options_.program_folder.empty()) SetIn_.ProgramFolder = options_.program_folder;
  if (result.error) dialogs_.ShowMessage("Cannot write the settings: " + *result.error);
  // The list's Open item is shown only when some outside tool is set.
  OpenItem_->setVisible(AnyToolSet(SetIn_));
  switch (SetIn_.ViewIcon) {
    case 0:
      V1Click();
      break;
    case 1:
      V2Click();
      break;
    case 2:
      V3Click();
      break;
    default:
      break;  // the list keeps its style
  }
}

void TVaultic::closeEvent(QCloseEvent* event) {
  // A command at work finishes first. Changes not yet made are not thrown away without a
  // question; a failure on the way keeps the window, one while the settings are written
  // does not.
  bool go_on = false;
  // go_on stays false unless the lambda runs to the end, so a cancelled question or a failure
  // keeps the window open.
  commands_.Run([this, &go_on] {
    if (!SettlePendingChanges()) return;
    go_on = true;
    FormClose();
  });
  if (go_on)
    event->accept();
  else
    event->ignore();
}

void TVaultic::FormClose() {
  if (auto error = SaveSettings(registry_, SetIn_)) {
    dialogs_.ShowMessage("Cannot write the settings: " + *error);
  }
  // recent_ is set to null so the drop-down's handler skips it from now on.
  delete recent_;
  recent_ = nullptr;
  // Clearing the list emits selection changes, which SelectionChanged ignores while filling_ is
  // set.
  filling_ = true;
  LV1_->clear();
  filling_ = false;
}

QString TVaultic::StatusText(int panel) const {
  // Only panels 0 to 3 exist; any other index gives empty text, and SetStatusText ignores it.
  return panel >= 0 && panel < 4 ? panels_[panel]->text() : QString();
}

void TVaultic::ShowMessage(const std::string& text) {
  dialogs_.ShowMessage(text);
}

void TVaultic::SetStatusText(int panel, const std::string& text) {
  if (panel >= 0 && panel < 4) panels_[panel]->setText(QString::fromStdString(text));
}

void TVaultic::SetTreeVisible(bool visible) {
  TV1_->setVisible(visible);
  // Splitter handle 1 lies between the tree and the list, so it is hidden together with the tree.
  if (Splitter1_->count() > 1) Splitter1_->handle(1)->setVisible(visible);
}

void TVaultic::SetFilterVisible(bool visible) {
  CB1Action_->setVisible(visible);
}

void TVaultic::SetFileMask(formats::ArchiveKind kind) {
  using formats::ArchiveKind;
  switch (kind) {
    case ArchiveKind::akH4R:
      Panel1_->SetMask(SetIn_.H4rMask);
      break;
    case ArchiveKind::akLOD:
      Panel1_->SetMask(SetIn_.LodMask);
      break;
    case ArchiveKind::akSND:
      Panel1_->SetMask(SetIn_.SndMask);
      break;
    case ArchiveKind::akVID:
    case ArchiveKind::akAggHMMI:
    case ArchiveKind::akAggHMMII:
      Panel1_->SetMask(SetIn_.VidMask);
      break;
    default:
      Panel1_->SetMask("*.*");
      break;
  }
}

void TVaultic::Cbchanger() {
  // The blocker keeps the refill from calling CB1Change. The list then starts at its first item
  // with "*.*" typed.
  const QSignalBlocker block(CB1_);
  CB1_->clear();
  for (const std::string& item : FilterItems(archive_.table)) CB1_->addItem(FromBytes(item));
  CB1_->setCurrentIndex(0);
  CB1_->setEditText("*.*");
}

void TVaultic::LodRefresh() {
  FillList(false);
}

void TVaultic::AGGRefresh() {
  FillList(true);
}

void TVaultic::FillList(bool agg) {
  PB1_->setValue(0);
  filling_ = true;
  LV1_->setUpdatesEnabled(false);
  LV1_->clear();
  const QString text = CB1_->currentText();
  std::vector<ListRow> rows;
  // A filter the code page cannot spell matches no name.
  const auto filter =
      text == "*.*" ? std::optional<std::string>("*.*") : common::Utf8ToCp1251(text.toStdString());
  if (filter) {
    rows = ListRows(archive_.table, agg, *filter, [this](int p) {
      // The bar is set only when the percentage changes, which saves repaints in long tables.
      if (p != PB1_->value()) PB1_->setValue(p);
    });
  }
  archive_.rowMap.rows.clear();
  archive_.rowMap.rows.reserve(rows.size());
  for (const ListRow& row : rows) {
    auto* item = new QListWidgetItem(TypeIcon(row.code), FromBytes(archive_.table[row.index].name));
    item->setData(Qt::UserRole, row.code);
    LV1_->addItem(item);
    // rowMap.rows[k] is the table index shown in list row k.
    archive_.rowMap.rows.push_back(row.index);
  }
  PB1_->setValue(0);
  LV1_->setUpdatesEnabled(true);
  filling_ = false;
}

void TVaultic::CB1Change() {
  // Text that is still being typed and is not yet a complete filter does not refilter the list.
  if (!IsCompleteFilter(CB1_->currentText().toStdU32String())) return;
  using formats::ArchiveKind;
  // H4R and unopened archives have no filtered list, so nothing is refreshed for them.
  switch (archive_.kind) {
    case ArchiveKind::akLOD:
    case ArchiveKind::akVID:
    case ArchiveKind::akSND:
      LodRefresh();
      break;
    case ArchiveKind::akAggHMMI:
    case ArchiveKind::akAggHMMII:
      AGGRefresh();
      break;
    default:
      break;
  }
}

// Style 0 shows 32-pixel icons on a 112 by 64 grid. Style 1 shows small icons in rows on a 120 by
// 20 grid. Style 2 is a list running down in columns with no fixed grid.
void TVaultic::ApplyViewStyle(int style) {
  if (style == 0) {
    LV1_->setViewMode(QListView::IconMode);
    LV1_->setIconSize(QSize(32, 32));
    LV1_->setFlow(QListView::LeftToRight);
    LV1_->setGridSize(QSize(112, 64));
    LV1_->setWordWrap(true);
  } else {
    LV1_->setViewMode(QListView::ListMode);
    LV1_->setIconSize(QSize(16, 16));
    LV1_->setWordWrap(false);
    // Small icons run in rows, the list runs in columns.
    LV1_->setFlow(style == 1 ? QListView::LeftToRight : QListView::TopToBottom);
    LV1_->setGridSize(style == 1 ? QSize(120, 20) : QSize());
  }
  LV1_->setWrapping(true);
  LV1_->setMovement(QListView::Static);
  // Setting the view mode or a static movement switches the viewport's drops off; the file
  // panel's files are dropped onto the list in every style.
  LV1_->viewport()->setAcceptDrops(true);
}

void TVaultic::V1Click() {
  ApplyViewStyle(0);
  V1_->setChecked(true);
  SetIn_.ViewIcon = 0;
}

void TVaultic::V2Click() {
  ApplyViewStyle(1);
  V2_->setChecked(true);
  SetIn_.ViewIcon = 1;
}

void TVaultic::V3Click() {
  ApplyViewStyle(2);
  V3_->setChecked(true);
  SetIn_.ViewIcon = 2;
}

void TVaultic::SelectAll1Click() {
  if (LV1_->count() == 0) return;
  LV1_->selectAll();
  LV1_->setFocus();
}

void TVaultic::SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  if (filling_) return;
  // Returns the highest row index in a selection, or -1 when the selection is empty.
  auto last_row = [](const QItemSelection& s) {
    int row = -1;
    for (const QModelIndex& i : s.indexes()) row = std::max(row, i.row());
    return row;
  };
  // A newly selected row takes priority; a deselection is reported only when nothing was newly
  // selected.
  if (const int row = last_row(selected); row >= 0) {
    LV1SelectItem(row, true);
  } else if (const int row = last_row(deselected); row >= 0) {
    LV1SelectItem(row, false);
  }
}

void TVaultic::LV1SelectItem(int row, bool) {
  using formats::ArchiveKind;
  const auto& rows = archive_.rowMap.rows;
  // For H4R the row argument is not used. Count and size are summed over every selected row, and
  // rows beyond rowMap are skipped.
  if (archive_.kind == ArchiveKind::akH4R && LV1_->count() > 0) {
    std::vector<std::uint32_t> records;
    for (const QModelIndex& i : LV1_->selectionModel()->selectedIndexes()) {
      if (i.row() >= 0 && static_cast<std::size_t>(i.row()) < rows.size()) {
        records.push_back(rows[i.row()]);
      }
    }
    const SelectionPanels p = H4rSelectionPanels(archive_.table, records);
    SetStatusText(1, *p.count);
    SetStatusText(2, *p.size);
  } else if (archive_.kind >= ArchiveKind::akLOD && archive_.kind <= ArchiveKind::akAggHMMII) {
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size() &&
        rows[row] < archive_.table.size()) {
      SetStatusText(2, RecordSizePanel(archive_.table[rows[row]]));
    }
  }
  // The quick viewer follows the selection while it shows one entry at most.
  if (QuickView_ && QuickView_->isVisible() &&
      LV1_->selectionModel()->selectedIndexes().size() <= 1)
    QuickView_->FormShow();
}

}  // namespace vaultic
