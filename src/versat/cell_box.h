// The cell box `TForm5`: one grid cell's text as separate lines, split at `CellLineBreak`,
// edited and put back joined.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace platform {
class Dialogs;
}

namespace versat {

class TVersator;

inline constexpr const char* kCellBoxCaption = "Versat Box";

class TForm5 : public QDialog {
  Q_OBJECT

 public:
  // Works on the top-left cell of the main window's selection.
  TForm5(TVersator& main, platform::Dialogs& dialogs);

  QPlainTextEdit* Memo1() const { return Memo1_; }
  int col() const { return col_; }
  int row() const { return row_; }

  void Button2Click();  // "Ok"
  void Button1Click();  // "Cancel"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();

  TVersator& main_;
  platform::Dialogs& dialogs_;
  QPlainTextEdit* Memo1_ = nullptr;
  int col_ = 0;
  int row_ = 0;
};

}  // namespace versat
