#include "versat/versat_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColor>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "grid_editing.h"
#include "platform/qt_dialogs.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "support/lod_fixture.h"
#include "support/modal_stacking.h"
#include "support/window_manager.h"
#include "table_bytes.h"
#include "vaultic/shared/about_box.h"
#include "versat/cell_box_text.h"
#include "versat/cell_line_break.h"
#include "versat/fixed_lines.h"
#include "versat/grid_view.h"
#include "versat/table_model.h"

// Font look-ups keep caches for the whole process; the leak checker is told so here, where the
// test program cannot lose it on the way through the test runner's environment.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

using versat::TVersator;
using versat_test::Bytes;
using versat_test::Hmm4;
using versat_test::Text;

class VersatWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<TVersator> Start(std::vector<std::string> args = {}) {
    auto w = std::make_unique<TVersator>(dialogs, registry, std::move(args));
    w->show();
    QApplication::processEvents();
    return w;
  }

  void PresetSettings(const versat::Settings& s) {
    ASSERT_EQ(versat::WriteSettings(registry, s), "");
  }

  std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto p = dir / name;
    fixtures::WriteFile(p, bytes);
    return p;
  }

  // The values "Open1" to "Open6" as the registry holds them.
  std::vector<std::string> RecentValues() {
    std::vector<std::string> out;
    auto key = registry.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
    if (!key) return out;
    for (int k = 1; k <= 6; ++k)
      out.push_back(key->ReadString("Open" + std::to_string(k)).value_or(""));
    return out;
  }

  // The paths of PM2's items, in menu order.
  static std::vector<std::string> RecentItems(TVersator& w) {
    std::vector<std::string> out;
    for (QAction* a : w.PM2()->actions()) out.push_back(a->data().toString().toStdString());
    return out;
  }

  // A big table of cells named by their place ("r5c3"), with 3 fixed rows and 2 fixed
  // columns, scrolled by keys to row 40, column 7: rows and columns lie under the fixed lines.
  std::unique_ptr<TVersator> StartScrolledUnderFixedLines() {
    auto w = Start({Write("t.txt", Bytes(PlaceNamedCells(80, 30))).string()});
    w->AddFixedLineClick();
    w->AddFixedLineClick();
    w->AddFixedColumnClick();
    w->AddFixedColumnClick();
    QApplication::processEvents();
    QWidget* grid = w->SG1();
    w->MoveToCell(2, 3);
    for (int i = 0; i < 57; ++i) QTest::keyClick(grid, Qt::Key_Down);
    for (int i = 0; i < 20; ++i) QTest::keyClick(grid, Qt::Key_Up);
    for (int i = 0; i < 25; ++i) QTest::keyClick(grid, Qt::Key_Right);
    for (int i = 0; i < 20; ++i) QTest::keyClick(grid, Qt::Key_Left);
    QApplication::processEvents();
    return w;
  }

  // A text table whose cells hold their place, "r<row>c<column>".
  static std::string PlaceNamedCells(int rows, int cols) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c)
        text += (c ? "\t" : "") + ("r" + std::to_string(r) + "c" + std::to_string(c));
      text += "\r\n";
    }
    return text;
  }

  static QString Shown(TVersator& w, int row, int col) {
    return w.model()->data(w.model()->index(row, col), Qt::DisplayRole).toString();
  }

  fixtures::TempDir dir;
  platform::ScriptedDialogs dialogs;
  platform::Registry registry{dir.path() / "registry"};
};

TEST_F(VersatWindowTest, FirstStartWritesTheDefaultSettings) {
  auto w = Start();
  EXPECT_EQ(w->windowTitle(), "HMM III,IV Text Editor Version 3.0 Lumora");
  EXPECT_EQ(w->StatusText(2), "Mode: None");
  EXPECT_EQ(w->StatusText(3), "Name: None");
  auto key = registry.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->ReadInteger("FontSize"), 10);
  EXPECT_EQ(key->ReadString("FontName"), "Default");
  EXPECT_EQ(w->CurrentSettings().WidthColDefault, 100);
  EXPECT_EQ(w->SG1()->horizontalHeader()->sectionSize(3), 100);
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(VersatWindowTest, TheDefaultFaceIsTheSystemsFixedWidthFace) {
  PresetSettings(versat::Settings{});  // face "Default", 10 points
  auto w = Start();
  const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  EXPECT_EQ(w->SG1()->font().family(), fixed);
  EXPECT_EQ(w->SG1()->font().pointSize(), 10);
  EXPECT_EQ(w->GridFontFor("Default", 12).family(), fixed);
  EXPECT_EQ(w->GridFontFor("Courier", 12).family(), "Courier");
}

