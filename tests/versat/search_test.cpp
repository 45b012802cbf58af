/*
 * Tests text search and replace over a Table. Search scans from a start cell and a 1-based
 * position in it, along that row and then each later row from column 0, never wrapping, and
 * returns a Finder with found, Col(), ColBefore, Row, Pos and Text. SearchModeFor maps the two
 * check boxes to modes 0 to 3: keeping case adds 1, matching at the cell end adds 2. ReplacedText
 * splices a replacement into one cell text, and ReplaceOne and ReplaceAll repeat searches,
 * optionally asking a callback per hit and counting hits offered and replaced.
 */
#include "versat/search.h"

#include <gtest/gtest.h>

#include "versat/replace_all.h"

namespace {

using versat::Finder;
using versat::ReplaceAnswer;
using versat::Table;

// A table of rows of cells, every row as wide as the widest.
Table Make(const std::vector<std::vector<std::string>>& rows) {
  // Starts at 1 so an empty rows list still gives a one-column table.
  std::size_t width = 1;
  for (const auto& r : rows) width = std::max(width, r.size());
  return Table::FromRows(rows, static_cast<int>(width));
}

struct SearchCase {
  const char* name;
  std::vector<std::vector<std::string>> rows;
  int col, row, first_pos;
  std::string text;
  int mode;
  bool found;
  int hit_col, hit_row, hit_pos;
};

class SearchCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchCases, FindsTheFirstHitFromTheStartCell) {
  const SearchCase& c = GetParam();
  const Table t = Make(c.rows);
  // The sixth argument is what Text holds on a hit; on a miss Text becomes "$!error!$" and Pos 0
  // instead.
  const Finder f = versat::Search(t, c.col, c.row, c.text, c.mode, "last", c.first_pos);
  ASSERT_EQ(f.found, c.found);
  if (!c.found) {
    EXPECT_EQ(f.Text, "$!error!$");
    EXPECT_EQ(f.Pos, 0);
    return;
  }
  EXPECT_EQ(f.Col(), c.hit_col);
  // In every hit case here ColBefore is one less than the hit column.
  EXPECT_EQ(f.ColBefore, c.hit_col - 1);
  EXPECT_EQ(f.Row, c.hit_row);
  EXPECT_EQ(f.Pos, c.hit_pos);
  EXPECT_EQ(f.Text, "last");
}

// The "ab" in row 0 sits in column 2, left of start column 3, so it is skipped and the hit is
// "xxab" at column 3, row 5, position 3.
const std::vector<std::vector<std::string>> kGrid = {
    {"h0", "h1", "ab"}, {"", "", "", ""}, {"", "", "", ""},
    {"", "", "", ""},   {"", "", "", ""}, {"", "", "", "xxab"},
};

