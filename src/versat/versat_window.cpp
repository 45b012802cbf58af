/*
 * The main window is built around one OpenTable, doc_, which TableModel shows in the grid SG1.
 * Each menu and toolbar command goes through Connect: it runs inside commands_ after the open cell
 * editor is committed, so it sees the typed text and stops if that text is refused. Loading and
 * saving call OpenTableFile, SaveTable and SaveTableAs, which return error text; on success the
 * window updates the model and the four status panels (line, column, mode, name). Settings are
 * read from the registry at the first show and again after the preferences are confirmed. After a
 * load, Timer1 reruns the sizing once.
 */
#include "versat/versat_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/save_dialog.h"
#include "vaultic/shared/about_box.h"
#include "vaultic/shared/recent_files.h"
#include "versat/cell_box.h"
#include "versat/cell_bytes_rule.h"
#include "versat/cell_text.h"
#include "versat/color_value.h"
#include "versat/command_line.h"
#include "versat/fixed_lines.h"
#include "versat/grid_view.h"
#include "versat/help_window.h"
#include "versat/preference_dialog.h"
#include "versat/replace_dialog.h"
#include "versat/status_texts.h"
#include "versat/table_model.h"

namespace versat {

namespace {

// Shorthand for turning the std::string texts of the status panels and settings into QString.
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The header sizes the grid starts with, before any setting or loaded table replaces them.
constexpr int kDefaultColWidth = 100;
constexpr int kDefaultRowHeight = 20;

}  // namespace

TVersator::TVersator(platform::Dialogs& dialogs, platform::Registry& registry,
                     std::vector<std::string> args, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      commands_(dialogs),
      registry_(registry),
      args_(std::move(args)) {
  setObjectName("Versator");
  setWindowTitle(kMainCaption);
  resize(663, 458);
  // Centres the window on the available screen area, using the 663 by 458 size set just before.
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());
  BuildGrid();
  BuildMenus();
  BuildToolbar();
  BuildStatusBar();
  Timer1_.setObjectName("Timer1");
  // Started by LoadTable and stopped in Timer1Timer, so each load gives a single tick.
  Timer1_.setInterval(1);
  connect(&Timer1_, &QTimer::timeout, this, &TVersator::Timer1Timer);
  Replace_ = new TReplace(*this, dialogs_);
  Preference_ = new TPreference(*this, dialogs_, registry_);
  Form4_ = new vaultic::TForm4(this);
  // PM2_ already exists here because BuildToolbar created it, and the recent list fills that menu.
  recent_ = new vaultic::RecentFiles(registry_, kSettingsKey, PM2_, this);
  connect(recent_, &vaultic::RecentFiles::OpenRequested, this, [this](const std::string& path) {
    commands_.Run([this, &path] {
      if (CommitCellEdit()) OpenRecent(path);
    });
  });
  // The drop-down always shows what the registry holds now.
  connect(PM2_, &QMenu::aboutToShow, this, [this] { commands_.Run([this] { Openrefresh(); }); });
  Openrefresh();
}

TVersator::~TVersator() {
  // A cell editor still open would hand its text to the table when the window's going moves
  // the focus, by then to a window half destroyed: it is dropped unread.
  SG1_->reset();
}

bool TVersator::CellsMayHoldTab() const {
  return CellMayHoldTab(CurrentSettings_.SaveAs, doc_.LoadedMode);
}

void TVersator::BuildGrid() {
  model_ = new TableModel(
      doc_.table, [this] { return CellsMayHoldTab(); }, this);
  // Told once the editor has closed, not from inside the grid's commit of the edit.
  connect(
      model_, &TableModel::EditRefused, this,
      [this](int, int, const QString& message) {
        // A command stopped by the refusal left the editor open for the user to mend its text:
        // the message taking the focus must not end that edit.
        Grid()->HoldEditor(true);
        dialogs_.MessageBox(message.toStdString(), kUnstorableTextCaption, platform::Buttons::OK);
        Grid()->HoldEditor(false);
      },
      Qt::QueuedConnection);
  // Only Edited sets the modified flag; the fixed-line commands change the Table directly and
  // leave it untouched.
  connect(model_, &TableModel::Edited, this, [this] { doc_.Modified = true; });
  SG1_ = new GridView(this);
  SG1_->setObjectName("SG1");
  SG1_->setModel(model_);
  // The grid's face is the system's fixed-width one, as the game's tables line up in it.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // This is the first-show face; ApplyFont then changes its face and size whenever the settings
  // give them.
  font.setPixelSize(15);
  SG1_->setFont(font);
  SG1_->viewport()->setCursor(Qt::PointingHandCursor);
  SG1_->setTabKeyNavigation(true);
  SG1_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With AnyKeyPressed, typing on a selected cell opens its editor with the typed key.
  SG1_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  auto* cols = SG1_->horizontalHeader();
  auto* rows = SG1_->verticalHeader();
  // A minimum of 0 lets a column or row be sized all the way down to nothing.
  cols->setMinimumSectionSize(0);
  rows->setMinimumSectionSize(0);
  cols->setDefaultSectionSize(kDefaultColWidth);
  rows->setDefaultSectionSize(kDefaultRowHeight);
  cols->setSectionResizeMode(QHeaderView::Interactive);
  rows->setSectionResizeMode(QHeaderView::Interactive);
  rows->setSectionsMovable(true);
  connect(rows, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
    // The header only moved its picture of the row; put it back and move the row itself.
    auto* header = SG1_->verticalHeader();
    const QSignalBlocker block(header);
    // The blocker keeps this reverse move from calling the handler again. Without the reverse
    // move, the header's visual order would drift from the model's row order once the model moves
    // the row itself.
    header->moveSection(to, from);
    RowMoved(from, to);
  });
  connect(SG1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            // CurrentCellChanged takes the row first; a cleared current index leaves the panels as
            // they were.
            if (current.isValid()) CurrentCellChanged(current.row(), current.column());
          });
  // A right click on the grid shows the actions added to it, here just Edit Box.
  SG1_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* edit_box = new QAction("Edit Box", SG1_);
  edit_box->setObjectName("EditBox1");
  Connect(edit_box, &TVersator::EditBox1Click);
  SG1_->addAction(edit_box);
  setCentralWidget(SG1_);
  // Built once the grid has its model, since the overlays follow the model's fixed area.
  fixed_lines_ = new FixedLines(SG1_, model_);
}

