// The grid `SG1`: a table view whose fixed rows and columns never scroll. They are drawn by
// views laid over it (FixedLines), so whatever brings a cell into view keeps it out from
// under them.
#pragma once

#include <QTableView>

namespace versat {

class GridView : public QTableView {
  Q_OBJECT

 public:
  explicit GridView(QWidget* parent = nullptr);

  // Every move of the current cell (keys, mouse, Find, Replace) comes through here.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  // The heights of the fixed rows and the widths of the fixed columns, in pixels.
  int FixedHeight() const;
  int FixedWidth() const;

 protected:
  // A click moves the current cell without scrolling in a plain view; here it scrolls too, so
  // that a cell clicked where it peeps out from under the fixed lines comes out whole.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

}  // namespace versat