// Positions are 1-based: "abab" searched from position 2 finds the second "ab" at 3, a position
// past the cell's end moves on to the next cell, and a start column past the row's width moves on
// to column 0 of the next row. In mode 2, "xAB" matches "ab" at position 2 because it ends the
// cell; mode 3 also keeps case, so only "xab" matches.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchCases,
    ::testing::Values(
        SearchCase{
            "AnywhereInACell", {{"q"}, {"", "", "", "xxab"}}, 0, 0, 1, "ab", 0, true, 3, 1, 3},
        SearchCase{"FirstRowFromTheStartColumn", kGrid, 3, 0, 1, "ab", 0, true, 3, 5, 3},
        SearchCase{"LaterRowsFromColumn0", {{"ab", "z"}, {"ab"}}, 1, 0, 1, "ab", 0, true, 0, 1, 1},
        SearchCase{"FixedHeaderCellsAreScanned", kGrid, 0, 0, 1, "h1", 1, true, 1, 0, 1},
        SearchCase{"NeverWrapsToTheTop", {{"ab"}, {"x"}}, 0, 1, 1, "ab", 0, false, 0, 0, 0},
        SearchCase{"EmptyTextFindsNothing", {{"ab"}}, 0, 0, 1, "", 0, false, 0, 0, 0},
        SearchCase{"CaseIgnored", {{"xAb"}}, 0, 0, 1, "aB", 0, true, 0, 0, 2},
        SearchCase{"CaseKept", {{"ab", "AB"}}, 0, 0, 1, "AB", 1, true, 1, 0, 1},
        SearchCase{"CaseKeptMisses", {{"ab"}}, 0, 0, 1, "AB", 1, false, 0, 0, 0},
        // Only A to Z fold: the Windows-1251 capital and small A (C0, E0) stay apart.
        SearchCase{"HighBytesDoNotFold", {{"\xC0"}}, 0, 0, 1, "\xE0", 0, false, 0, 0, 0},
        SearchCase{
            "HighBytesMatchThemselves", {{"x\xC0\xFFy"}}, 0, 0, 1, "\xC0\xFF", 0, true, 0, 0, 2},
        SearchCase{"LineBreakByteIsText",
                   {{"a\x1D"
                     "b"}},
                   0,
                   0,
                   1,
                   "\x1D",
                   1,
                   true,
                   0,
                   0,
                   2},
        SearchCase{"WholeCell", {{"ab"}}, 0, 0, 1, "ab", 2, true, 0, 0, 1},
        SearchCase{"CellEnd", {{"abx", "xAB"}}, 0, 0, 1, "ab", 2, true, 1, 0, 2},
        SearchCase{"CellEndKeepsCase", {{"xAB", "xab"}}, 0, 0, 1, "ab", 3, true, 1, 0, 2},
        SearchCase{"CellEndNotInTheMiddle", {{"abx"}}, 0, 0, 1, "ab", 3, false, 0, 0, 0},
        SearchCase{"GoesOnBehindAPosition", {{"abab"}}, 0, 0, 2, "ab", 0, true, 0, 0, 3},
        SearchCase{"PositionBeyondTheCell", {{"ab", "ab"}}, 0, 0, 9, "ab", 0, true, 1, 0, 1},
        SearchCase{"StartBeyondTheColumns", {{"ab"}, {"ab"}}, 7, 0, 1, "ab", 0, true, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchTest, ModesFollowTheTwoCheckBoxes) {
  EXPECT_EQ(versat::SearchModeFor(false, false), 0);
  EXPECT_EQ(versat::SearchModeFor(true, false), 1);
  EXPECT_EQ(versat::SearchModeFor(false, true), 2);
  EXPECT_EQ(versat::SearchModeFor(true, true), 3);
}

TEST(SearchTest, AFindTextSpellingTheMissMarkIsStillAHit) {
  const Table t = Make({{"$!error!$"}});
  // The found text equals the miss mark, so only found tells this hit from a miss.
  const Finder f = versat::Search(t, 0, 0, "$!error!$", 1, "$!error!$");
  EXPECT_TRUE(f.found);
}

TEST(SearchTest, ReplacedTextKeepsWhatSurroundsTheOccurrence) {
  // Arguments are the cell, the 1-based start, the length removed and the inserted text: "xab"
  // from 2 for 2 becomes "x" plus "cd", and "abab" from 3 for 2 with nothing inserted leaves "ab".
  EXPECT_EQ(versat::ReplacedText("xab", 2, 2, "cd"), "xcd");
  EXPECT_EQ(versat::ReplacedText("abab", 3, 2, ""), "ab");
  EXPECT_EQ(versat::ReplacedText("\xC0"
                                 "b",
                                 1, 1, "\xE0\xE0"),
            "\xE0\xE0"
            "b");
}

TEST(ReplaceOneTest, ReplacesTheFirstOccurrenceFromTheStartCellItself) {
  // The start cell is scanned from its first byte: its occurrence is replaced, not a later one.
  Table t = Make({{"xab", "ab"}, {"ab", "q"}});
  // With no callback the hit is replaced without asking and still counts as offered; kAnyCase lets
  // "AB" match "ab" at position 2 of "xab".
  auto r = versat::ReplaceOne(t, 0, 0, "AB", "cd", versat::kAnyCase, "", {});
  EXPECT_EQ(r.replaced, 1);
  EXPECT_EQ(r.offered, 1);
  EXPECT_EQ(r.last.Col(), 0);
  EXPECT_EQ(r.last.Row, 0);
  EXPECT_EQ(r.last.Pos, 2);
  EXPECT_EQ(t.Cell(0, 0), "xcd");
  EXPECT_EQ(t.Cell(1, 0), "ab");
  EXPECT_EQ(t.Cell(0, 1), "ab");

  // Asked first: the table is unchanged while it asks, and Cancel keeps the cell.
  r = versat::ReplaceOne(t, 1, 0, "ab", "Z", versat::kExactCase, "", [&](const Finder& hit) {
    EXPECT_EQ(hit.Col(), 1);
    EXPECT_EQ(t.Cell(1, 0), "ab");
    return ReplaceAnswer::Cancel;
  });
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.replaced, 0);
  EXPECT_EQ(t.Cell(1, 0), "ab");
  r = versat::ReplaceOne(t, 1, 0, "ab", "Z", versat::kExactCase, "",
                         [](const Finder&) { return ReplaceAnswer::Yes; });
  EXPECT_EQ(r.replaced, 1);
  EXPECT_EQ(t.Cell(1, 0), "Z");

  // Nothing behind the start cell: a miss, and nothing changes.
  r = versat::ReplaceOne(t, 1, 1, "ab", "Z", versat::kAnyCase, "", {});
  EXPECT_FALSE(r.last.found);
  EXPECT_EQ(r.offered, 0);
  EXPECT_EQ(t.Cell(0, 1), "ab");
}

