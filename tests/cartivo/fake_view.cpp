/*
 * FakeView stands in for the window that shows a loaded map. ShowLoadedMap counts its calls and
 * renders each Level's bytes with LevelPicture at the loaded size. It also copies the size and
 * whether an underground Level exists, clears both option ticks, and picks the format choice from
 * the map's version. DisplayedLevel then redraws the stored picture through DisplayedPicture,
 * padding with the water colour for the ground and the rock colour for the underground.
 */
#include "fake_view.h"

namespace cartivo_test {

using namespace cartivo;

void FakeView::ShowLoadedMap(const LoadedMap& map) {
  ++shown;
  // Each Level's slice starts at its offset in the map bytes and spans LevelBytes().
  const auto level = [&](std::int64_t offset) {
    return LevelPicture(std::span(map.bytes).subspan(static_cast<std::size_t>(offset),
                                                     static_cast<std::size_t>(map.LevelBytes())),
                        map.loadedSize, kTerrainColours);
  };
  groundPicture = level(map.ground);
  // Without an underground Level the picture is left empty.
  undergroundPicture = map.underground ? level(*map.underground) : TerrainPicture{};
  currentSize = map.loadedSize;
  hasUnderground = map.underground.has_value();
  extendRoads = convertEnters = false;
  const auto version = map.Version();
  // Version 51 selects Wyrdane, version 28 selects Sod, and any other version hides the choice.
  format = version == 51   ? FormatChoice::Wyrdane
           : version == 28 ? FormatChoice::Sod
                           : FormatChoice::Hidden;
}

TerrainPicture FakeView::DisplayedLevel(LevelKind level) const {
  return level == LevelKind::Ground
             ? DisplayedPicture(RowsOf(groundPicture), currentSize, kTerrainColours[kWater])
             : DisplayedPicture(RowsOf(undergroundPicture), currentSize, kTerrainColours[kRock]);
}

}  // namespace cartivo_test