TEST_F(VersatWindowTest, OpensTheTableOnItsCommandLine) {
  const auto path = Write("My Tables one.txt", Bytes("Name\tx\r\na\tb\r\n"));
  const std::string folder = dir.path().string();
  auto w = Start({folder + "/My", "Tables", "one.txt"});
  EXPECT_EQ(w->doc().FileName, path);
  EXPECT_EQ(w->StatusText(2), "Mode: HMMIII");
  EXPECT_EQ(w->StatusText(3), QString::fromStdString("Name: " + path.string()));
  EXPECT_EQ(w->model()->rowCount(), 2);
  EXPECT_EQ(w->model()->columnCount(), 2);
  EXPECT_EQ(Shown(*w, 1, 1), "b");

  auto none = Start({folder + "/none.txt"});
  EXPECT_EQ(none->doc().LoadedMode, versat::kLoadedNone);
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(VersatWindowTest, DetectsFixedLinesAndPaintsThemYellow) {
  versat::Settings s;
  s.FixedRowAutoDetect = true;
  s.FixedColAutoDetect = true;
  PresetSettings(s);
  const auto path = Write("t.txt", Bytes("Name\tb\r\nadventure object\tc\r\nx\ty\r\n"));
  auto w = Start({path.string()});
  EXPECT_EQ(w->doc().table.FixedRows(), 2);
  EXPECT_EQ(w->doc().table.FixedCols(), 1);
  auto* m = w->model();
  EXPECT_FALSE(m->flags(m->index(1, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(2, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m->flags(m->index(2, 1)) & Qt::ItemIsEditable);
  EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QBrush>().color(),
            QColor(Qt::yellow));
  EXPECT_FALSE(m->data(m->index(2, 1), Qt::BackgroundRole).isValid());

  // The fixed lines lie over the grid and stay put while the rest scrolls under them.
  for (int i = 0; i < 6; ++i) w->AddNewColumnClick();  // wider than the window
  w->resize(400, 300);
  QApplication::processEvents();
  auto* lines = w->fixed_lines();
  lines->Update();
  ASSERT_TRUE(lines->rows()->isVisible());
  ASSERT_TRUE(lines->columns()->isVisible());
  ASSERT_TRUE(lines->corner()->isVisible());
  EXPECT_EQ(lines->rows()->height(), w->SG1()->rowHeight(0) + w->SG1()->rowHeight(1));
  EXPECT_EQ(lines->columns()->width(), w->SG1()->columnWidth(0));
  EXPECT_EQ(lines->rows()->geometry().topLeft(), w->SG1()->viewport()->geometry().topLeft());
  w->SG1()->horizontalScrollBar()->setValue(30);
  EXPECT_EQ(lines->rows()->horizontalScrollBar()->value(), 30);
  EXPECT_EQ(lines->corner()->horizontalScrollBar()->value(), 0);

  // 3 rows with 2 fixed: no more fixed rows.
  w->AddFixedLineClick();
  EXPECT_EQ(w->doc().table.FixedRows(), 2);
  w->RemoveFixedLineClick();
  EXPECT_EQ(w->doc().table.FixedRows(), 1);
  w->RemoveFixedLineClick();
  w->RemoveFixedColumnClick();
  EXPECT_FALSE(lines->rows()->isVisible());
  EXPECT_FALSE(lines->columns()->isVisible());
  EXPECT_FALSE(lines->corner()->isVisible());
}

TEST_F(VersatWindowTest, TheCurrentCellNeverHidesUnderTheFixedLines) {
  auto w = Start({Write("t.txt", Bytes(PlaceNamedCells(80, 30))).string()});
  w->AddFixedLineClick();
  w->AddFixedLineClick();
  w->AddFixedColumnClick();
  w->AddFixedColumnClick();
  ASSERT_EQ(w->doc().table.FixedRows(), 3);
  ASSERT_EQ(w->doc().table.FixedCols(), 2);
  QApplication::processEvents();
  auto* grid = qobject_cast<versat::GridView*>(w->SG1());
  ASSERT_NE(grid, nullptr);
  const int fixed_height = 3 * grid->rowHeight(0);
  const int fixed_width = 2 * grid->columnWidth(0);
  ASSERT_EQ(grid->FixedHeight(), fixed_height);
  ASSERT_EQ(grid->FixedWidth(), fixed_width);
  // Whether the current cell lies whole in the part of the grid the fixed lines leave free.
  auto in_view = [&] {
    const QRect free(fixed_width, fixed_height, grid->viewport()->width() - fixed_width,
                     grid->viewport()->height() - fixed_height);
    return free.contains(grid->visualRect(grid->currentIndex()));
  };

  // Keys.
  w->MoveToCell(2, 3);
  for (int i = 0; i < 57; ++i) QTest::keyClick(grid, Qt::Key_Down);
  for (int i = 0; i < 20; ++i) QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(w->CurrentCell(), std::make_pair(2, 40));
  EXPECT_TRUE(in_view());
  for (int i = 0; i < 25; ++i) QTest::keyClick(grid, Qt::Key_Right);
  for (int i = 0; i < 20; ++i) QTest::keyClick(grid, Qt::Key_Left);
  EXPECT_EQ(w->CurrentCell(), std::make_pair(7, 40));
  EXPECT_TRUE(in_view());

  // Find Next, to a cell above and left of the view.
  w->SetLastFindText("r5c3");
  w->MoveToCell(2, 5);
  for (int i = 0; i < 40; ++i) QTest::keyClick(grid, Qt::Key_Down);
  for (int i = 0; i < 20; ++i) QTest::keyClick(grid, Qt::Key_Right);
  w->MoveToCell(2, 5);
  ASSERT_TRUE(in_view());
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  w->FindNext1Click();
  EXPECT_EQ(w->CurrentCell(), std::make_pair(3, 5));
  EXPECT_TRUE(in_view());

  // The mouse, on the part of a cell that shows below the fixed rows.
  grid->verticalScrollBar()->setValue(grid->rowViewportPosition(20) +
                                      grid->verticalScrollBar()->value() - fixed_height + 5);
  const QRect cell = grid->visualRect(grid->model()->index(20, 4));
  ASSERT_LT(cell.top(), fixed_height);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    QPoint(cell.center().x(), fixed_height + 2));
  EXPECT_EQ(w->CurrentCell(), std::make_pair(4, 20));
  EXPECT_TRUE(in_view());
}

TEST_F(VersatWindowTest, MoreFixedLinesLeaveTheCurrentCellFreeAndInView) {
  auto w = Start({Write("t.txt", Bytes(PlaceNamedCells(100, 30))).string()});
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));  // where the keyboard's keys go
  auto* grid = qobject_cast<versat::GridView*>(w->SG1());
  ASSERT_NE(grid, nullptr);
  auto click = [&](const char* hint) {
    for (auto* button : w->findChildren<QToolButton*>())
      if (button->defaultAction() && button->defaultAction()->toolTip() == hint)
        return QTest::mouseClick(button, Qt::LeftButton);
    FAIL() << hint;
  };
  auto keys = [&](Qt::Key key, int times) {
    for (int i = 0; i < times; ++i) QTest::keyClick(grid, key);
  };
  // Typed as a user does, ended with Enter: the first key opens the cell's editor.
  auto type = [](const std::string& text) {
    for (char c : text) QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the editor ends its edit on the next turn
  };
  // Whether the current cell lies whole in the part of the grid the fixed lines leave free.
  auto in_view = [&] {
    const int height = grid->FixedHeight(), width = grid->FixedWidth();
    const QRect free(width, height, grid->viewport()->width() - width,
                     grid->viewport()->height() - height);
    return free.contains(grid->visualRect(grid->currentIndex()));
  };
  click("Add FixedLine");
  click("Add FixedLine");
  click("Add FixedColumn");
  click("Add FixedColumn");
  ASSERT_EQ(w->doc().table.FixedRows(), 3);
  ASSERT_EQ(w->doc().table.FixedCols(), 2);
  QApplication::processEvents();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(w->model()->index(4, 3)).center());
  // Row 41 and column 8 end up just below and right of the fixed lines.
  keys(Qt::Key_Down, 57);
  keys(Qt::Key_Up, 20);
  keys(Qt::Key_Right, 25);
  keys(Qt::Key_Left, 20);
  ASSERT_EQ(w->CurrentCell(), std::make_pair(8, 41));
  ASSERT_TRUE(in_view());

  // One more fixed line or column would cover the current cell: the grid scrolls it out.
  click("Add FixedLine");
  EXPECT_EQ(w->CurrentCell(), std::make_pair(8, 41));
  EXPECT_TRUE(in_view());
  click("Add FixedColumn");
  EXPECT_EQ(w->CurrentCell(), std::make_pair(8, 41));
  EXPECT_TRUE(in_view());
  EXPECT_EQ(w->StatusText(0), "Line Number : 41");
  type("ZZZ");
  EXPECT_EQ(w->doc().table.Cell(8, 41), "ZZZ");
  EXPECT_EQ(Shown(*w, 41, 8), "ZZZ");

  // A current cell that the fixed lines take in moves to the first free cell after them.
  keys(Qt::Key_Up, 41 - 4);
  keys(Qt::Key_Left, 8 - 3);
  ASSERT_EQ(w->CurrentCell(), std::make_pair(3, 4));
  click("Add FixedLine");
  EXPECT_EQ(w->CurrentCell(), std::make_pair(3, 5));
  EXPECT_EQ(w->StatusText(0), "Line Number : 5");
  EXPECT_TRUE(in_view());
  click("Add FixedColumn");
  EXPECT_EQ(w->CurrentCell(), std::make_pair(4, 5));
  EXPECT_EQ(w->StatusText(1), "Column Number : 4");
  EXPECT_TRUE(in_view());
  type("QQ");
  EXPECT_EQ(w->doc().table.Cell(4, 5), "QQ");
}

