// The 12-byte head of a placed object.
#include <gtest/gtest.h>

#include <algorithm>

#include "map_fixture.h"
#include "tilecopa/layout/location_io.h"

namespace {

using namespace tilecopa;
using namespace tilecopa_fixtures;

// Bytes 0 to 2 are x, y and level, bytes 3 to 6 the template index and bytes 7 to 11 opaque;
// writing the parsed head must reproduce all 12 bytes.
TEST(LocationIo, RoundTripsTheHead) {
  const std::uint8_t bytes[12] = {200, 7, 1, 5, 1, 0, 0, 1, 2, 3, 4, 5};
  auto head = ReadLocationHead(std::span<const std::uint8_t>(bytes, 12), 0);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->x, 200);
  EXPECT_EQ(head->level, 1);
  // The index is read little-endian from bytes 3 to 6: 5 + 1 x 256 = 261.
  EXPECT_EQ(head->templateIndex, 261);
  std::uint8_t out[12] = {};
  WriteLocationHead(*head, out);
  EXPECT_TRUE(std::equal(out, out + 12, bytes));
  // Eleven bytes cannot hold a 12-byte head, so the read yields nothing.
  EXPECT_FALSE(ReadLocationHead(std::span<const std::uint8_t>(bytes, 11), 0));
}

}  // namespace
