/*
 * Builds and runs the search dialog over the shared open archive. The constructor lays out a query
 * panel above a two-column result table and wires the buttons and a context menu. "Find" turns the
 * typed name and the size choice into a query for FindRecords and appends one row per hit, storing
 * the record index and type code in item data. The menu commands read those back from the selected
 * rows to go to, open, extract or delete records, through the main window's hooks and the archive
 * itself. Closing the dialog clears the results.
 */
#include "vaultic/search/search_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "common/cp1251.h"
#include "formats/agg/agg_palette_source.h"
#include "formats/parallel_extraction.h"
#include "platform/click_on_return.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/show_step.h"
#include "vaultic/editing.h"
#include "vaultic/extract_dialogs/extract_run.h"
#include "vaultic/extract_report.h"
#include "vaultic/search/search_run.h"
#include "vaultic/type_icons.h"

namespace vaultic {
namespace {

// The name cell of each result row carries its record index and type code under these roles.
// RecordOf and IconOf read them back, so removing rows never changes which record a remaining row
// stands for.
constexpr int kRecordRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;

// Button1Click maps the combo's current text onto a size filter by comparing it with these
// entries; index 0 means no size filter. The combo is editable, so any other text becomes
// SizeFilter::Typed, which FindRecords lets no record through.
const char* const kSizeItems[] = {"", "More than", "Less than"};

// Archive names are single-byte code-page strings; they are converted to UTF-8 before becoming a
// QString.
QString FromBytes(const std::string& single_byte) {
  return QString::fromStdString(common::Cp1251ToUtf8(single_byte));
}

}  // namespace

TSrch::TSrch(formats::OpenArchive& archive, platform::Dialogs& dialogs, std::string extract_path,
             SearchWindowHooks hooks, QWidget* parent)
    : QDialog(parent),
      archive_(archive),
      dialogs_(dialogs),
      extract_path_(std::move(extract_path)),
      hooks_(std::move(hooks)) {
  setObjectName("Srch");
  setWindowTitle(kSearchCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  resize(456, 292);

  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  panel->setFixedHeight(137);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(8, 6, 8, 4);
  grid->setVerticalSpacing(4);
  auto label = [panel](const char* name, const QString& text) {
    auto* l = new QLabel(text, panel);
    l->setObjectName(name);
    return l;
  };
  Edit1_ = new QLineEdit(panel);
  Edit1_->setObjectName("Edit1");
  // eventFilter watches this field so that Return in it runs "Find".
  Edit1_->installEventFilter(this);
  CB1_ = new QComboBox(panel);
  CB1_->setObjectName("CB1");
  CB1_->addItem("All Types");
  CB2_ = new QComboBox(panel);
  CB2_->setObjectName("CB2");
  CB2_->setEditable(true);
  // Typing in the size combo never adds entries, so kSizeItems stays its whole list, while the
  // typed text still reaches Button1Click as currentText.
  CB2_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : kSizeItems) CB2_->addItem(item);
  SE_ = new QSpinBox(panel);
  SE_->setObjectName("SE");
  // The value is in kilobytes. FindRecords multiplies it by 1024 in 64 bits, so the top value
  // gives 102399998976 bytes without wrapping.
  SE_->setRange(0, 99999999);
  SE_->setValue(0);
  QLabel* kb = label("Label4", "Kb");
  kb->setFont(QFont("Courier", -1, QFont::Bold));
  Button1_ = new QPushButton("Find", panel);
  Button1_->setObjectName("Button1");
  Button3_ = new QPushButton("Clear Raport", panel);
  Button3_->setObjectName("Button3");
  Button2_ = new QPushButton("Close", panel);
  Button2_->setObjectName("Button2");
  // Not default buttons (Return in the name field finds by itself), but the focused one takes
  // Return as a click.
  for (QPushButton* b : {Button1_, Button2_, Button3_}) {
    b->setAutoDefault(false);
    platform::ClickOnReturn(b);
  }
  PB_ = new QProgressBar(panel);
  PB_->setObjectName("PB");
  PB_->setRange(0, 100);
  PB_->setValue(0);
  PB_->setTextVisible(false);
  PB_->setFixedHeight(10);

  grid->addWidget(label("Label1", "File Name:"), 0, 0);
  grid->addWidget(Edit1_, 0, 1, 1, 3);
  grid->addWidget(Button1_, 0, 4);
  grid->addWidget(label("Label2", "Type of search file:"), 1, 0);
  grid->addWidget(CB1_, 1, 1, 1, 3);
  grid->addWidget(Button3_, 1, 4);
  grid->addWidget(label("Label3", "Size:"), 2, 0);
  grid->addWidget(CB2_, 2, 1);
  grid->addWidget(SE_, 2, 2);
  grid->addWidget(kb, 2, 3);
  grid->addWidget(Button2_, 2, 4);
  grid->addWidget(PB_, 3, 0, 1, 5);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  // Column 0 shows the name with its type icon; column 1 shows the size text from FindRecords,
  // either a byte count or kReadyForCompile for a record waiting for "Make".
  LV1_ = new QTableWidget(0, 2, this);
  LV1_->setObjectName("LV1");
  LV1_->setHorizontalHeaderLabels({"File Name", "Size"});
  LV1_->verticalHeader()->hide();
  LV1_->setShowGrid(true);
  LV1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  LV1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LV1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LV1_->setIconSize(QSize(16, 16));
  LV1_->setWordWrap(false);
  LV1_->verticalHeader()->setDefaultSectionSize(18);
  LV1_->setColumnWidth(0, 290);
  LV1_->setColumnWidth(1, 94);
  LV1_->setMinimumSize(374, 124);
  LV1_->setMaximumWidth(448);
  LV1_->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("Splitter1");
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(panel);
  splitter->addWidget(LV1_);
  splitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  PopupMenu1_ = new QMenu(this);
  PopupMenu1_->setObjectName("PopupMenu1");
  // Adds one named menu action whose handler runs inside a try block, so every context-menu
  // command shares the same error display.
  auto item = [this](const char* name, const QString& text, void (TSrch::*handler)()) {
    QAction* a = PopupMenu1_->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, handler] {
      // Nothing a command throws crosses the event loop: it is shown.
      try {
        (this->*handler)();
      } catch (const std::exception& e) {
        dialogs_.MessageBox(e.what(), kErrorCaption, platform::Buttons::OK);
      }
    });
    return a;
  };
  item("GotoFile1", "Goto File", &TSrch::GotoFile1Click);
  PopupMenu1_->addSeparator();
  QAction* open = item("Open1", "Open", &TSrch::Open1Click);
  item("Extract1", "Extract", &TSrch::Extract1Click);
  item("ExtractTo1", "ExtractTo", &TSrch::ExtractTo1Click);
  PopupMenu1_->addSeparator();
  item("Delete1", "Delete", &TSrch::Delete1Click);
  if (!hooks_.open) {
    // No outside-editor launcher to hand the entry to.
    open->setEnabled(false);
    open->setToolTip("Not available in this version");
  }
  connect(LV1_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1_->popup(LV1_->viewport()->mapToGlobal(pos)); });
  // A double-click fires the "Goto File" action itself, so it goes through the same exception
  // guard as the menu.
  connect(LV1_, &QTableWidget::cellDoubleClicked, this,
          [this] { PopupMenu1_->findChild<QAction*>("GotoFile1")->trigger(); });
  connect(Button1_, &QPushButton::clicked, this, [this] {
    try {
      Button1Click();
    } catch (const std::exception& e) {
      dialogs_.MessageBox(e.what(), kErrorCaption, platform::Buttons::OK);
    }
  });
  connect(Button3_, &QPushButton::clicked, this, &TSrch::Button3Click);
  connect(Button2_, &QPushButton::clicked, this, &QDialog::close);
  platform::SetShowStep(*this, [this] { FormShow(); });
}

