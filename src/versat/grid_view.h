// The grid `SG1`: a table view whose fixed rows and columns never scroll. They are drawn by
// views laid over it (FixedLines), so whatever brings a cell into view keeps it out from
// under them.
#pragma once

#include <QPointer>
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

  // The fixed lines or the sizes of lines changed: a current cell that is now fixed moves to
  // the first free cell of its row and column, and the current cell comes into view clear of
  // the fixed lines.
  void KeepCurrentCellClear();

  // Ends the edit in progress in a cell as Enter does, storing the text typed so far. A text
  // the table refuses keeps its editor open for the user to mend: false then.
  bool CommitEditor();
  // While held, the open editor stays open with its text when it loses the focus (to the
  // message that says why its text was refused).
  void HoldEditor(bool hold);

 protected:
  // A click moves the current cell without scrolling in a plain view; here it scrolls too, so
  // that a cell clicked where it peeps out from under the fixed lines comes out whole.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  QWidget* OpenEditor() const;

  QPointer<QWidget> held_editor_;
};

}  // namespace versat
