/*
 * Pins which width and height texts ParseFixedSize accepts: decimal whole numbers from 1 to
 * 4294967295, the 32-bit unsigned maximum, with surrounding spaces or tabs. Zero, empty or blank
 * text, a minus sign, a 0x prefix, trailing characters, an inner space and 4294967296 each give no
 * size.
 */
#include "spritana/assemble/fixed_size.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
  const char* x;
  const char* y;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
};

class FixedSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(FixedSizeTest, TakesTwoWholeNumbersAboveZero) {
  const auto size = spritana::ParseFixedSize(GetParam().x, GetParam().y);
  // Presence is compared first, so width and height are read only when both sides hold a size.
  ASSERT_EQ(size.has_value(), GetParam().size.has_value());
  if (size) {
    EXPECT_EQ(size->width, GetParam().size->first);
    EXPECT_EQ(size->height, GetParam().size->second);
  }
}

using Size = std::pair<std::uint32_t, std::uint32_t>;

INSTANTIATE_TEST_SUITE_P(
    Texts, FixedSizeTest,
    testing::Values(SizeCase{"58", "64", Size{58, 64}}, SizeCase{" 32 ", "\t7", Size{32, 7}},
                    SizeCase{"4294967295", "1", Size{4294967295u, 1}},
                    SizeCase{"0", "64", std::nullopt}, SizeCase{"64", "", std::nullopt},
                    SizeCase{"-5", "5", std::nullopt}, SizeCase{"5", "4294967296", std::nullopt},
                    SizeCase{"5x", "5", std::nullopt}, SizeCase{"5", "5 5", std::nullopt},
                    SizeCase{"0x10", "5", std::nullopt}, SizeCase{"   ", "5", std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