void TSrch::FormShow() {
  CB1_->setCurrentIndex(0);
  CB2_->setCurrentIndex(0);
  Edit1_->setFocus();
}

// Closing always empties the result table, whether through "Close", the title bar or
// GotoFile1Click.
void TSrch::closeEvent(QCloseEvent* event) {
  Button3Click();
  QDialog::closeEvent(event);
}

bool TSrch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // click() runs the guarded Find slot; returning true keeps the key from reaching the line
      // edit and the dialog.
      Button1_->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TSrch::Button1Click() {
  const QString typed = Edit1_->text();
  if (typed.isEmpty()) {
    dialogs_.MessageBox(kSearchEmptyPattern, kSearchMessageCaption, platform::Buttons::OK);
    return;
  }
  // The limit counts the UTF-16 units of the typed text, not bytes in the code page.
  if (typed.size() > 255) {
    dialogs_.MessageBox(kSearchPatternTooLong, kSearchMessageCaption, platform::Buttons::OK);
    return;
  }
  SearchQuery query;
  // A pattern the code page cannot spell matches no name.
  const auto pattern = common::Utf8ToCp1251(typed.toStdString());
  query.pattern = pattern.value_or(std::string());
  const QString size = CB2_->currentText();
  query.size = size == kSizeItems[0]   ? SizeFilter::Any
               : size == kSizeItems[1] ? SizeFilter::MoreThan
               : size == kSizeItems[2] ? SizeFilter::LessThan
                                       : SizeFilter::Typed;
  query.limit_kb = static_cast<std::uint64_t>(SE_->value());
  // When the pattern cannot be converted, the Typed filter makes FindRecords return no hits at
  // all. An empty pattern alone would not guarantee that.
  if (!pattern) query.size = SizeFilter::Typed;
  // FindRecords reports progress only when the size filter is Any, and it ends with 0. The bar is
  // set only when the value changes, to avoid needless repaints.
  const std::vector<SearchHit> hits = FindRecords(archive_, query, [this](int value) {
    if (value != PB_->value()) PB_->setValue(value);
  });
  // Results are added to those of earlier searches until "Clear Raport".
  LV1_->setUpdatesEnabled(false);
  for (const SearchHit& hit : hits) AddResult(hit.record, hit.size_text, hit.icon);
  LV1_->setUpdatesEnabled(true);
}