void TVersator::BuildMenus() {
  auto add = [this](QMenu* menu, const char* name, const char* caption, QKeySequence key,
                    void (TVersator::*slot)()) {
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    // WindowShortcut lets the keys work anywhere in the window, including while the grid has the
    // focus.
    action->setShortcutContext(Qt::WindowShortcut);
    if (!key.isEmpty()) action->setShortcut(key);
    if (slot) Connect(action, slot);
    return action;
  };
  QMenu* file = menuBar()->addMenu("File");
  add(file, "LoadTxtFile1", "&Load Txt File...", QKeySequence(Qt::Key_F5), &TVersator::OpenClick);
  add(file, "SaveTxtFile1", "&Save Txt File...", QKeySequence(Qt::Key_F2), &TVersator::SaveClick);
  add(file, "SaveAsTxtFile1", "Save&As Txt File...", QKeySequence(Qt::CTRL | Qt::Key_F2),
      &TVersator::SaveAsClick);
  add(file, "Close1", "Close", {}, &TVersator::CloseClick);
  auto* exit = add(file, "Exit1", "&Exit", QKeySequence(Qt::Key_F12), nullptr);
  // Exit goes through close(), so closeEvent's commit of the cell and its save question apply to
  // it as well.
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu("Edit");
  add(edit, "Replace1", "Replace", QKeySequence(Qt::Key_F6), &TVersator::Replace1Click);
  add(edit, "Preference1", "Preference", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F11),
      &TVersator::Preference1Click);
  QMenu* view = menuBar()->addMenu("View");
  add(view, "Find1", "Find", QKeySequence(Qt::Key_F7), &TVersator::Find1Click);
  add(view, "FindNext1", "Find Next", QKeySequence(Qt::Key_F3), &TVersator::FindNext1Click);
  QMenu* help = menuBar()->addMenu("Help");
  add(help, "Help1", "Help", {}, &TVersator::Help1Click);
  add(help, "About1", "About", {}, &TVersator::AboutClick);
}

