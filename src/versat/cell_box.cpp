#include "versat/cell_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/click_on_return.h"
#include "platform/dialogs.h"
#include "versat/cell_box_text.h"
#include "versat/cell_text.h"
#include "versat/versat_window.h"

namespace versat {

TForm5::TForm5(TVersator& main, platform::Dialogs& dialogs)
    : QDialog(&main), main_(main), dialogs_(dialogs) {
  setObjectName("Form5");
  setWindowTitle(kCellBoxCaption);
  setMinimumSize(200, 200);
  resize(510, 381);
  if (const QScreen* screen = this->screen())
    move(screen->availableGeometry().center() - rect().center());

  Memo1_ = new QPlainTextEdit(this);
  Memo1_->setObjectName("Memo1");
  Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons, as in any multi-line field of a dialog: a TAB typed into a
  // cell of a text table would split it into two cells once saved.
  Memo1_->setTabChangesFocus(true);
  Memo1_->installEventFilter(this);

  auto* ok = new QPushButton("Ok", this);
  ok->setObjectName("Button2");
  ok->setAutoDefault(false);
  platform::ClickOnReturn(ok);
  connect(ok, &QPushButton::clicked, this, &TForm5::Button2Click);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Button1");
  cancel->setAutoDefault(false);
  platform::ClickOnReturn(cancel);
  connect(cancel, &QPushButton::clicked, this, &TForm5::Button1Click);
  auto* bar = new QWidget(this);
  bar->setFixedHeight(36);
  auto* bar_layout = new QHBoxLayout(bar);
  bar_layout->setContentsMargins(4, 4, 4, 4);
  bar_layout->addStretch();
  bar_layout->addWidget(ok);
  bar_layout->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Memo1_, 1);
  layout->addWidget(bar);
  FormCreate();
}

void TForm5::FormCreate() {
  Memo1_->setFont(main_.SG1()->font());
  const auto [col, row] = main_.SelectionTopLeft();
  col_ = col;
  row_ = row;
  QStringList lines;
  for (const std::string& line : CellToBoxLines(main_.doc().table.Cell(col_, row_)))
    lines << QString::fromStdString(line);
  Memo1_->setPlainText(lines.join('\n'));
  Memo1_->document()->setModified(false);
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Memo1_ && event->type() == QEvent::KeyPress) {
    const auto key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter adds an empty line at the end of the box; the line in work stays whole.
      QTextCursor end(Memo1_->document());
      end.movePosition(QTextCursor::End);
      end.insertBlock();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm5::Button2Click() {
  std::vector<std::string> lines;
  for (QTextBlock block = Memo1_->document()->begin(); block.isValid(); block = block.next())
    lines.push_back(block.text().toStdString());
  const BoxCell cell = BoxLinesToCell(std::move(lines), main_.CellsMayHoldTab());
  if (cell.refused) {
    dialogs_.MessageBox(cell.refused, kUnstorableTextCaption, platform::Buttons::OK);
    return;
  }
  // A box that gives the cell back as it was leaves the table unchanged (and not modified).
  if (cell.text != main_.doc().table.Cell(col_, row_)) main_.StoreCell(col_, row_, cell.text);
  accept();
}

void TForm5::Button1Click() {
  reject();
}

}  // namespace versat
