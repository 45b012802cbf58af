// The grid's view of the table in work: cells shown and edited through the code-page table,
// fixed rows and columns painted yellow and not editable.
#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "versat/table.h"

namespace versat {

class TableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // cell_may_hold_tab tells whether the table in work keeps a TAB, CR or LF inside a cell (a
  // text table would take them for the end of the cell or row).
  TableModel(Table& table, std::function<bool()> cell_may_hold_tab, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Refused (false) when the text holds a character the code page cannot store, or a TAB, CR
  // or LF the table cannot keep.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Rows and columns are numbered from 0, as the status bar counts them.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  bool IsFixed(int row, int col) const;
  const Table& table() const { return table_; }

  // The table was replaced: the views read it again (and forget their column widths).
  void Reload();
  // The grid commands, told to the views row by row so that sizes stay as they were.
  void MoveRow(int from, int to);
  void AddNewLine();
  void RemoveLine();
  void AddNewColumn();
  void RemoveColumn();
  // The fixed rows or columns changed: their colour and editability.
  void FixedChanged();
  // One cell changed outside the views (the cell box, Replace, "System Symbol").
  void CellChanged(int col, int row);

 signals:
  // An edit in the grid held a character the cell cannot store; the cell kept its text.
  // message says why.
  void EditRefused(int col, int row, const QString& message);
  // The table's cells, rows or columns changed (not its fixed lines, which no file keeps).
  void Edited();

 private:
  Table& table_;
  std::function<bool()> cell_may_hold_tab_;
};

}  // namespace versat