void TVersator::BuildToolbar() {
  auto* bar = addToolBar("ToolBar1");
  bar->setObjectName("ToolBar1");
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  int number = 0;
  // number counts the buttons: Open becomes ToolButton1 and Save ToolButton2.
  auto add = [&](const char* hint, const char* text, void (TVersator::*slot)()) {
    auto* action = bar->addAction(text);
    action->setToolTip(hint);
    if (slot)
      Connect(action, slot);
    else
      connect(action, &QAction::triggered, this, &QWidget::close);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
      button->setObjectName(QString("ToolButton%1").arg(++number));
      button->setMinimumWidth(40);
      button->setAutoRaise(true);
    }
    return action;
  };

  PM2_ = new QMenu(this);
  PM2_->setObjectName("PM2");
  add("Edit", "Open", &TVersator::OpenClick);
  // Found by name, which holds only while Open is the first button added.
  if (auto* open = findChild<QToolButton*>("ToolButton1")) {
    open->setMenu(PM2_);
    // A click on the button runs Open, while its arrow drops down the recent-file list.
    open->setPopupMode(QToolButton::MenuButtonPopup);
  }
  add("Save Txt Files...", "Save", &TVersator::SaveClick);
  add("SaveAs Txt Files", "Save As", &TVersator::SaveAsClick);
  add("Exit", "Exit", nullptr);  // closes the main form, which ends the program
  bar->addSeparator();
  add("Add FixedLine", "+FL", &TVersator::AddFixedLineClick);
  add("Remove FixedLine", "-FL", &TVersator::RemoveFixedLineClick);
  add("Remove FixedColumn", "-FC", &TVersator::RemoveFixedColumnClick);
  add("Add FixedColumn", "+FC", &TVersator::AddFixedColumnClick);
  bar->addSeparator();
  // The next buttons continue from 11: -Col is ToolButton11 and +Line is ToolButton14.
  number = 10;
  add("Remove Column", "-Col", &TVersator::RemoveColumnClick);
  add("Add New Column", "+Col", &TVersator::AddNewColumnClick);
  add("Remove Line", "-Line", &TVersator::RemoveLineClick);
  add("Add New Line", "+Line", &TVersator::AddNewLineClick);
  add("System Symbol", "\xE2\x90\x9D", &TVersator::SystemSymbolClick);

  SpinEdit1_ = new QSpinBox(bar);
  SpinEdit1_->setObjectName("SpinEdit1");
  SpinEdit1_->setToolTip("Cell's Size");
  // The spin box keeps values from 10 to 9999; SpinEdit1Change checks them again through
  // CellSizeApplies.
  SpinEdit1_->setRange(10, 9999);
  SpinEdit1_->setValue(100);
  SpinEdit1_->installEventFilter(this);
  // Each change of value applies the width at once, whether typed, stepped or set from the
  // settings.
  connect(SpinEdit1_, &QSpinBox::valueChanged, this, &TVersator::SpinEdit1Change);
  bar->addWidget(SpinEdit1_);
}

void TVersator::BuildStatusBar() {
  const std::string texts[4] = {kStartLineText, kStartColumnText, ModeText(kLoadedNone),
                                kNoNameText};
  // Panels 0 to 3 hold the line, column, mode and file name. Only the name panel stretches, taking
  // the remaining width.
  const int widths[4] = {110, 120, 100, 150};
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new QLabel(Q(texts[i]), this);
    panels_[i]->setObjectName(QString("Panel%1").arg(i));
    panels_[i]->setMinimumWidth(widths[i]);
    statusBar()->addWidget(panels_[i], i == 3 ? 1 : 0);
  }
  statusBar()->setObjectName("StatusBar1");
}

QString TVersator::StatusText(int panel) const {
  // A panel outside 0 to 3 gives an empty text instead of reading past the array.
  return panel >= 0 && panel < 4 ? panels_[panel]->text() : QString();
}

void TVersator::SetStatusText(int panel, const QString& text) {
  if (panel >= 0 && panel < 4) panels_[panel]->setText(text);
}

void TVersator::CurrentCellChanged(int row, int col) {
  SetStatusText(0, Q(LineNumberText(row)));
  SetStatusText(1, Q(ColumnNumberText(col)));
}

bool TVersator::eventFilter(QObject* watched, QEvent* event) {
  // Entering the "Cell's Size" field applies its value as well.
  if (watched == SpinEdit1_ && event->type() == QEvent::FocusIn) SpinEdit1Change();
  return QMainWindow::eventFilter(watched, event);
}

