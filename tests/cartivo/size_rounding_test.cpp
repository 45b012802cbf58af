/*
 * Checks how RoundMapSize settles a typed size on a multiple of 18, given the loaded map's size.
 */
#include "cartivo/size_rounding.h"

#include <gtest/gtest.h>

namespace cartivo {
namespace {

struct SizeCase {
  int typed;
  int loaded_size;
  int shown;
};

TEST(RoundMapSize, SettlesOnWholeBlocks) {
  // Halves round up (99 is 5.5 blocks, so 108), and with a map loaded the result is at least 18.
  const SizeCase cases[] = {
      {100, 36, 108}, {99, 36, 108},  {98, 36, 90},   {9, 36, 18}, {27, 36, 36},
      {8, 36, 18},    {0, 36, 18},    {8, 0, 0},      {0, 0, 0},   {72, 36, 72},
      {900, 36, 900}, {891, 36, 900}, {890, 36, 882}, {17, 0, 18},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundMapSize(c.typed, c.loaded_size), c.shown)
        << "typed " << c.typed << " with loaded size " << c.loaded_size;
  }
}

}  // namespace
}  // namespace cartivo
