// Keeps a grid's fixed rows and columns in place: three views of the same table lie over the
// top rows, the left columns and their corner, and the rest of the grid scrolls under them.
// Two headers lie over the grid's own headers beside the fixed rows and above the fixed
// columns, so that those lines are numbered as themselves and not as the lines scrolled
// under them; a drag on them resizes or moves the fixed line shown.
#pragma once

#include <QObject>

class QHeaderView;
class QTableView;

namespace versat {

class TableModel;

class FixedLines : public QObject {
  Q_OBJECT

 public:
  FixedLines(QTableView* grid, TableModel* model);

  // Places the views after the fixed counts, the sizes or the table changed.
  void Update();

  QTableView* rows() const { return rows_; }
  QTableView* columns() const { return columns_; }
  QTableView* corner() const { return corner_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableView* MakeView(const char* name);
  QHeaderView* MakeHeader(Qt::Orientation orientation, const char* name);
  void CopySizes(QTableView* view);
  void CopySizes(QHeaderView* header, int fixed);
  // Update on the next turn of the event loop, once however many changes ask for it.
  void UpdateLater();

  QTableView* grid_;
  TableModel* model_;
  QTableView* rows_;
  QTableView* columns_;
  QTableView* corner_;
  QHeaderView* row_numbers_;
  QHeaderView* column_numbers_;
  bool update_pending_ = false;
  // Set while the grid's sizes are copied into the headers, whose resizes then are no user's.
  bool copying_ = false;
};

}  // namespace versat