void TVersator::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // showEvent also comes when the window is shown again, for example after it was minimized, but
  // FormShow runs only the first time.
  if (shown_once_) return;
  shown_once_ = true;
  commands_.Run([this] { FormShow(); });
}

void TVersator::closeEvent(QCloseEvent* event) {
  // A command at work finishes first; a failure on the way keeps the window.
  bool may_close = false;
  // may_close starts false, so a command that fails inside Run leaves the window open.
  commands_.Run([this, &may_close] { may_close = CommitCellEdit() && AskToSaveChanges(); });
  if (may_close)
    event->accept();
  else
    event->ignore();
}

bool TVersator::AskToSaveChanges() {
  if (!doc_.Modified) return true;
  // Cancel, or any other answer that is neither Yes nor No, keeps the table and stops the command.
  switch (dialogs_.MessageBox(kUnsavedChangesMessage, kMainCaption, platform::Buttons::YesNoCancel,
                              platform::Icon::Question)) {
    case platform::idYes:
      // A table that has no file yet is saved under a name the user chooses; a save that
      // fails or is cancelled keeps the table and stops the command.
      return doc_.FileName.empty() ? SaveTableAsChosen() : SaveTableInWork();
    case platform::idNo:
      return true;
    default:
      return false;
  }
}

bool TVersator::CommitCellEdit() {
  return Grid()->CommitEditor();
}

GridView* TVersator::Grid() const {
  // SG1_ is only ever set in BuildGrid, to a new GridView, so the cast matches the object.
  return static_cast<GridView*>(SG1_);
}

void TVersator::Connect(QAction* action, void (TVersator::*command)()) {
  // A command acts on the table the user sees, with the text typed into a cell so far.
  connect(action, &QAction::triggered, this, [this, command] {
    commands_.Run([this, command] {
      // When the commit is refused, the command is skipped and the editor stays open.
      if (CommitCellEdit()) (this->*command)();
    });
  });
}

void TVersator::FormShow() {
  // With no table loaded yet, CellsMayHoldTab decides from the None mode.
  doc_.LoadedMode = kLoadedNone;
  RefreshSettings();
  ApplyFont();
  SpinEdit1_->setValue(CurrentSettings_.WidthColDefault);
  // setValue emits nothing when the value is unchanged, so the width is applied explicitly, for
  // example when the setting is already 100.
  SpinEdit1Change();
  // The command line: a path split at its blanks arrives as several arguments.
  if (const auto path = CommandLineTable(args_)) LoadTable(*path);
}

void TVersator::RefreshSettings() {
  // Qualified to call the free function of the same name; without the qualifier this member would
  // call itself.
  const std::string error = versat::RefreshSettings(registry_, CurrentSettings_);
  if (!error.empty()) dialogs_.ShowMessage(error);
}

void TVersator::ApplyFont() {
  ApplyGridFont(GridFontFor(CurrentSettings_.FontName, CurrentSettings_.FontSize),
                CurrentSettings_.FontColor);
}

QFont TVersator::GridFontFor(const std::string& face, int size) const {
  // Starts from the grid's current font, so a part the settings leave out keeps its value.
  QFont font = SG1_->font();
  // "Default" (the setting's first value) is no face of its own: it stands for the system's
  // fixed-width face.
  if (face == kDefaultFaceName)
    font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  else if (!face.empty())
    font.setFamily(Q(face));
  if (size > 0) font.setPointSize(size);
  return font;
}

void TVersator::ApplyGridFont(const QFont& font, std::int32_t color) {
  SG1_->setFont(font);
  QPalette palette = SG1_->palette();
  palette.setColor(QPalette::Text, ColorFromValue(color));
  SG1_->setPalette(palette);
}

bool TVersator::LoadTable(const std::filesystem::path& path) {
  // On failure the message is shown and the model is not reset, so the grid keeps the table it
  // had.
  const std::string error = OpenTableFile(doc_, path);
  if (!error.empty()) {
    dialogs_.ShowMessage(error);
    return false;
  }
  // The reset makes the views forget their column widths, so the sizing comes after it.
  model_->Reload();
  SetStatusText(2, Q(ModeText(doc_.LoadedMode)));
  SetStatusText(3, Q(NameText(path.string())));
  ResizeText();
  // The timer fires only after control returns to the event loop, and ResizeText then runs once
  // more.
  Timer1_.start();
  return true;
}