// The header on top at a point of the grid (in the grid's coordinates), whichever widget
// that is, as the user meets it.
QHeaderView* HeaderAt(QWidget* grid, QPoint p) {
  for (QWidget* w = grid->childAt(p); w; w = w->parentWidget())
    if (auto* header = qobject_cast<QHeaderView*>(w)) return header;
  return nullptr;
}

// The number the user reads at that point: the section the header on top paints there.
std::string HeaderTextAt(QWidget* grid, QPoint p) {
  QHeaderView* header = HeaderAt(grid, p);
  if (!header) return "no header";
  const QPoint local = header->viewport()->mapFrom(grid, p);
  const int section =
      header->logicalIndexAt(header->orientation() == Qt::Vertical ? local.y() : local.x());
  return header->model()->headerData(section, header->orientation()).toString().toStdString();
}

// Where the user sees row r and column c: the middle of their band in the grid's viewport,
// given by the fixed lines' sizes for a fixed line and by the scrolled grid for the others.
int RowMiddle(QTableView* grid, int fixed_rows, int r) {
  int top = grid->rowViewportPosition(r);
  if (r < fixed_rows) {
    top = 0;
    for (int i = 0; i < r; ++i) top += grid->rowHeight(i);
  }
  return grid->viewport()->geometry().top() + top + grid->rowHeight(r) / 2;
}

int ColumnMiddle(QTableView* grid, int fixed_cols, int c) {
  int left = grid->columnViewportPosition(c);
  if (c < fixed_cols) {
    left = 0;
    for (int i = 0; i < c; ++i) left += grid->columnWidth(i);
  }
  return grid->viewport()->geometry().left() + left + grid->columnWidth(c) / 2;
}

