// The main window's cell addressing and its find commands: Find, Find Next and the replace
// dialog's entry.
#include <QInputDialog>
#include <QTableView>

#include "platform/dialogs.h"
#include "versat/cell_text.h"
#include "versat/replace_dialog.h"
#include "versat/table_model.h"
#include "versat/versat_window.h"

namespace versat {

// Returns (column, row), or (0, 0) when the view has no valid current index.
std::pair<int, int> TVersator::CurrentCell() const {
  const QModelIndex current = SG1_->currentIndex();
  if (!current.isValid()) return {0, 0};
  return {current.column(), current.row()};
}

// Takes the smallest column and the smallest row separately, so for an L-shaped selection the pair
// can name a cell that isn't selected; with nothing selected it gives the current cell.
std::pair<int, int> TVersator::SelectionTopLeft() const {
  const QModelIndexList selected = SG1_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return CurrentCell();
  int col = selected.front().column();
  int row = selected.front().row();
  for (const QModelIndex& index : selected) {
    col = std::min(col, index.column());
    row = std::min(row, index.row());
  }
  return {col, row};
}

// An index outside the model is ignored, so callers may pass a column or row one past the end.
void TVersator::MoveToCell(int col, int row) {
  const QModelIndex index = model_->index(row, col);
  if (!index.isValid()) return;
  SG1_->setCurrentIndex(index);
  SG1_->scrollTo(index);
}

// The table is written first and the model told afterwards; SetCell ignores cells outside the
// table.
void TVersator::StoreCell(int col, int row, std::string text) {
  doc_.table.SetCell(col, row, std::move(text));
  CellChanged(col, row);
}

void TVersator::CellChanged(int col, int row) {
  model_->CellChanged(col, row);
}

// The Finder's Text is always LastFindText_, whatever `text` is; on a hit the grid's current cell
// moves there.
Finder TVersator::Search(int col, int row, const std::string& text, std::int32_t mode) {
  const Finder hit = versat::Search(doc_.table, col, row, text, mode, LastFindText_);
  if (hit.found) MoveToCell(hit.Col(), hit.Row);
  return hit;
}

void TVersator::Find1Click() {
  std::optional<std::string> entered;
  // ShowForm runs the lambda; `entered` stays empty when the prompt is cancelled or the typed text
  // can't become cell text, and LastFindText_ then keeps its value.
  const int answer =
      dialogs_.ShowForm("Enter Text For Search", "Text Search Programm", [this, &entered] {
        QInputDialog prompt(this);
        prompt.setWindowTitle("Text Search Programm");
        prompt.setLabelText("Enter Text For Search");
        prompt.setTextValue(QString::fromStdString(CellToDisplay(LastFindText_)));
        if (prompt.exec() != QDialog::Accepted) return static_cast<int>(platform::idCancel);
        entered = DisplayToCell(prompt.textValue().toStdString());
        if (!entered)
          dialogs_.MessageBox("The text holds a character that a table cell can't store.",
                              "Message", platform::Buttons::OK);
        return static_cast<int>(platform::idOk);
      });
  if (answer == platform::idOk && entered) LastFindText_ = *entered;
  // A cancelled prompt searches again for the text it showed.
  Search(0, 0, LastFindText_, kAnyCase);
  // Focus returns to the grid whether or not the search hit.
  SG1_->setFocus();
}

void TVersator::FindNext1Click() {
  // With no earlier text, Find Next acts as Find and prompts.
  if (LastFindText_.empty()) {
    Find1Click();
    return;
  }
  const auto [col, row] = CurrentCell();
  // Starting one column right of the current cell keeps the cell under the cursor from being found
  // again; past the last column the scan goes on at the next row's column 0. The search begins at
  // byte 1 of each cell and ignores case.
  if (Search(col + 1, row, LastFindText_, kAnyCase).found) {
    SG1_->setFocus();
  } else {
    dialogs_.MessageBox("Sorry, but text not found", "Message", platform::Buttons::OK);
  }
}

void TVersator::Replace1Click() {
  // Modeless and centred on the main window.
  Replace_->move(geometry().center() - Replace_->rect().center());
  // raise and activateWindow bring an already shown dialog to the front and give it focus.
  Replace_->show();
  Replace_->raise();
  Replace_->activateWindow();
}

}  // namespace versat