void TVersator::OpenClick() {
  if (!AskToSaveChanges()) return;
  platform::FileDialogOptions options;
  // The dialog's starting folder and name come from the OpenPath setting and the current file's
  // name.
  const auto start = OpenDialogStartFor(CurrentSettings_.OpenPath, doc_.FileName);
  options.initial_folder = start.folder;
  options.file_name = start.file_name;
  options.filter = kOpenFilter;
  const auto path = dialogs_.OpenFile(options);
  if (!path) return;
  // A file that failed to load is not remembered.
  if (LoadTable(*path)) SaveOpenrefresh();
}

void TVersator::OpenRecent(const std::string& path) {
  if (!AskToSaveChanges()) return;
  if (LoadTable(path)) SaveOpenrefresh();
}

void TVersator::SaveClick() {
  // The result only matters to AskToSaveChanges; any error has already been shown.
  SaveTableInWork();
}

bool TVersator::SaveTableInWork() {
  if (doc_.FileName.empty()) {
    // A table with no file name, never loaded or just closed, cannot be saved in place; Save As is
    // needed.
    dialogs_.MessageBox(kCantSaveMessage, kCantSaveCaption, platform::Buttons::OK);
    return false;
  }
  // Writes in the format of the SaveAs setting, which may differ from the format the table was
  // loaded in.
  const std::string error = SaveTable(doc_, CurrentSettings_.SaveAs);
  if (!error.empty()) dialogs_.ShowMessage(error);
  return error.empty();
}

void TVersator::SaveAsClick() {
  SaveTableAsChosen();
}

bool TVersator::SaveTableAsChosen() {
  // The starting filter is worked out from the loaded mode and the filter chosen last time.
  save_filter_index_ = SaveFilterIndex(doc_.LoadedMode, save_filter_index_);
  platform::FileDialogOptions options;
  options.title = "Save As";
  options.file_name = doc_.FileName.string();
  options.filter = kSaveFilter;
  // The format is the filter the user leaves selected; the dialog keeps it for next time.
  options.filter_index = save_filter_index_;
  options.chosen_filter = &save_filter_index_;
  const auto chosen = platform::SaveFileCompleted(
      dialogs_, options, [](const std::filesystem::path& name, int) { return SaveAsName(name); });
  if (!chosen) return false;
  // The chosen filter index picks the format. The panels below then read the name and mode back
  // from doc_.
  const std::string error = SaveTableAs(doc_, *chosen, save_filter_index_);
  if (!error.empty()) {
    dialogs_.MessageBox(error, kCantSaveCaption, platform::Buttons::OK);
    return false;
  }
  SetStatusText(2, Q(ModeText(doc_.LoadedMode)));
  SetStatusText(3, Q(NameText(doc_.FileName.string())));
  return true;
}

void TVersator::CloseClick() {
  // Close asks only this question: unsaved edits are dropped without the save prompt that Open and
  // Exit give.
  if (dialogs_.MessageBox("Clear all data?", "Are you sure?", platform::Buttons::OKCancel,
                          platform::Icon::Question) != platform::idOk)
    return;
  CloseTable(doc_);
  SetStatusText(0, Q(kClosedLineText));
  SetStatusText(1, Q(kClosedColumnText));
  SetStatusText(2, Q(ModeText(kLoadedNone)));
  SetStatusText(3, Q(kNoNameText));
  model_->Reload();
  // Applies the spin box's width again after the model reset.
  SpinEdit1Change();
}

void TVersator::AddFixedLineClick() {
  // Changes the Table directly, so no Edited signal is sent and the modified flag stays as it was.
  doc_.table.AddFixedLine();
  FixedAreaChanged();
}

void TVersator::RemoveFixedLineClick() {
  doc_.table.RemoveFixedLine();
  FixedAreaChanged();
}

void TVersator::RemoveFixedColumnClick() {
  doc_.table.RemoveFixedColumn();
  FixedAreaChanged();
}

void TVersator::AddFixedColumnClick() {
  doc_.table.AddFixedColumn();
  FixedAreaChanged();
}

void TVersator::RemoveColumnClick() {
  // The model refuses to remove the last column or the last row.
  model_->RemoveColumn();
}
void TVersator::AddNewColumnClick() {
  model_->AddNewColumn();
}
void TVersator::RemoveLineClick() {
  model_->RemoveLine();
}
void TVersator::AddNewLineClick() {
  model_->AddNewLine();
}

