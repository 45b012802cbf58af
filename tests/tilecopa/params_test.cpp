// The command line's numbers and Levels.
#include <gtest/gtest.h>

#include <limits>

#include "tilecopa/copy/copy_params.h"
#include "tilecopa/copy/decimal.h"

namespace {

using namespace tilecopa;

// Leading whitespace is skipped, one sign is taken, digits are read up to the first non-digit, no
// digits give 0, and values out of range saturate to the int32 limits; leading zeros never count
// toward overflow.
TEST(ParseDecimal, ReadsLikeTheConsoleToolExpects) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  const std::pair<const char*, std::int32_t> cases[] = {
      {"0", 0},
      {"42", 42},
      {"  \t\n17", 17},
      {"+8", 8},
      {"-5", -5},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"+-3", 0},
      {" - 3", 0},
      {"2147483647", kMax},
      {"2147483648", kMax},
      {"99999999999999999999999999", kMax},
      {"-2147483648", kMin},
      {"-2147483649", kMin},
      {"-99999999999999999999999999", kMin},
      {"000000000000000000000000007", 7},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(ParseDecimal(text), value) << '"' << text << '"';
}

// Only a first character of '0' selects the ground; anything else, even " 0" or "-0", gives 1.
TEST(LevelArgument, OnlyALeadingZeroIsTheGround) {
  EXPECT_EQ(LevelArgument("0"), 0);
  EXPECT_EQ(LevelArgument("05"), 0);
  EXPECT_EQ(LevelArgument("0abc"), 0);
  for (const char* other : {"1", "2", "g", "", " 0", "-0"})
    EXPECT_EQ(LevelArgument(other), 1) << other;
}

// Program name, three file names, the six given numbers (SX SY TX TY DX DY), then SL and TL, both
// "0".
std::vector<std::string> Args(std::vector<std::string> numbers) {
  std::vector<std::string> args = {"Tilecopa", "s", "t", "o"};
  args.insert(args.end(), numbers.begin(), numbers.end());
  args.push_back("0");
  args.push_back("0");
  return args;
}

TEST(NormaliseParams, NormalisesAndChecksTheRectangle) {
  // Negative starts are raised to 0, a DX of 0 takes every column (36 here) and a DY below 1
  // becomes 1.
  auto p = NormaliseParams(Args({"-1", "-2", "3", "4", "0", "-7"}), 0, 1, 36, 72);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->sx, 0);
  EXPECT_EQ(p->sy, 0);
  EXPECT_EQ(p->dx, 36);
  EXPECT_TRUE(p->allColumns);
  EXPECT_EQ(p->dy, 1);
  EXPECT_FALSE(p->allRows);
  EXPECT_EQ(p->tl, 1);

  EXPECT_FALSE(NormaliseParams(Args({"1", "0", "0", "0", "0", "1"}), 0, 0, 36, 72));  // SX + N
  // TX 36 is accepted and TX 37 refused, the edge for these sizes.
  EXPECT_TRUE(NormaliseParams(Args({"0", "0", "36", "0", "0", "1"}), 0, 0, 36, 72));
  EXPECT_FALSE(NormaliseParams(Args({"0", "0", "37", "0", "0", "1"}), 0, 0, 36, 72));
  EXPECT_FALSE(NormaliseParams(Args({"0", "36", "0", "0", "1", "1"}), 0, 0, 36, 72));
  EXPECT_FALSE(NormaliseParams(Args({"0", "0", "0", "72", "1", "1"}), 0, 0, 36, 72));
  // Start plus size would overflow int32 here; the parameters must still be refused.
  EXPECT_FALSE(
      NormaliseParams(Args({"2147483647", "0", "0", "0", "2147483647", "1"}), 0, 0, 36, 72));
  // A map of size 0 takes no rectangle at all.
  EXPECT_FALSE(NormaliseParams(Args({"0", "0", "0", "0", "0", "0"}), 0, 0, 0, 0));
}

}  // namespace
