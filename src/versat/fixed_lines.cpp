/*
 * Keeps a table's fixed rows and columns, and their line numbers, in place over the grid while it
 * scrolls. Three table views on the same model (row band, column band, corner) and two headers are
 * children of the grid. The grid's scroll bars drive each band along its one free axis. Section
 * resizes, model changes and resize, font or palette events each ask for one deferred Update.
 * Update sizes the bands from the grid's fixed lines, copies the sizes over, then places and
 * raises each overlay. Resizing or moving a section in an overlay header is passed back to the
 * grid's header, and copying_ stops that echo while sizes are copied in.
 */
#include "versat/fixed_lines.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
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
      corner_(MakeView("FixedCorner")),
      row_numbers_(MakeHeader(Qt::Vertical, "FixedRowNumbers")),
      column_numbers_(MakeHeader(Qt::Horizontal, "FixedColumnNumbers")) {
  // The bands scroll per pixel too, so a scroll value means the same offset in the grid and in a
  // band and can be copied as it is.
  grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The row band follows only horizontal scrolling and the column band only vertical; the corner
  // never scrolls.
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
  // Catches resize, font and palette events on the grid, its viewport and both headers.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  grid_->verticalHeader()->installEventFilter(this);
  grid_->horizontalHeader()->installEventFilter(this);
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
  // No scroll bars: a band's position comes only from the grid's values.
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setFrameShape(QFrame::NoFrame);
  // A zero minimum lets any size copied from the grid, however small, be taken exactly.
  view->horizontalHeader()->setMinimumSectionSize(0);
  view->verticalHeader()->setMinimumSectionSize(0);
  // Hidden until Update finds fixed lines to show.
  view->hide();
  return view;
}

QHeaderView* FixedLines::MakeHeader(Qt::Orientation orientation, const char* name) {
  QHeaderView* own =
      orientation == Qt::Vertical ? grid_->verticalHeader() : grid_->horizontalHeader();
  auto* header = new QHeaderView(orientation, grid_);
  header->setObjectName(name);
  header->setModel(model_);
  // The grid's selection, so that the number of the current cell's line stands out here too.
  header->setSelectionModel(grid_->selectionModel());
  header->setHighlightSections(own->highlightSections());
  header->setSectionsClickable(own->sectionsClickable());
  header->setSectionsMovable(own->sectionsMovable());
  header->setFirstSectionMovable(own->isFirstSectionMovable());
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultAlignment(own->defaultAlignment());
  header->setMinimumSectionSize(own->minimumSectionSize());
  header->hide();
  // What the user does to a fixed line's number is done to the grid's line, and comes back
  // here through the next copy of the sizes.
  connect(header, &QHeaderView::sectionResized, this, [this, own](int section, int, int size) {
    // copying_ keeps sizes written in by CopySizes from going back to the grid; the size check
    // stops the loop when the grid's resize comes back here.
    if (!copying_ && own->sectionSize(section) != size) own->resizeSection(section, size);
  });
  connect(header, &QHeaderView::sectionMoved, this, [header, own](int, int from, int to) {
    {
      // The move is undone in the overlay with its signals blocked, so this handler does not run
      // again, and is then done on the grid's header.
      const QSignalBlocker block(header);
      header->moveSection(to, from);
    }
    own->moveSection(from, to);
  });
  return header;
}

namespace {

// The sizes of one header in another: the common size in one step, then only the sections
// that differ from it, without the header working out its layout after each one (which
// costs a walk over all sections per call).
void CopySectionSizes(const QHeaderView* from, QHeaderView* to, int count) {
  // The default size goes first, so sections that already match it need no call of their own.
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
  // Every column and row is sized, because each band scrolls along one axis over the whole table.
  CopySectionSizes(grid_->horizontalHeader(), view->horizontalHeader(), model_->columnCount());
  CopySectionSizes(grid_->verticalHeader(), view->verticalHeader(), model_->rowCount());
}

void FixedLines::CopySizes(QHeaderView* header, int fixed) {
  const QHeaderView* own =
      header->orientation() == Qt::Vertical ? grid_->verticalHeader() : grid_->horizontalHeader();
  // Set for the whole copy, so each sectionResized it causes is ignored by the handler in
  // MakeHeader.
  copying_ = true;
  header->setFont(own->font());
  header->setPalette(own->palette());
  // It never scrolls, so only the fixed lines ever show in it.
  CopySectionSizes(own, header, fixed);
  copying_ = false;
}

void FixedLines::UpdateLater() {
  // Any number of calls before the timer fires lead to one Update.
  if (update_pending_) return;
  update_pending_ = true;
  // A zero delay runs on the next pass of the event loop, after a batch of signals has been
  // handled.
  QTimer::singleShot(0, this, [this] {
    update_pending_ = false;
    Update();
  });
}

bool FixedLines::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
      event->type() == QEvent::PaletteChange)
    UpdateLater();
  // Events are only watched, never consumed.
  return QObject::eventFilter(watched, event);
}

void FixedLines::Update() {
  const Table& table = model_->table();
  // The overlays are children of the grid, so the viewport's geometry gives their places in the
  // same coordinates.
  const QRect area = grid_->viewport()->geometry();
  int height = 0;
  // The fixed lines are the first ones: rows of 30 and 25 give a band 55 high, capped below at the
  // viewport's height.
  for (int r = 0; r < table.FixedRows(); ++r) height += grid_->rowHeight(r);
  int width = 0;
  for (int c = 0; c < table.FixedCols(); ++c) width += grid_->columnWidth(c);
  height = std::min(height, area.height());
  width = std::min(width, area.width());

  auto place = [&](QTableView* view, bool shown, const QRect& where) {
    // An empty rect, for example fixed lines all of size 0, hides the view as well.
    view->setVisible(shown && !where.isEmpty());
    if (!view->isVisible()) return;
    CopySizes(view);
    view->setGeometry(where);
    // Raised so that it stays above the viewport, which would otherwise cover it.
    view->raise();
  };
  place(rows_, table.FixedRows() > 0, QRect(area.x(), area.y(), area.width(), height));
  place(columns_, table.FixedCols() > 0, QRect(area.x(), area.y(), width, area.height()));
  place(corner_, table.FixedRows() > 0 && table.FixedCols() > 0,
        QRect(area.x(), area.y(), width, height));

  // The numbers lie over the grid's headers, in the same bands as the fixed lines.
  auto number = [&](QHeaderView* header, const QHeaderView* own, int fixed, const QRect& where) {
    // The numbers hide with the grid's own header.
    header->setVisible(fixed > 0 && !own->isHidden() && !where.isEmpty());
    if (header->isHidden()) return;
    CopySizes(header, fixed);
    header->setGeometry(where);
    header->raise();
  };
  const QHeaderView* own_rows = grid_->verticalHeader();
  const QHeaderView* own_cols = grid_->horizontalHeader();
  // The row numbers take the grid header's x and width but the viewport's y, so they line up with
  // the row band.
  number(row_numbers_, own_rows, table.FixedRows(),
         QRect(own_rows->x(), area.y(), own_rows->width(), height));
  number(column_numbers_, own_cols, table.FixedCols(),
         QRect(area.x(), own_cols->y(), width, own_cols->height()));
  rows_->horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
  rows_->verticalScrollBar()->setValue(0);
  columns_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
  columns_->horizontalScrollBar()->setValue(0);
}

}  // namespace versat
