#include "versat/fixed_lines.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "versat/table_model.h"

namespace versat {

FixedLines::FixedLines(QTableView* grid, TableModel* model)
    : QObject(grid),
      grid_(grid),
      model_(model),
      rows_(MakeView("FixedRows")),
      columns_(MakeView("FixedColumns")),
      corner_(MakeView("FixedCorner")) {
  grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, rows_->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, columns_->verticalScrollBar(),
          &QScrollBar::setValue);
  // A table of many rows resizes them all at once, one signal per row: the views follow once.
  auto later = [this] { UpdateLater(); };
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, later);
  connect(grid_->verticalHeader(), &QHeaderView::sectionResized, this, later);
  connect(model_, &QAbstractItemModel::modelReset, this, later);
  connect(model_, &QAbstractItemModel::rowsInserted, this, later);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, later);
  connect(model_, &QAbstractItemModel::columnsInserted, this, later);
  connect(model_, &QAbstractItemModel::columnsRemoved, this, later);
  connect(model_, &QAbstractItemModel::rowsMoved, this, later);
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
}

QTableView* FixedLines::MakeView(const char* name) {
  auto* view = new QTableView(grid_);
  view->setObjectName(name);
  view->setModel(model_);
  view->setFocusPolicy(Qt::NoFocus);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setFrameShape(QFrame::NoFrame);
  view->horizontalHeader()->setMinimumSectionSize(0);
  view->verticalHeader()->setMinimumSectionSize(0);
  view->hide();
  return view;
}

namespace {

// The sizes of one header in another: the common size in one step, then only the sections
// that differ from it, without the header working out its layout after each one (which
// costs a walk over all sections per call).
void CopySectionSizes(const QHeaderView* from, QHeaderView* to, int count) {
  if (to->defaultSectionSize() != from->defaultSectionSize())
    to->setDefaultSectionSize(from->defaultSectionSize());
  to->setUpdatesEnabled(false);
  for (int i = 0; i < count; ++i)
    if (to->sectionSize(i) != from->sectionSize(i)) to->resizeSection(i, from->sectionSize(i));
  to->setUpdatesEnabled(true);
}

}  // namespace

void FixedLines::CopySizes(QTableView* view) {
  view->setFont(grid_->font());
  view->setPalette(grid_->palette());
  view->setShowGrid(grid_->showGrid());
  CopySectionSizes(grid_->horizontalHeader(), view->horizontalHeader(), model_->columnCount());
  CopySectionSizes(grid_->verticalHeader(), view->verticalHeader(), model_->rowCount());
}

void FixedLines::UpdateLater() {
  if (update_pending_) return;
  update_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    update_pending_ = false;
    Update();
  });
}

bool FixedLines::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
      event->type() == QEvent::PaletteChange)
    UpdateLater();
  return QObject::eventFilter(watched, event);
}

void FixedLines::Update() {
  const Table& table = model_->table();
  const QRect area = grid_->viewport()->geometry();
  int height = 0;
  for (int r = 0; r < table.FixedRows(); ++r) height += grid_->rowHeight(r);
  int width = 0;
  for (int c = 0; c < table.FixedCols(); ++c) width += grid_->columnWidth(c);
  height = std::min(height, area.height());
  width = std::min(width, area.width());

  auto place = [&](QTableView* view, bool shown, const QRect& where) {
    view->setVisible(shown && !where.isEmpty());
    if (!view->isVisible()) return;
    CopySizes(view);
    view->setGeometry(where);
    view->raise();
  };
  place(rows_, table.FixedRows() > 0, QRect(area.x(), area.y(), area.width(), height));
  place(columns_, table.FixedCols() > 0, QRect(area.x(), area.y(), width, area.height()));
  place(corner_, table.FixedRows() > 0 && table.FixedCols() > 0,
        QRect(area.x(), area.y(), width, height));
  rows_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
  rows_->verticalScrollBar()->setValue(0);
  columns_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
  columns_->horizontalScrollBar()->setValue(0);
}

}  // namespace versat