TEST_F(VersatWindowTest, TheHeadersNumberTheFixedLinesThemselvesWhereverTheGridScrolled) {
  auto w = StartScrolledUnderFixedLines();
  QTableView* grid = w->SG1();
  ASSERT_EQ(w->CurrentCell(), std::make_pair(7, 40));
  // The grid did scroll: the rows and columns just below and right of the fixed lines are
  // hidden under them.
  ASSERT_LT(grid->rowViewportPosition(5), 0);
  ASSERT_LT(grid->columnViewportPosition(4), 0);

  const int beside_rows = grid->verticalHeader()->geometry().center().x();
  const int above_columns = grid->horizontalHeader()->geometry().center().y();
  for (int r = 0; r < 3; ++r)
    EXPECT_EQ(HeaderTextAt(grid, QPoint(beside_rows, RowMiddle(grid, 3, r))), std::to_string(r))
        << "fixed row " << r;
  for (int c = 0; c < 2; ++c)
    EXPECT_EQ(HeaderTextAt(grid, QPoint(ColumnMiddle(grid, 2, c), above_columns)),
              std::to_string(c))
        << "fixed column " << c;
  // The scrolled lines keep their own numbers, the current cell's row and column among them.
  for (int r : {40, 41})
    EXPECT_EQ(HeaderTextAt(grid, QPoint(beside_rows, RowMiddle(grid, 3, r))), std::to_string(r));
  for (int c : {7, 8})
    EXPECT_EQ(HeaderTextAt(grid, QPoint(ColumnMiddle(grid, 2, c), above_columns)),
              std::to_string(c));
}

TEST_F(VersatWindowTest, DraggingAFixedLinesHeaderActsOnThatLine) {
  auto w = StartScrolledUnderFixedLines();
  QTableView* grid = w->SG1();
  const int beside_rows = grid->verticalHeader()->geometry().center().x();
  const int above_columns = grid->horizontalHeader()->geometry().center().y();
  const int row_height = grid->rowHeight(0);
  const int col_width = grid->columnWidth(0);
  // Mouse events as the header on top at each point receives them.
  auto drag = [&](QPoint from, QPoint to) {
    QHeaderView* header = HeaderAt(grid, from);
    ASSERT_NE(header, nullptr);
    QWidget* target = header->viewport();
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      const QPoint local = target->mapFrom(grid, at);
      QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, {});
      QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
      send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    QApplication::processEvents();
  };

  // The lower edge of fixed row 1, 10 pixels down: row 1 grows, no other row does.
  const int row1_bottom = grid->viewport()->geometry().top() + 2 * row_height - 1;
  drag(QPoint(beside_rows, row1_bottom), QPoint(beside_rows, row1_bottom + 10));
  EXPECT_EQ(grid->rowHeight(1), row_height + 10);
  for (int r : {0, 2, 38, 39, 40}) EXPECT_EQ(grid->rowHeight(r), row_height) << "row " << r;

  // The right edge of fixed column 0, 15 pixels left: column 0 narrows.
  const int col0_right = grid->viewport()->geometry().left() + col_width - 1;
  drag(QPoint(col0_right, above_columns), QPoint(col0_right - 15, above_columns));
  EXPECT_EQ(grid->columnWidth(0), col_width - 15);
  for (int c = 1; c < 10; ++c) EXPECT_EQ(grid->columnWidth(c), col_width) << "column " << c;

  // Fixed row 0 dragged past the middle of fixed row 2 moves that row there.
  drag(QPoint(beside_rows, RowMiddle(grid, 3, 0)),
       QPoint(beside_rows, RowMiddle(grid, 3, 2) + row_height / 4));
  EXPECT_EQ(Shown(*w, 0, 0), "r1c0");
  EXPECT_EQ(Shown(*w, 2, 0), "r0c0");
  EXPECT_EQ(Shown(*w, 38, 0), "r38c0");
}

TEST_F(VersatWindowTest, SizingReachesEveryRowAndColumnAndTheFixedLines) {
  versat::Settings s;
  s.ColAutoResize = true;
  s.RowAutoResize = true;
  s.FixedRowAutoDetect = true;
  PresetSettings(s);
  const auto path = Write("t.txt", Bytes("Name\t\tz\r\nabc\t\t\r\nx\t\t\r\nlast\t\t\r\n"));
  auto w = Start({path.string()});
  QApplication::processEvents();
  auto* grid = w->SG1();
  auto* fixed = w->fixed_lines()->rows();
  ASSERT_TRUE(fixed->isVisible());
  const int widths[] = {36, 0, 9};  // 9 pixels per byte at 10 points
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(grid->columnWidth(c), widths[c]) << c;
    EXPECT_EQ(fixed->columnWidth(c), widths[c]) << c;
  }
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(grid->rowHeight(r), 17) << r;
    EXPECT_EQ(fixed->rowHeight(r), 17) << r;
  }
  // The "Cell's Size" field gives every column its width again.
  w->SpinEdit1()->setValue(50);
  QApplication::processEvents();
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(grid->columnWidth(c), 50) << c;
    EXPECT_EQ(fixed->columnWidth(c), 50) << c;
  }
}

TEST_F(VersatWindowTest, RowMovesKeepTheCellCountsWithTheirRows) {
  const std::vector<std::vector<std::string>> rows = {{"r0"}, {"r1", "a"}, {"r2", "a", "b"},
                                                      {"r3"}, {"r4", "a"}, {"r5", "a", "b", "c"}};
  const auto path = Write("four.txt", Hmm4(rows));
  auto w = Start({path.string()});
  ASSERT_EQ(w->doc().LoadedMode, versat::kLoadedHmm4);

  auto* header = w->SG1()->verticalHeader();
  header->moveSection(2, 5);  // what dragging row 2 to row 5 does
  for (int i = 0; i < header->count(); ++i) EXPECT_EQ(header->visualIndex(i), i);
  EXPECT_EQ(Shown(*w, 5, 0), "r2");
  EXPECT_EQ(Shown(*w, 2, 0), "r3");
  EXPECT_EQ(w->doc().table.RowCellCount(5), 3);
  EXPECT_EQ(w->doc().table.RowCellCount(2), 1);

  w->SaveClick();
  EXPECT_TRUE(dialogs.shown().empty());
  EXPECT_EQ(fixtures::ReadFile(path), Hmm4({rows[0], rows[1], rows[3], rows[4], rows[5], rows[2]}));
}

