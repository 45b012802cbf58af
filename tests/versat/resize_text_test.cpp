/*
 * Tests ResizeText, which turns Settings and cell text into grid sizes: each column's width from
 * its longest text times the font's pixels per byte, a row height from the font, a default column
 * width, and, when their switches are on, the number of fixed header rows and columns it sets on
 * the table.
 */
#include "versat/resize_text.h"

#include <gtest/gtest.h>

using versat::ResizeText;
using versat::Settings;
using versat::Table;

namespace {

TEST(ResizeTextTest, SizesFromTheFontSize) {
  EXPECT_EQ(versat::ColumnPixelsPerByte(10), 9);
  EXPECT_EQ(versat::AutoRowHeight(10), 17);
  EXPECT_EQ(versat::ColumnPixelsPerByte(8), 7);
  EXPECT_EQ(versat::AutoRowHeight(8), 14);

  Table t;
  t.SetRowCount(2);
  t.SetColCount(3);
  t.SetCell(0, 1, "abc");
  t.SetCell(2, 0, "a");
  Settings s;
  s.ColAutoResize = true;
  s.RowAutoResize = true;
  // The default settings' font gives 9 pixels per byte here, so "abc" makes column 0 27 wide, the
  // empty column 1 gets 0 and "a" makes column 2 9.
  const auto sizing = ResizeText(t, s, 100);
  EXPECT_EQ(sizing.default_col_width, 100);
  EXPECT_EQ(sizing.col_widths, (std::vector<int>{27, 0, 9}));
  EXPECT_EQ(sizing.row_height, 17);

  const auto plain = ResizeText(t, Settings{}, 10);
  EXPECT_EQ(plain.default_col_width, 0);  // "Cell's Size" applies above 10 only
  EXPECT_TRUE(plain.col_widths.empty());
  EXPECT_EQ(plain.row_height, 0);
}

TEST(ResizeTextTest, AnyFontSizeGivesSizesTheGridCanTake) {
  struct Case {
    std::int32_t font_size;
    int col_width;  // of a column whose longest text is 20 bytes
    int row_height;
  };
  // At size 10 the 20-byte column is 20 times 9, 180; huge sizes clamp to kMaxSectionPixels
  // instead of overflowing, and zero or negative sizes, down to the lowest int32, give 0.
  const Case cases[] = {
      {2147483647, versat::kMaxSectionPixels, versat::kMaxSectionPixels},
      {1000000, versat::kMaxSectionPixels, versat::kMaxSectionPixels},
      {10, 180, 17},
      {0, 0, 0},
      {-10, 0, 0},
      {-2147483647 - 1, 0, 0},
  };
  Table t;
  t.SetRowCount(2);
  t.SetColCount(2);
  t.SetCell(1, 1, std::string(20, 'x'));
  for (const auto& c : cases) {
    Settings s;
    s.FontSize = c.font_size;
    s.ColAutoResize = true;
    s.RowAutoResize = true;
    const auto sizing = ResizeText(t, s, 100);
    EXPECT_EQ(sizing.col_widths, (std::vector<int>{0, c.col_width})) << c.font_size;
    EXPECT_EQ(sizing.row_height, c.row_height) << c.font_size;
  }
  // A text long enough to overflow any width.
  EXPECT_EQ(versat::AutoColumnWidth(std::size_t{1} << 40, 2147483647), versat::kMaxSectionPixels);
}

TEST(ResizeTextTest, DetectsHeaderRows) {
  struct Case {
    std::string first, second;
    int rows;
    int fixed;
  };
  // The three "Name" cases show fixed rows stay below the row count: 3 rows give 2, 2 give 1, 1
  // gives 0; the trailing space in "name " prevents detection.
  const Case cases[] = {
      {"Name", "adventure object", 3, 2},
      {"Name", "adventure object", 2, 1},
      {"Name", "adventure object", 1, 0},
      {"NAME", "", 5, 1},
      {"KeyWord", "WOOD", 5, 2},
      {"Obstacle Type", "Obstacle Type", 5, 2},
      {"obstacle type", "", 5, 0},
      {"Class", "class", 5, 1},
      {"x", "name", 5, 1},
      {"", "", 5, 0},
      {"Adventure Object", "", 5, 0},
      {"name ", "", 5, 0},
  };
  Settings s;
  s.FixedRowAutoDetect = true;
  for (const auto& c : cases) {
    Table t;
    t.SetRowCount(c.rows);
    t.SetCell(0, 0, c.first);
    t.SetCell(0, 1, c.second);
    ResizeText(t, s, 100);
    EXPECT_EQ(t.FixedRows(), c.fixed) << c.first << "/" << c.second << " " << c.rows;
  }
}

TEST(ResizeTextTest, DetectsAHeaderColumn) {
  struct Case {
    std::string first;
    int cols;
    int fixed;
  };
  const Case cases[] = {
      {"Class", 2, 1}, {"wood", 2, 1}, {"Name", 1, 0}, {"adventure object", 2, 0}, {"other", 2, 0}};
  Settings s;
  s.FixedColAutoDetect = true;
  for (const auto& c : cases) {
    Table t;
    t.SetColCount(c.cols);
    // Starting at one fixed column lets the cases that end at 0 show detection can remove it as
    // well as set it.
    t.SetFixedCols(1);
    t.SetCell(0, 0, c.first);
    ResizeText(t, s, 100);
    EXPECT_EQ(t.FixedCols(), c.fixed) << c.first;
    EXPECT_EQ(t.FixedRows(), 1) << "rows untouched without their switch";
  }
}

}  // namespace