void TVersator::SystemSymbolClick() {
  const QModelIndex current = SG1_->currentIndex();
  // Without a current cell, the line break goes into cell (0, 0).
  const int col = current.isValid() ? current.column() : 0;
  const int row = current.isValid() ? current.row() : 0;
  // Goes to the table directly rather than through setData; CellChanged then repaints the cell and
  // emits Edited.
  doc_.table.AppendLineBreak(col, row);
  model_->CellChanged(col, row);
}

void TVersator::SpinEdit1Change() {
  // Values that CellSizeApplies rejects leave the column widths as they are.
  if (CellSizeApplies(SpinEdit1_->value())) SetDefaultColumnWidth(SpinEdit1_->value());
}

void TVersator::SetDefaultColumnWidth(int width) {
  // Setting the default size gives it to every column in one pass.
  SG1_->horizontalHeader()->setDefaultSectionSize(width);
}

void TVersator::RowMoved(int from, int to) {
  model_->MoveRow(from, to);
}

void TVersator::ResizeText() {
  // Qualified to reach the free function that works out the sizes from the table, the settings and
  // the spin value.
  ApplySizing(versat::ResizeText(doc_.table, CurrentSettings_, SpinEdit1_->value()));
  // The overlays of the fixed lines depend on the sizes, so they follow each resize.
  FixedAreaChanged();
}

void TVersator::FixedAreaChanged() {
  model_->FixedChanged();
  fixed_lines_->Update();
  Grid()->KeepCurrentCellClear();
}

void TVersator::ApplySizing(const GridSizing& sizing) {
  // A zero width, height or list in the sizing leaves that part of the grid unchanged.
  if (sizing.default_col_width > 0) SetDefaultColumnWidth(sizing.default_col_width);
  if (!sizing.col_widths.empty()) {
    // Widths that differ per column, set with the header's layout worked out once at the end
    // rather than after each column.
    auto* cols = SG1_->horizontalHeader();
    cols->setUpdatesEnabled(false);
    for (std::size_t c = 0; c < sizing.col_widths.size(); ++c)
      cols->resizeSection(static_cast<int>(c), sizing.col_widths[c]);
    cols->setUpdatesEnabled(true);
  }
  // One height for every row: the default size gives it to all rows in one pass.
  if (sizing.row_height > 0) SG1_->verticalHeader()->setDefaultSectionSize(sizing.row_height);
}

void TVersator::Timer1Timer() {
  // Stopped first, so the 1 ms timer gives one tick for each start.
  Timer1_.stop();
  ResizeText();
}

void TVersator::AboutClick() {
  // Modeless and centred on the desktop; showing it again restarts its labels.
  if (const QScreen* screen = this->screen())
    Form4_->move(screen->availableGeometry().center() - Form4_->rect().center());
  Form4_->show();
  Form4_->raise();
  Form4_->activateWindow();
}

void TVersator::Openrefresh() {
  recent_->openrefresh(doc_.FileName.string());
}

void TVersator::SaveOpenrefresh() {
  std::string error;
  // A failure to store the list is only reported; the loaded table stays.
  if (!recent_->SaveOpenrefresh(doc_.FileName.string(), &error))
    dialogs_.ShowMessage("Can't write the recent-file list: " + error);
}

void TVersator::Preference1Click() {
  if (const QScreen* screen = this->screen())
    Preference_->move(screen->availableGeometry().center() - Preference_->rect().center());
  Preference_->show();
  Preference_->raise();
  Preference_->activateWindow();
}

void TVersator::PreferencesConfirmed() {
  RefreshSettings();
  // Same reason as in FormShow: setValue is silent when the value is unchanged, hence the explicit
  // call.
  SpinEdit1_->setValue(CurrentSettings_.WidthColDefault);
  SpinEdit1Change();
  ResizeText();
}

void TVersator::Help1Click() {
  // Modal and on the stack: exec returns when help is closed, and the window is destroyed with it.
  Thelp help(this);
  help.exec();
}

void TVersator::EditBox1Click() {
  // The cell box is modal too; it lives only for this command.
  TForm5 box(*this, dialogs_);
  box.exec();
}

}  // namespace versat