TEST_F(VersatWindowTest, EditsKeepTheTableBytes) {
  const auto path = Write("t.txt", Bytes("a\tb\r\n"));
  auto w = Start({path.string()});
  auto* m = w->model();
  // Привет, a line break mark, and a byte of the code page's upper half.
  ASSERT_TRUE(m->setData(m->index(0, 0), QString::fromUtf8("Привет\u241D№"), Qt::EditRole));
  EXPECT_FALSE(m->setData(m->index(0, 1), QString::fromUtf8("中"), Qt::EditRole));
  w->SG1()->setCurrentIndex(m->index(0, 1));
  EXPECT_EQ(w->StatusText(0), "Line Number : 0");
  EXPECT_EQ(w->StatusText(1), "Column Number : 1");
  w->SystemSymbolClick();
  w->SaveClick();
  EXPECT_EQ(Text(fixtures::ReadFile(path)), "\xCF\xF0\xE8\xE2\xE5\xF2\n\xB9\tb\n\r\n");
}

TEST_F(VersatWindowTest, AnEditTheCodePageCannotStoreIsReported) {
  const auto path = Write("t.txt", Bytes("a\tb\r\n"));
  auto w = Start({path.string()});
  struct Case {
    const char* typed;
    std::string stored;
    bool reported;
  };
  const Case cases[] = {{"\xE4\xB8\xAD", "b", true}, {"\xD0\x96", "\xC6", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.Clear();
    auto* view = w->SG1();
    view->setCurrentIndex(w->model()->index(0, 1));
    // Typing on the grid opens the cell's editor with the typed text; Enter commits it.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(c.typed));
    QApplication::sendEvent(view, &typed);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), QString::fromUtf8(c.typed));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // The message waits until the editor has closed: a few turns of the event loop.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(w->doc().table.Cell(1, 0), c.stored);
    if (c.reported) {
      ASSERT_EQ(dialogs.shown().size(), 1u);
      EXPECT_NE(dialogs.shown()[0].text.find("code page"), std::string::npos);
    } else {
      EXPECT_TRUE(dialogs.shown().empty());
    }
    w->StoreCell(1, 0, "b");
  }
}

TEST_F(VersatWindowTest, APastedTabIsRefusedInATextTableAndKeptInABinaryOne) {
  struct Case {
    std::vector<std::uint8_t> file;
    std::string stored;
    bool reported;
  };
  const Case cases[] = {{Bytes("a\tb\r\n"), "b", true}, {Hmm4({{"a", "b"}}), "x\ty", false}};
  for (const auto& c : cases) {
    auto w = Start({Write("t.txt", c.file).string()});
    dialogs.Clear();
    versat_test::PasteTabIntoGridCell(*w, 1, 0);
    if (HasFatalFailure()) return;
    EXPECT_EQ(w->doc().table.Cell(1, 0), c.stored);
    EXPECT_EQ(dialogs.texts(), c.reported ? std::vector<std::string>{versat::kTabRefusedMessage}
                                          : std::vector<std::string>{});
  }
}

TEST_F(VersatWindowTest, EditsMarkTheTableModifiedUntilItIsSavedOrLoaded) {
  const auto path = Write("t.txt", Bytes("a\tb\r\nc\td\r\n"));
  auto w = Start({path.string()});
  auto* m = w->model();
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"cell", [&] { m->setData(m->index(0, 0), "x", Qt::EditRole); }},
      {"cell box or replace", [&] { w->StoreCell(1, 1, "y"); }},
      {"system symbol", [&] { w->SystemSymbolClick(); }},
      {"add line", [&] { w->AddNewLineClick(); }},
      {"remove line", [&] { w->RemoveLineClick(); }},
      {"add column", [&] { w->AddNewColumnClick(); }},
      {"remove column", [&] { w->RemoveColumnClick(); }},
      {"row move", [&] { w->SG1()->verticalHeader()->moveSection(0, 1); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(w->doc().Modified);
    edit();
    EXPECT_TRUE(w->doc().Modified);
    w->SaveClick();
    EXPECT_FALSE(w->doc().Modified);
  }
  // The fixed lines are no part of the file.
  w->AddFixedLineClick();
  EXPECT_FALSE(w->doc().Modified);
  w->StoreCell(0, 0, "z");
  dialogs.QueueAnswer(platform::idNo);  // drop the edit
  dialogs.QueuePath(path);
  w->OpenClick();
  EXPECT_FALSE(w->doc().Modified);
}

