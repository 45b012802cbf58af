/*
 * Checks three qz helpers: TestBufferBit reads one bit of a byte buffer, ShowVariant passes a
 * variant's text to a callback, and Stringer keeps its own copy of the lines it is given.
 */
#include <gtest/gtest.h>

#include "qz/stringer.h"
#include "qz/test_buffer_bit.h"
#include "qz/variant_text.h"

namespace {

TEST(TestBufferBit, ReadsBitNOfTheBuffer) {
  const std::uint8_t buffer[2] = {0x00, 0x02};
  // Bits count from the low bit of the first byte, so 0x02 in byte 1 is bit 1 + 8 = 9.
  EXPECT_TRUE(qz::TestBufferBit(buffer, 9));
  EXPECT_FALSE(qz::TestBufferBit(buffer, 8));
  EXPECT_FALSE(qz::TestBufferBit(buffer, 1));
  EXPECT_FALSE(qz::TestBufferBit(buffer, 16));  // beyond the buffer
}

TEST(VariantText, ShownValues) {
  struct Case {
    qz::Variant value;
    const char* shown;
  } cases[] = {
      {true, "T "},
      {false, "F "},
      {std::string(), " "},
      {std::int64_t{7}, "7 "},
      {std::string("Internal Error: Wrong list 3"), "Internal Error: Wrong list 3 "},
      {qz::Variant{}, " "},
  };
  for (const auto& c : cases) {
    std::string shown;
    qz::ShowVariant(c.value, [&shown](const std::string& text) { shown = text; });
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(Stringer, ItemsAreCopies) {
  qz::Stringer stringer;
  std::vector<std::string> lines = {"a", "b"};
  stringer.SetItems(lines);
  // Clearing the source afterwards must not change the stringer's items.
  lines.clear();
  EXPECT_EQ(stringer.Items(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
