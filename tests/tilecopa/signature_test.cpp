// The marks of the Objects Table's first entry.
#include <gtest/gtest.h>

#include <algorithm>

#include "map_fixture.h"
#include "tilecopa/layout/signature.h"

namespace {

using namespace tilecopa;
using namespace tilecopa_fixtures;

TEST(Signature, MatchesOnlyWhollyInsideTheData) {
  Bytes data(5, 0);
  data.insert(data.end(), kSignature.begin(), kSignature.end());
  EXPECT_EQ(*FindSequence(data, kSignature), 5);
  EXPECT_FALSE(FindSequence(data, kSignature, 6));
  Bytes cut(data.begin(), data.end() - 1);
  EXPECT_FALSE(FindSequence(cut, kSignature));
  EXPECT_FALSE(FindSequence(Bytes{}, kSignature));
  // The Needed sequence is the Signature's template as the fixture writes it.
  const Bytes map = BuildMap(FixtureMap{});
  EXPECT_EQ(FindSequence(map, kNeededSequence), FindSequence(map, kSignature));
}

}  // namespace