TEST_F(VersatWindowTest, UnsavedEditsAreNotDroppedWithoutAQuestion) {
  enum class Command { kExit, kCloseWindow, kOpen, kRecent };
  struct Case {
    Command command;
    int answer;
    bool goes_on;  // the command does what it was asked
    bool saved;
  };
  const Case cases[] = {
      {Command::kExit, platform::idYes, true, true},
      {Command::kExit, platform::idNo, true, false},
      {Command::kExit, platform::idCancel, false, false},
      {Command::kCloseWindow, platform::idYes, true, true},
      {Command::kCloseWindow, platform::idNo, true, false},
      {Command::kCloseWindow, platform::idCancel, false, false},
      {Command::kOpen, platform::idYes, true, true},
      {Command::kOpen, platform::idNo, true, false},
      {Command::kOpen, platform::idCancel, false, false},
      {Command::kRecent, platform::idYes, true, true},
      {Command::kRecent, platform::idNo, true, false},
      {Command::kRecent, platform::idCancel, false, false},
  };
  const auto other = Write("other.txt", Bytes("o\r\n"));
  auto first = Start();  // writes the settings key, which holds the recent list
  first.reset();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.command) << " answer " << c.answer);
    const auto path = Write("t.txt", Bytes("a\r\n"));
    auto w = Start({path.string()});
    auto key = registry.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
    ASSERT_TRUE(key && key->WriteString("Open1", other.string()));
    emit w->PM2()->aboutToShow();
    auto* m = w->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), "x", Qt::EditRole));
    dialogs.Clear();

    dialogs.QueueAnswer(c.answer);
    switch (c.command) {
      case Command::kExit:
        w->findChild<QAction*>("Exit1")->trigger();
        break;
      case Command::kCloseWindow: {
        QCloseEvent close;
        QApplication::sendEvent(w.get(), &close);
        EXPECT_EQ(close.isAccepted(), c.goes_on);
        break;
      }
      case Command::kOpen:
        if (c.goes_on) dialogs.QueuePath(other);
        w->OpenClick();
        break;
      case Command::kRecent:
        w->PM2()->actions()[0]->trigger();
        break;
    }
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown()[0].kind, "box");
    EXPECT_EQ(dialogs.shown()[0].text, "The table has changes that are not saved. Save them?");
    EXPECT_EQ(dialogs.shown()[0].icon, platform::Icon::Question);
    EXPECT_EQ(dialogs.unanswered(), 0u);
    EXPECT_EQ(Text(fixtures::ReadFile(path)), c.saved ? "x\r\n" : "a\r\n");
    if (c.command == Command::kExit) EXPECT_EQ(w->isVisible(), !c.goes_on);
    if (c.command == Command::kOpen || c.command == Command::kRecent) {
      EXPECT_EQ(w->doc().FileName, c.goes_on ? other : path);
      EXPECT_EQ(Shown(*w, 0, 0), c.goes_on ? "o" : "x");
    }
  }
}

TEST_F(VersatWindowTest, AnUnsavedNewTableIsSavedUnderAChosenName) {
  auto w = Start();
  auto* m = w->model();
  ASSERT_TRUE(m->setData(m->index(1, 0), "typed", Qt::EditRole));
  // Save chosen, then the name dialog cancelled: the window stays with its table.
  dialogs.QueueAnswer(platform::idYes);
  dialogs.QueuePath(std::nullopt);
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->doc().Modified);
  dialogs.QueueAnswer(platform::idYes);
  dialogs.QueuePath(dir / "new");
  EXPECT_TRUE(w->close());
  EXPECT_EQ(fixtures::ReadFile(dir / "new.txt").size(), 100u * (99 + 2) + 5);
  // Nothing left to ask about.
  dialogs.Clear();
  w->show();
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(VersatWindowTest, SaveAsCloseAndFailures) {
  auto w = Start();
  w->SaveClick();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "Can`t save file becouse it was`nt opend");
  EXPECT_EQ(dialogs.shown()[0].caption, "Sorry");
  dialogs.Clear();

  auto* m = w->model();
  ASSERT_TRUE(m->setData(m->index(1, 0), "x", Qt::EditRole));
  w->RemoveColumnClick();
  EXPECT_EQ(m->columnCount(), 99);
  dialogs.QueuePath(dir / "Out");
  w->SaveAsClick();
  EXPECT_TRUE(dialogs.texts().empty());
  EXPECT_EQ(w->doc().FileName, dir / "Out.txt");
  EXPECT_EQ(w->StatusText(2), "Mode: HMMIII");
  const auto saved = fixtures::ReadFile(dir / "Out.txt");
  EXPECT_EQ(saved.size(), 100u * (98 + 2) + 1);

  // A file that fails to load leaves the table in work.
  auto broken = Hmm4({{"ab", "cd"}});
  broken.pop_back();
  dialogs.QueuePath(Write("broken.txt", broken));
  w->OpenClick();
  ASSERT_EQ(dialogs.texts().size(), 1u);
  EXPECT_EQ(w->doc().FileName, dir / "Out.txt");
  EXPECT_EQ(Shown(*w, 1, 0), "x");
  dialogs.Clear();

  dialogs.QueueAnswer(platform::idCancel);
  w->CloseClick();
  EXPECT_EQ(w->doc().FileName, dir / "Out.txt");
  dialogs.QueueAnswer(platform::idOk);
  w->CloseClick();
  EXPECT_EQ(dialogs.shown().back().text, "Clear all data?");
  EXPECT_EQ(dialogs.shown().back().caption, "Are you sure?");
  EXPECT_EQ(dialogs.shown().back().icon, platform::Icon::Question);
  EXPECT_TRUE(w->doc().FileName.empty());
  EXPECT_EQ(w->StatusText(0), "Line Number: 0");
  EXPECT_EQ(w->StatusText(2), "Mode: None");
  EXPECT_EQ(m->columnCount(), 100);
  EXPECT_EQ(Shown(*w, 1, 0), "");
}

