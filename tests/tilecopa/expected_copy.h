// What a copy must produce, worked out Tile by Tile and object by object from the fixtures
// themselves, independently of how the tool slices the input bytes.
#pragma once

#include "map_fixture.h"

namespace tilecopa_fixtures {

// The copy's parameters after normalisation, as a test states them by hand.
struct Rect {
  int sx = 0, sy = 0, tx = 0, ty = 0, dx = 0, dy = 0;
  bool allColumns = false, allRows = false;
  int sl = 0, tl = 0;
};

FixtureMap ExpectedCopy(const FixtureMap& source, const FixtureMap& target, const Rect& rect);

}  // namespace tilecopa_fixtures
