// Rewriting the Objects Table with marked entrances turned into ordinary ones.
#include <gtest/gtest.h>

#include "cartivo/save_map.h"
#include "tilecopa/layout/object_template_io.h"

namespace cartivo_test {
namespace {

using namespace cartivo;
using tilecopa::ObjectTemplate;

// Every passability bit starts set and every action bit clear, so a converted entrance shows up as
// exactly one bit moved from passability to actions. The cell, flag and mark are the entrance
// fields each case varies.
ObjectTemplate Marked(std::uint8_t cell, std::uint8_t flag, std::uint8_t mark) {
  ObjectTemplate t;
  t.name = "avxtest.def";
  t.passability = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  t.actions = {0, 0, 0, 0, 0, 0};
  t.enterCell = cell;
  t.enterFlag = flag;
  t.enterMark = mark;
  t.type = 98;
  return t;
}

// One row of the table. `converted` says whether the entrance should be rewritten, and `byte` and
// `bit` place the cell in the six-byte masks as cell / 8 and cell % 8. For example, cell 13 gives
// byte 1 and bit 5, and cell 47 gives byte 5 and bit 7.
struct EnterCase {
  const char* name;
  ObjectTemplate input;
  bool converted;
  std::size_t byte;
  std::uint8_t bit;
};

class ConvertEntersTable : public ::testing::TestWithParam<EnterCase> {};

TEST_P(ConvertEntersTable, RewritesOnlyMarkedCellsInsideTheGrid) {
  const EnterCase& c = GetParam();
  const ObjectTemplate plain = c.input;
  ObjectTemplate expected = c.input;
  // Only a converted case differs from its input: the cell's passability bit is cleared, its
  // action bit is set, and the flag and mark are zeroed. Otherwise the expected entry equals the
  // template as given.
  if (c.converted) {
    expected.passability[c.byte] &= static_cast<std::uint8_t>(~(1u << c.bit));
    expected.actions[c.byte] |= static_cast<std::uint8_t>(1u << c.bit);
    expected.enterFlag = 0;
    expected.enterMark = 0;
  }
  const auto table = ConvertEnters({plain});
  // The table opens with the template count, 1, laid out as the four bytes {1, 0, 0, 0}. It is
  // followed by the entry exactly as WriteObjectTemplate writes it.
  std::vector<std::uint8_t> wanted = {1, 0, 0, 0};
  const auto entry = tilecopa::WriteObjectTemplate(expected);
  wanted.insert(wanted.end(), entry.begin(), entry.end());
  EXPECT_EQ(table, wanted);
}

// Cells 0 to 47 fit the 48-bit grid (6 bytes of 8 bits), so cells 48 and 255 stay unchanged. A
// mark of 254 or a flag of 0 also leaves the template as it was.
INSTANTIATE_TEST_SUITE_P(Table, ConvertEntersTable,
                         ::testing::Values(EnterCase{"Cell13", Marked(13, 1, 255), true, 1, 5},
                                           EnterCase{"Cell0", Marked(0, 1, 255), true, 0, 0},
                                           EnterCase{"Cell47", Marked(47, 1, 255), true, 5, 7},
                                           EnterCase{"Cell48", Marked(48, 1, 255), false, 0, 0},
                                           EnterCase{"Cell255", Marked(255, 1, 255), false, 0, 0},
                                           EnterCase{"Mark254", Marked(13, 1, 254), false, 0, 0},
                                           EnterCase{"Flag0", Marked(13, 0, 255), false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With nothing to write, only the zero count remains.
TEST(ConvertEnters, NoTemplatesGiveTheCountAlone) {
  EXPECT_EQ(ConvertEnters({}), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

// The input vector must come back equal to its copy. Each entry takes the 11 bytes of the name
// "avxtest.def" plus 46 more, so two entries and the count give 4 + 2 × 57 bytes.
TEST(ConvertEnters, TemplatesThemselvesAreNotChanged) {
  const std::vector<ObjectTemplate> templates = {Marked(13, 1, 255), Marked(2, 1, 254)};
  const auto copy = templates;
  const auto table = ConvertEnters(templates);
  EXPECT_EQ(templates, copy);
  EXPECT_EQ(table.size(), 4u + 2 * (11 + 46));
}

}  // namespace
}  // namespace cartivo_test