// A binary table too big for the first-bytes test still opens as what it is, and a plain
// Save keeps it binary.
TEST_F(VersatWindowTest, ABigTableSavedBinaryOpensAndSavesBinaryAgain) {
  auto w = Start({Write("big.txt", Bytes(PlaceNamedCells(2500, 2))).string()});
  ASSERT_EQ(w->StatusText(2), "Mode: HMMIII");
  const auto big = dir / "h4big.txt";
  dialogs.QueuePath(big, 2);
  w->SaveAsClick();
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < 2500; ++r)
    rows.push_back({"r" + std::to_string(r) + "c0", "r" + std::to_string(r) + "c1"});
  const auto saved = fixtures::ReadFile(big);
  ASSERT_EQ(saved, Hmm4(rows));
  dialogs.QueuePath(big);
  w->OpenClick();
  EXPECT_TRUE(dialogs.texts().empty());
  EXPECT_EQ(w->StatusText(2), "Mode: HMMIV");
  EXPECT_EQ(w->model()->rowCount(), 2500);
  EXPECT_EQ(Shown(*w, 2499, 1), "r2499c1");
  w->SaveClick();
  EXPECT_EQ(fixtures::ReadFile(big), saved);
  EXPECT_EQ(w->StatusText(2), "Mode: HMMIV");
}

// A command asked for while another one waits for an answer does not start.
TEST_F(VersatWindowTest, NoSecondCommandStartsWhileAQuestionWaits) {
  auto w = Start();
  dialogs.QueuePath(Write("a.txt", Bytes("a\r\n")));
  dialogs.DuringNextQuestion([&] { w->findChild<QAction*>("LoadTxtFile1")->trigger(); });
  w->findChild<QAction*>("Close1")->trigger();  // asks "Clear all data?"; the answer: cancel
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, "Clear all data?");
  EXPECT_TRUE(w->doc().FileName.empty());
}

TEST_F(VersatWindowTest, RecentListRemembersOpensAndReopensItsItems) {
  const auto a = Write("a.txt", Bytes("a\r\n"));
  const auto b = Write("b.txt", Bytes("b\r\n"));
  auto w = Start();  // the first start writes the settings key, which holds the list
  EXPECT_TRUE(w->PM2()->actions().isEmpty());

  // Two opens in a row both stay, the later on top.
  dialogs.QueuePath(a);
  w->OpenClick();
  dialogs.QueuePath(b);
  w->OpenClick();
  EXPECT_EQ(RecentValues(), (std::vector<std::string>{b.string(), a.string(), "", "", "", ""}));
  EXPECT_EQ(RecentItems(*w), (std::vector<std::string>{b.string(), a.string()}));
  EXPECT_TRUE(w->PM2()->actions()[0]->isChecked());

  // The open dialog starts in the folder of the file in work.
  dialogs.Clear();
  dialogs.QueuePath(std::nullopt);
  w->OpenClick();
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].kind, "open");
  EXPECT_EQ(dialogs.shown()[0].text, dir.path().string());

  // The second item opens its file and moves it on top.
  w->PM2()->actions()[1]->trigger();
  EXPECT_EQ(w->doc().FileName, a);
  EXPECT_EQ(Shown(*w, 0, 0), "a");
  EXPECT_EQ(w->StatusText(3), QString::fromStdString("Name: " + a.string()));
  EXPECT_EQ(RecentValues(), (std::vector<std::string>{a.string(), b.string(), "", "", "", ""}));

  // A file that no longer loads keeps the table and the list as they were.
  auto truncated = Hmm4({{"ab", "cd"}});
  truncated.pop_back();
  fixtures::WriteFile(b, truncated);
  w->PM2()->actions()[1]->trigger();
  EXPECT_EQ(dialogs.texts().size(), 1u);
  EXPECT_EQ(w->doc().FileName, a);
  EXPECT_EQ(RecentValues(), (std::vector<std::string>{a.string(), b.string(), "", "", "", ""}));

  // The drop-down reads the registry each time it opens, and a new window starts with it.
  auto key = registry.OpenKey(platform::RootKey::HKEY_LOCAL_MACHINE, versat::kSettingsKey, false);
  ASSERT_TRUE(key.has_value());
  ASSERT_TRUE(key->WriteString("Open3", "/elsewhere/c.txt"));
  emit w->PM2()->aboutToShow();
  EXPECT_EQ(RecentItems(*w),
            (std::vector<std::string>{a.string(), b.string(), "/elsewhere/c.txt"}));
  auto second = std::make_unique<TVersator>(dialogs, registry, std::vector<std::string>{});
  EXPECT_EQ(RecentItems(*second), RecentItems(*w));
}

TEST_F(VersatWindowTest, CommandLineOpenIsNotRemembered) {
  auto first = Start();  // writes the settings key
  const auto path = Write("t.txt", Bytes("a\r\n"));
  auto w = Start({path.string()});
  EXPECT_EQ(w->doc().FileName, path);
  EXPECT_EQ(RecentValues(), (std::vector<std::string>{"", "", "", "", "", ""}));
  EXPECT_TRUE(w->PM2()->actions().isEmpty());
}

TEST_F(VersatWindowTest, AboutShowsTheSharedBoxModeless) {
  auto w = Start();
  ASSERT_NE(w->Form4(), nullptr);
  EXPECT_FALSE(w->Form4()->isVisible());
  auto* about = w->findChild<QAction*>("About1");
  ASSERT_NE(about, nullptr);
  about->trigger();
  EXPECT_TRUE(w->Form4()->isVisible());
  EXPECT_FALSE(w->Form4()->isModal());
  EXPECT_TRUE(dialogs.shown().empty());
  w->Form4()->close();
  EXPECT_FALSE(w->Form4()->isVisible());
}

