// Editing a cell of the grid in place, as a user does, for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "versat/table_model.h"
#include "versat/versat_window.h"

namespace versat_test {

// Starts editing the cell (column, row) by typing "x", pastes a TAB and "y" after it with
// Ctrl+V, and ends the edit with Enter.
inline void PasteTabIntoGridCell(versat::TVersator& w, int column, int row) {
  auto* view = w.SG1();
  view->setCurrentIndex(w.model()->index(row, column));
  QTest::keyClick(view, Qt::Key_X);
  auto* editor = view->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QApplication::clipboard()->setText("\ty");
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(editor->text(), "x\ty");
  QTest::keyClick(editor, Qt::Key_Return);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace versat_test
