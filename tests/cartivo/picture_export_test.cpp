/*
 * Tests of exporting a terrain picture to a file: ".bmp" is added only to a path whose file name
 * has no extension, the bytes written are BmpFileBytes of the picture whatever the extension, and
 * a folder that does not exist raises MapError. A symbolic link is written through to its target,
 * which keeps its permissions, while a link to nothing raises MapError and leaves both the link
 * and the target's folder as they were.
 */
#include "cartivo/picture_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cartivo/map_error.h"
#include "support/lod_fixture.h"

namespace cartivo {
namespace {

TEST(WithBmpExtension, AddsTheExtensionOnlyWhereThereIsNone) {
  EXPECT_EQ(WithBmpExtension("/maps/terrain"), "/maps/terrain.bmp");
  EXPECT_EQ(WithBmpExtension("/maps/terrain.png"), "/maps/terrain.png");
  // A dot in a folder name is no extension: only the last component counts.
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

// A picture exported onto a link (a terrain picture of another folder linked into the work
// folder) replaces the linked file with its permissions; a link to nothing is refused.
TEST(ExportPicture, WritesTheFileALinkLeadsTo) {
  namespace fs = std::filesystem;
  fixtures::TempDir dir;
  fs::create_directory(dir / "pictures");
  const auto real = dir / "pictures" / "real.bmp";
  fixtures::WriteFile(real, {'o', 'l', 'd'});
  ::chmod(real.c_str(), 0640);
  const auto link = dir / "link.bmp";
  fs::create_symlink("pictures/real.bmp", link);
  const TerrainPicture picture{2, std::vector<Pixel>(4, kTerrainColours[kRock])};
  ExportPicture(picture, link.string());
  // The link itself stays a link; only the file it leads to is rewritten.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fixtures::ReadFile(real), BmpFileBytes(picture));
  EXPECT_EQ(fs::status(real).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // With its target gone the link leads to nothing.
  fs::remove(real);
  try {
    ExportPicture(picture, link.string());
    ADD_FAILURE() << "no error";
  } catch (const MapError& e) {
    EXPECT_EQ(std::string(e.what()),
              link.string() + " is a symbolic link to " + real.string() + ", which does not exist");
  }
  EXPECT_TRUE(fs::is_symlink(link));
  // The refused export created no file where the link points.
  EXPECT_TRUE(fs::is_empty(dir / "pictures"));
}

}  // namespace
}  // namespace cartivo