void TSrch::AddResult(std::uint32_t record, const std::string& size_text, int icon) {
  // Each hit is appended after any rows kept from earlier searches, so one record can end up in
  // several rows.
  const int row = LV1_->rowCount();
  LV1_->insertRow(row);
  auto* name = new QTableWidgetItem(TypeIcon(icon), FromBytes(archive_.table[record].name));
  name->setData(kRecordRole, record);
  name->setData(kIconRole, icon);
  LV1_->setItem(row, 0, name);
  LV1_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(size_text)));
}

void TSrch::Button3Click() {
  LV1_->setRowCount(0);
}

std::vector<std::uint32_t> TSrch::ResultRecords() const {
  std::vector<std::uint32_t> out;
  for (int r = 0; r < LV1_->rowCount(); ++r) out.push_back(RecordOf(r));
  return out;
}

std::vector<int> TSrch::SelectedRows() const {
  std::vector<int> rows;
  // Whole-row selection makes selectedRows report each selected row once. The model lists rows in
  // the order they were selected, so they are sorted into list order.
  for (const QModelIndex& i : LV1_->selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::uint32_t TSrch::RecordOf(int row) const {
  return LV1_->item(row, 0)->data(kRecordRole).toUInt();
}

int TSrch::IconOf(int row) const {
  return LV1_->item(row, 0)->data(kIconRole).toInt();
}

// Only the first selected row in list order is shown in the main window. close() then also clears
// the results through closeEvent.
void TSrch::GotoFile1Click() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  const std::uint32_t record = RecordOf(rows.front());
  if (record < archive_.table.size() && hooks_.goto_record) hooks_.goto_record(record);
  close();
}

void TSrch::Open1Click() {
  // "Open" uses the current row, not the first selected one, but it still requires some selection
  // to exist.
  const int row = LV1_->currentRow();
  if (SelectedRows().empty() || row < 0 || !hooks_.open) return;
  const std::uint32_t record = RecordOf(row);
  if (record < archive_.table.size()) hooks_.open(record, IconOf(row));
}

void TSrch::ExtractInto(const std::string& folder) {
  std::vector<formats::ExtractRow> rows;
  for (const int r : SelectedRows()) rows.push_back({RecordOf(r), IconOf(r)});
  const formats::ExtractReport report = formats::ExtractRowsInParallel(
      archive_, rows, std::filesystem::path(folder), formats::AggPalettesFor(archive_),
      formats::ExtractionWorkers(), [this](std::size_t done, std::size_t total) {
        // The max with 1 avoids dividing by zero when there is nothing to extract. For example, 3
        // done of 8 gives 37.
        const int p = static_cast<int>(done * 100 / std::max<std::size_t>(total, 1));
        // The bar and the event pass are skipped until the percentage actually changes.
        if (p == PB_->value()) return;
        PB_->setValue(p);
        // Paint only: clicks and keys wait until the extraction has ended.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      });
  // The bar is reset after the run, even when the last callback left it at 100.
  PB_->setValue(0);
  // An empty report text means every row was written, so no box is shown.
  const std::string text = ExtractReportText(report, rows.size(), "files");
  if (!text.empty()) dialogs_.MessageBox(text, kErrorCaption, platform::Buttons::OK);
}

void TSrch::Extract1Click() {
  if (SelectedRows().empty()) {
    dialogs_.MessageBox(formats::kNothingSelected, kErrorCaption, platform::Buttons::OK);
    return;
  }
  ExtractInto(extract_path_);
}

void TSrch::ExtractTo1Click() {
  if (SelectedRows().empty()) {
    dialogs_.MessageBox(formats::kNothingSelected, kErrorCaption, platform::Buttons::OK);
    return;
  }
  const auto chosen = dialogs_.SelectFolder(kSearchExtractToCaption, extract_path_);
  // A cancelled or empty choice extracts nothing.
  if (!chosen || chosen->empty()) return;
  ExtractInto(platform::WithTrailingSlash(chosen->string()));
}

void TSrch::Delete1Click() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) {
    dialogs_.MessageBox(kDeleteNothingSelected, kErrorCaption, platform::Buttons::OK);
    return;
  }
  if (IsReadOnlyKind(archive_.kind)) {
    dialogs_.MessageBox(kAggReadOnly, kErrorCaption, platform::Buttons::OK);
    return;
  }
  // Record indices are taken before any row is removed, since removals shift the row numbers that
  // RecordOf depends on.
  std::vector<std::uint32_t> records;
  for (const int r : rows) records.push_back(RecordOf(r));
  for (const std::uint32_t record : records) {
    if (record >= archive_.table.size()) continue;
    formats::FileRecord& r = archive_.table[record];
    // A record deleted already keeps the name it had; asking again would lose it.
    if (r.state == formats::FileState::fsDeleted) continue;
    if (dialogs_.MessageBox(kSearchDeleteQuestion + common::Cp1251ToUtf8(r.name), "Warning",
                            platform::Buttons::YesNo) != platform::idYes)
      continue;
    MarkDeleted(r);
    // Every row showing this record is removed, walking backwards so each removal leaves the
    // unvisited rows in place.
    for (int row = LV1_->rowCount() - 1; row >= 0; --row) {
      if (RecordOf(row) == record) LV1_->removeRow(row);
    }
    // The main window then drops or relists the record in its own view and enables "Make".
    if (hooks_.record_deleted) hooks_.record_deleted(record);
  }
}

}  // namespace vaultic
