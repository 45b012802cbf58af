/*
 * Tests qz::SetBufferBit, which sets or clears one bit of a byte span and reports whether the bit
 * was inside the span. Bit n lives in byte n / 8 under mask 1 << (n % 8); an index past the span
 * returns false and writes nothing.
 */
#include "qz/buffer_bits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

struct BitCase {
  std::uint32_t bit;
  bool value;
  std::array<std::uint8_t, 3> before, after;
};

void PrintTo(const BitCase& c, std::ostream* os) {
  *os << "bit " << c.bit << (c.value ? " set" : " cleared");
}

class SetBufferBitTable : public testing::TestWithParam<BitCase> {};

TEST_P(SetBufferBitTable, TouchesOnlyItsBit) {
  const BitCase& c = GetParam();
  std::array<std::uint8_t, 3> buffer = c.before;
  EXPECT_TRUE(qz::SetBufferBit(buffer, c.bit, c.value));
  EXPECT_EQ(buffer, c.after);
}

// Example: bit 9 is byte 1, mask 0x02, so clearing it in 0xFF gives 0xFD. Bit 23 is the top bit
// 0x80 of byte 2. The last case sets bit 4, which is already set (0x10): nothing changes and the
// call still returns true.
INSTANTIATE_TEST_SUITE_P(Bits, SetBufferBitTable,
                         testing::Values(BitCase{9, true, {0, 0, 0}, {0, 0x02, 0}},
                                         BitCase{9, false, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFD, 0xFF}},
                                         BitCase{0, true, {0, 0, 0}, {0x01, 0, 0}},
                                         BitCase{7, true, {0, 0, 0}, {0x80, 0, 0}},
                                         BitCase{23, true, {0, 0, 0}, {0, 0, 0x80}},
                                         BitCase{4, true, {0x10, 0, 0}, {0x10, 0, 0}}));

TEST(SetBufferBit, RefusesABitBeyondItsBuffer) {
  std::array<std::uint8_t, 3> bytes{0, 0, 0};
  // The span covers only two bytes, so bit 16 is the first one outside it. The third byte staying
  // 0 shows nothing is written past the span, and 0xFFFFFFFF shows that the largest index is
  // refused too.
  const std::span<std::uint8_t> first_two(bytes.data(), 2);
  for (const std::uint32_t bit : {16u, 17u, 23u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(qz::SetBufferBit(first_two, bit, true)) << bit;
    EXPECT_FALSE(qz::SetBufferBit(first_two, bit, false)) << bit;
  }
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 3>{0, 0, 0}));
  // An empty span refuses even bit 0.
  EXPECT_FALSE(qz::SetBufferBit({}, 0, true));
}

}  // namespace
