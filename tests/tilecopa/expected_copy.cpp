/*
 * Works out the map a copy must produce straight from the fixture descriptions. The result is the
 * target with a rectangle of 7-byte Tiles overwritten from the chosen source level. The source's
 * Locations on that level and inside the rectangle are then appended with shifted coordinates and
 * remapped template indexes. A source template that matches a target template by name and fixed
 * bytes reuses the target's index; any other used one is appended once.
 */
#include "expected_copy.h"

namespace tilecopa_fixtures {
namespace {

Bytes LevelOf(const FixtureMap& map, int level) {
  // Level 0 is the ground. A missing explicit level falls back to PatternLevel built from the
  // fixture's seed.
  if (level == 0) return map.ground ? *map.ground : PatternLevel(map.tileSeed, 0, map.size);
  return map.underground ? *map.underground : PatternLevel(map.tileSeed, 1, map.size);
}

bool SameTemplate(const FixtureTemplate& a, const FixtureTemplate& b) {
  return a.name == b.name && a.fixed == b.fixed;
}

bool Inside(int v, int from, int count) {
  return v >= from && v < from + count;
}

}  // namespace

FixtureMap ExpectedCopy(const FixtureMap& source, const FixtureMap& target, const Rect& r) {
  FixtureMap out = target;
  // The target's stated counts are dropped because the output's template and location lists can
  // grow.
  out.templateCount.reset();
  out.locationCount.reset();

  const Bytes from = LevelOf(source, r.sl);
  Bytes into = LevelOf(target, r.tl);
  // A Tile's offset is 7 * (y * size + x). For example, source x=2, y=3 in a 10-wide map starts at
  // byte 224. Nothing is bounds-checked here, so the Rect must fit both maps.
  for (int i = 0; i < r.dy; ++i)
    for (int j = 0; j < r.dx; ++j)
      for (int b = 0; b < 7; ++b)
        into[7 * ((r.ty + i) * target.size + r.tx + j) + b] =
            from[7 * ((r.sy + i) * source.size + r.sx + j) + b];
  out.ground = LevelOf(target, 0);
  if (target.hasUnderground) out.underground = LevelOf(target, 1);
  (r.tl == 0 ? out.ground : out.underground) = into;

  std::vector<FixtureLocation> copied;
  std::vector<bool> used(source.templates.size(), false);
  for (const auto& loc : source.locations) {
    if (loc.level != r.sl) continue;
    // allColumns and allRows skip the range test on their own axis only.
    if (!r.allColumns && !Inside(loc.x, r.sx, r.dx)) continue;
    if (!r.allRows && !Inside(loc.y, r.sy, r.dy)) continue;
    copied.push_back(loc);
    used[static_cast<std::size_t>(loc.templateIndex)] = true;
  }
  // -1 marks a template not yet resolved. The first matching target template wins; unused source
  // templates stay -1.
  std::vector<int> index(source.templates.size(), -1);
  for (std::size_t s = 0; s < source.templates.size(); ++s) {
    if (!used[s]) continue;
    for (std::size_t t = 0; t < target.templates.size() && index[s] < 0; ++t)
      if (SameTemplate(source.templates[s], target.templates[t])) index[s] = static_cast<int>(t);
    if (index[s] < 0) {
      index[s] = static_cast<int>(out.templates.size());
      out.templates.push_back(source.templates[s]);
    }
  }
  for (auto loc : copied) {
    // Shifts by the target origin minus the source origin. For example, x=3 with sx=2 and tx=5
    // becomes 6.
    loc.x = static_cast<std::uint8_t>(loc.x + r.tx - r.sx);
    loc.y = static_cast<std::uint8_t>(loc.y + r.ty - r.sy);
    loc.level = static_cast<std::uint8_t>(r.tl);
    loc.templateIndex = index[static_cast<std::size_t>(loc.templateIndex)];
    out.locations.push_back(loc);
  }
  return out;
}

}  // namespace tilecopa_fixtures
