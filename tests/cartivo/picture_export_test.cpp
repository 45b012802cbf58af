#include "cartivo/picture_export.h"

#include <gtest/gtest.h>

#include "cartivo/map_error.h"
#include "support/lod_fixture.h"

namespace cartivo {
namespace {

TEST(WithBmpExtension, AddsTheExtensionOnlyWhereThereIsNone) {
  EXPECT_EQ(WithBmpExtension("/maps/terrain"), "/maps/terrain.bmp");
  EXPECT_EQ(WithBmpExtension("/maps/terrain.png"), "/maps/terrain.png");
  EXPECT_EQ(WithBmpExtension("/maps.v2/terrain"), "/maps.v2/terrain.bmp");
}

TEST(ExportPicture, WritesBmpDataWhateverTheExtension) {
  fixtures::TempDir dir;
  const TerrainPicture picture{3, std::vector<Pixel>(9, kTerrainColours[kWater])};
  const auto path = dir / "terrain.png";
  ExportPicture(picture, path.string());
  EXPECT_EQ(fixtures::ReadFile(path), BmpFileBytes(picture));
  EXPECT_THROW(ExportPicture(picture, (dir / "no folder" / "terrain.bmp").string()), MapError);
}

}  // namespace
}  // namespace cartivo