struct ReplaceAllCase {
  const char* name;
  std::vector<std::vector<std::string>> rows;
  std::string find, with;
  int mode;
  std::vector<ReplaceAnswer> answers;  // empty: no prompt
  int replaced, offered;
  bool cancelled;
  std::vector<std::vector<std::string>> after;
};

class ReplaceAllCases : public ::testing::TestWithParam<ReplaceAllCase> {};

TEST_P(ReplaceAllCases, OffersEachOccurrenceOnceAndEnds) {
  const ReplaceAllCase& c = GetParam();
  Table t = Make(c.rows);
  std::size_t asked = 0;
  // An empty answers list leaves ask empty, so ReplaceAll replaces without asking; otherwise each
  // call hands out the next answer, and asked must end equal to the list size, showing each
  // occurrence is offered exactly once.
  std::function<ReplaceAnswer(const Finder&)> ask;
  if (!c.answers.empty()) {
    ask = [&](const Finder&) {
      EXPECT_LT(asked, c.answers.size()) << "asked more often than there are occurrences";
      return asked < c.answers.size() ? c.answers[asked++] : ReplaceAnswer::Cancel;
    };
  }
  const auto r = versat::ReplaceAll(t, 0, 0, c.find, c.with, c.mode, "", ask);
  EXPECT_EQ(r.replaced, c.replaced);
  EXPECT_EQ(r.offered, c.offered);
  EXPECT_EQ(r.cancelled, c.cancelled);
  EXPECT_EQ(asked, c.answers.size());
  for (std::size_t row = 0; row < c.after.size(); ++row)
    for (std::size_t col = 0; col < c.after[row].size(); ++col)
      EXPECT_EQ(t.Cell(int(col), int(row)), c.after[row][col]) << col << "," << row;
}

using A = ReplaceAnswer;
// "a" to "aa" replaces each cell once, not again inside the inserted text, and "xAB" is not found
// again either. A declined "ab" is skipped for the next one. In mode 2 "abab" and "ab" each give
// one cell-end hit, so two replacements leave them as they were. Cancel after one Yes stops with
// the second cell untouched. In mode 1 both "\xE0" bytes are replaced and "\xC0" stays.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceAllCases,
    ::testing::Values(
        ReplaceAllCase{"EveryOccurrence",
                       {{"ab ab", "x"}, {"cab"}},
                       "ab",
                       "z",
                       0,
                       {},
                       3,
                       3,
                       false,
                       {{"z z", "x"}, {"cz"}}},
        ReplaceAllCase{"ReplacementHoldingTheFindText",
                       {{"a", "a"}},
                       "a",
                       "aa",
                       0,
                       {},
                       2,
                       2,
                       false,
                       {{"aa", "aa"}}},
        ReplaceAllCase{"ReplacementHoldingItInAnotherCase",
                       {{"ab"}},
                       "ab",
                       "xAB",
                       0,
                       {},
                       1,
                       1,
                       false,
                       {{"xAB"}}},
        ReplaceAllCase{"EmptyReplacementDeletes", {{"abab"}}, "ab", "", 1, {}, 2, 2, false, {{""}}},
        ReplaceAllCase{
            "CaseKeptSkipsOtherCase", {{"Ab ab"}}, "ab", "c", 1, {}, 1, 1, false, {{"Ab c"}}},
        ReplaceAllCase{"DeclinedIsNotOfferedAgain",
                       {{"ab ab"}},
                       "ab",
                       "c",
                       0,
                       {A::No, A::Yes},
                       1,
                       2,
                       false,
                       {{"ab c"}}},
        ReplaceAllCase{"CancelStops",
                       {{"ab", "ab"}},
                       "ab",
                       "c",
                       0,
                       {A::Yes, A::Cancel},
                       1,
                       2,
                       true,
                       {{"c", "ab"}}},
        ReplaceAllCase{"CellEndOncePerCell",
                       {{"abab", "ab"}},
                       "ab",
                       "ab",
                       2,
                       {},
                       2,
                       2,
                       false,
                       {{"abab", "ab"}}},
        ReplaceAllCase{"HighBytes",
                       {{"\xE0\xC0\xE0"}},
                       "\xE0",
                       "\xFF\xE0",
                       1,
                       {},
                       2,
                       2,
                       false,
                       {{"\xFF\xE0\xC0\xFF\xE0"}}},
        ReplaceAllCase{"NothingToReplace", {{"x"}}, "ab", "c", 0, {}, 0, 0, false, {{"x"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