// "Close" with an edited table while the About box shows: the question comes up above the
// box and active, not hidden under it; answered, it leaves the edit, and the box is on top
// again, raised, still moving and closed by a click.
TEST_F(VersatWindowTest, TheCloseQuestionComesUpAboveTheAboutBox) {
  platform::QtDialogs boxes;
  TVersator w(boxes, registry, {Write("t.txt", Bytes(PlaceNamedCells(3, 3))).string()});
  boxes.set_parent(&w);
  w.show();
  QApplication::processEvents();
  w.findChild<QAction*>("About1")->trigger();
  vaultic::TForm4* about = w.Form4();
  ASSERT_TRUE(about->isVisible());
  ASSERT_TRUE(test_support::AskedOnTop(about));

  // The user goes back to the table, and the box stays above it.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.SG1()->setCurrentIndex(w.model()->index(1, 1));
  QTest::keyClick(w.SG1(), Qt::Key_X);
  auto* editor = w.SG1()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  test_support::DeliverWindowEvents();
  ASSERT_EQ(Shown(w, 1, 1), "x");

  test_support::RaiseCounter raised(about);
  test_support::WhileModal seen;
  test_support::ObserveNextModal({about}, seen);
  w.findChild<QAction*>("Close1")->trigger();
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "Are you sure?");
  EXPECT_TRUE(seen.active);
  EXPECT_EQ(seen.on_top, std::vector<bool>{false});
  EXPECT_EQ(seen.visible, std::vector<bool>{true});
  EXPECT_EQ(Shown(w, 1, 1), "x");
  EXPECT_TRUE(test_support::AskedOnTop(about));
  EXPECT_GE(raised.raises, 1);
  EXPECT_TRUE(about->Timer1()->isActive());
  test_support::ClickThroughWindow(about->Image1());
  EXPECT_FALSE(about->isVisible());
}

// Save of a table named through a link whose table was removed meanwhile shows the write's
// message with the reason, and creates nothing.
TEST_F(VersatWindowTest, SaveThroughALinkToNothingSaysWhy) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "game");
  const auto game = Write("game/t.txt", Bytes("a\tb\r\n"));
  const auto work = dir / "work.txt";
  fs::create_symlink("game/t.txt", work);
  auto w = Start({work.string()});
  ASSERT_EQ(w->doc().FileName, work);
  fs::remove(game);
  auto* save = w->findChild<QToolButton*>("ToolButton2");
  ASSERT_NE(save, nullptr);
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{
                                 "Can't write file: " + work.string() + " is a symbolic link to " +
                                 (dir / "game/t.txt").string() + ", which does not exist"});
  EXPECT_TRUE(fs::is_empty(dir / "game"));
  EXPECT_TRUE(fs::is_symlink(work));
}

TEST_F(VersatWindowTest, SaveAsWritesTheFormatOfTheChosenFilter) {
  const std::vector<std::vector<std::string>> rows = {{"a", "b"}, {"c", "d"}};
  const auto three = Write("three.txt", Bytes("a\tb\r\nc\td\r\n"));
  auto w = Start({three.string()});
  ASSERT_EQ(w->doc().LoadedMode, versat::kLoadedHmm3);

  struct Case {
    const char* name;
    int chosen;         // the filter the user picks; 0 leaves the preselected one
    int preselected;    // what the dialog opens with
    std::int32_t mode;  // the format written
    const char* mode_text;
  };
  const Case cases[] = {
      {"four.txt", 2, 1, versat::kLoadedHmm4, "Mode: HMMIV"},
      {"again.txt", 0, 2, versat::kLoadedHmm4, "Mode: HMMIV"},
      {"back.txt", 1, 2, versat::kLoadedHmm3, "Mode: HMMIII"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.Clear();
    if (c.chosen)
      dialogs.QueuePath(dir / c.name, c.chosen);
    else
      dialogs.QueuePath(dir / c.name);
    w->SaveAsClick();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "save");
    EXPECT_EQ(dialogs.shown()[0].filter_index, c.preselected);
    EXPECT_EQ(w->doc().LoadedMode, c.mode);
    EXPECT_EQ(w->doc().FileName, dir / c.name);
    EXPECT_EQ(w->StatusText(2), c.mode_text);
    const auto saved = fixtures::ReadFile(dir / c.name);
    if (c.mode == versat::kLoadedHmm4)
      EXPECT_EQ(saved, Hmm4(rows));
    else
      EXPECT_EQ(Text(saved), "a\tb\r\nc\td\r\n");
  }

  // Cancelled: nothing written, nothing changed.
  dialogs.QueuePath(std::nullopt);
  w->SaveAsClick();
  EXPECT_EQ(w->doc().FileName, dir / "back.txt");
  EXPECT_EQ(w->doc().LoadedMode, versat::kLoadedHmm3);
}

// A name typed without ".txt" saves under the name with it: that file, the user's notes say,
// is asked about before it is replaced, and "No" leaves it and the open table as they were.
TEST_F(VersatWindowTest, SaveAsAsksAboutTheFileOfTheCompletedName) {
  const auto table = Write("table.txt", Bytes("a\tb\r\n"));
  const auto notes = Write("other.txt", Bytes("my notes"));
  auto w = Start({table.string()});
  dialogs.Clear();
  dialogs.QueuePath(dir / "other");
  dialogs.QueueAnswer(platform::idNo);
  dialogs.QueuePath(std::nullopt);
  w->SaveAsClick();
  EXPECT_EQ(dialogs.texts(),
            std::vector<std::string>{"other.txt already exists.\nDo you want to replace it?"});
  EXPECT_EQ(Text(fixtures::ReadFile(notes)), "my notes");
  EXPECT_FALSE(std::filesystem::exists(dir / "other"));
  EXPECT_EQ(w->doc().FileName, table);

  dialogs.QueuePath(dir / "other");
  dialogs.QueueAnswer(platform::idYes);
  w->SaveAsClick();
  EXPECT_EQ(Text(fixtures::ReadFile(notes)), "a\tb\r\n");
  EXPECT_EQ(w->doc().FileName, notes);
}

}  // namespace
