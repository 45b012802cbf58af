/*
 * Checks how the entry list is built from a file table: which rows a filter lists and with what
 * type code, which filter items the table offers, which filter texts are complete, how the
 * progress gauge steps, and the status panel texts for a selection. Small tables from Names feed
 * these functions, and their results are compared as plain values.
 */
#include "vaultic/entry_filter.h"

#include <gtest/gtest.h>

#include "vaultic/selection_status.h"

namespace {

using formats::FileRecord;
using formats::FileState;
using formats::FileTable;

FileTable Names(std::initializer_list<const char*> names) {
  FileTable t;
  for (const char* n : names) t.push_back(FileRecord{n, "", 0, 0, 0, FileState::fsNone});
  return t;
}

// Reduces each row to its table index and type code, so whole lists compare in one line.
std::vector<std::pair<std::uint32_t, int>> Pairs(const std::vector<vaultic::ListRow>& rows) {
  std::vector<std::pair<std::uint32_t, int>> out;
  for (const auto& r : rows) out.emplace_back(r.index, r.code);
  return out;
}

TEST(EntryFilterTest, RowsForEveryFilter) {
  const FileTable t = Names({"A.PCX", "B.DEF", "C.XYZ", "Deleted", "D.DEF", "E.def"});
  using P = std::vector<std::pair<std::uint32_t, int>>;
  // Under "*.*" every record is listed. Here .PCX gives 4, upper-case .DEF gives 7, and everything
  // else gives 16, including "Deleted" and lower-case "E.def".
  EXPECT_EQ(Pairs(vaultic::ListRows(t, false, "*.*")),
            (P{{0, 4}, {1, 7}, {2, 16}, {3, 16}, {4, 7}, {5, 16}}));
  // The filter's ending in capitals, compared exactly with the names' last four characters.
  EXPECT_EQ(Pairs(vaultic::ListRows(t, false, "*.def")), (P{{1, 7}, {4, 7}}));
  EXPECT_EQ(Pairs(vaultic::ListRows(t, false, "*.XYZ")), (P{{2, 16}}));
  // With the second argument true, code 16 becomes 21. The first row under "*.*" is 21 too,
  // although A.PCX is 4 otherwise.
  EXPECT_EQ(Pairs(vaultic::ListRows(t, true, "*.XYZ")), (P{{2, 21}}));
  EXPECT_EQ(Pairs(vaultic::ListRows(t, true, "*.*")).front(),
            (std::pair<std::uint32_t, int>{0, 21}));
  EXPECT_TRUE(vaultic::ListRows({}, false, "*.*").empty());
}

TEST(EntryFilterTest, FilterItemsGrowPastTwentyExtensions) {
  FileTable t = Names({"A.TXT", "B.DEF", "C.TXT", "X", "c.txt"});
  // "*.*" comes first, then each extension once in first-seen order with its case kept, so "*.TXT"
  // and "*.txt" both appear. A name without a dot gives "*.X" from the whole name.
  EXPECT_EQ(vaultic::FilterItems(t),
            (std::vector<std::string>{"*.*", "*.TXT", "*.DEF", "*.X", "*.txt"}));
  EXPECT_EQ(vaultic::FilterItems({}), std::vector<std::string>{"*.*"});
  FileTable many;
  // Thirty distinct extensions, 100 to 129, give 31 items ending in "*.129", so there is no cap at
  // twenty.
  for (int i = 0; i < 30; ++i) many.push_back({"F." + std::to_string(100 + i), "", 0, 0, 0, {}});
  const auto items = vaultic::FilterItems(many);
  ASSERT_EQ(items.size(), 31u);
  EXPECT_EQ(items.back(), "*.129");
}

TEST(EntryFilterTest, OnlyCompleteFiltersCount) {
  // Complete means "*.*" or "*." plus three characters, counted in UTF-32 so that three Cyrillic
  // letters count as three.
  EXPECT_TRUE(vaultic::IsCompleteFilter(U"*.*"));
  EXPECT_TRUE(vaultic::IsCompleteFilter(U"*.def"));
  EXPECT_TRUE(vaultic::IsCompleteFilter(U"*.Ёжи"));
  EXPECT_FALSE(vaultic::IsCompleteFilter(U"*.de"));
  EXPECT_FALSE(vaultic::IsCompleteFilter(U"*.defx"));
}

TEST(EntryFilterTest, GaugeSteps) {
  struct Case {
    std::uint32_t count;
    int after_all;
    int moves;  // how often the position changes
  } cases[] = {{3, 99, 3},      {50, 100, 50},   {99, 99, 99},
               {100, 100, 100}, {250, 100, 100}, {10001, 100, 100}};
  // A move is a call whose returned position differs from the one before. Three items end at 99
  // after three moves, while 250 items move only 100 times and end at 100.
  for (const auto& c : cases) {
    vaultic::GaugeSteps g(c.count);
    int moves = 0, last = 0;
    for (std::uint32_t i = 0; i < c.count; ++i) {
      const int p = g.Advance(i);
      moves += p != last;
      last = p;
    }
    EXPECT_EQ(g.position(), c.after_all) << c.count;
    EXPECT_EQ(moves, c.moves) << c.count;
  }
}

TEST(SelectionStatusTest, PanelTexts) {
  FileTable t = Names({"A", "B", "C", "D"});
  t[0].packed_size = 100;
  t[1].packed_size = 250;
  t[2].packed_size = 0xFFFFFFFFu;
  t[3].state = FileState::fsNew;
  t[0].size = 70;
  auto p = vaultic::H4rSelectionPanels(t, {0, 1});
  EXPECT_EQ(*p.count, "Item Selected: 2");
  // The size sums packed_size over the selected rows: 100 + 250 = 350.
  EXPECT_EQ(*p.size, "Size: 350");
  // The total does not wrap at 32 bits.
  EXPECT_EQ(*vaultic::H4rSelectionPanels(t, {1, 2}).size, "Size: 4294967545");
  // Any selected fsNew record replaces the size with the compile notice.
  EXPECT_EQ(*vaultic::H4rSelectionPanels(t, {0, 1, 3}).size, " Ready for compile");
  // RecordSizePanel shows size, here 70, not packed_size 100.
  EXPECT_EQ(vaultic::RecordSizePanel(t[0]), "Size: 70");
  EXPECT_EQ(vaultic::RecordSizePanel(t[3]), " Ready for compile");
}

}  // namespace
