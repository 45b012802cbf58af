// Importing pictures into the window's Levels and exporting what it shows, with scripted
// dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "cartivo/window/main_form.h"
#include "map_fixture.h"
#include "packed_files.h"
#include "platform/scripted_dialogs.h"
#include "qz/speed_button/qz_speed_button.h"

namespace cartivo_test {
namespace {

using namespace cartivo;
namespace fs = std::filesystem;

class PictureCommandsTest : public ::testing::Test {
 protected:
  // Built from the temporary folder and the scripted dialogs, which as earlier members exist
  // before form_.
  PictureCommandsTest()
      : form_({dialogs_, folder_.path().string() + "/", "gzip", "", MapRandom(7)}) {}

  // Opens a packed map of 18 x 18 Tiles.
  void OpenMap(bool underground) {
    tilecopa_fixtures::FixtureMap fixture;
    fixture.size = 18;
    fixture.hasUnderground = underground ? 1 : 0;
    fixture.templates = {tilecopa_fixtures::SignatureTemplate()};
    const fs::path file = folder_.path() / "north.h3m";
    WritePackedMap(file, tilecopa_fixtures::BuildMap(fixture));
    dialogs_.QueuePath(file);
    form_.OpenClick();
    ASSERT_TRUE(form_.Map().IsOpen());
  }

  // A side x side picture file of one colour.
  fs::path WritePicture(const std::string& name, int side, QRgb colour) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    const fs::path file = folder_.path() / name;
    // Saved as BMP whatever the name's extension; the test fails here if Qt cannot write it.
    EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
    return file;
  }

  // The path answers the import's file dialog and filter_answer answers its question. In these
  // tests idCancel places the picture unscaled at the top left, and idNo scales it.
  void Import(LevelKind level, const fs::path& picture, int filter_answer) {
    dialogs_.QueuePath(picture);
    dialogs_.QueueAnswer(filter_answer);
    form_.ImportClick(level);
  }

  // The number of pixels of the displayed picture of level that have terrain t.
  int Count(LevelKind level, int t) const {
    int n = 0;
    // Counts only pixels exactly equal to terrain t's colour.
    for (const Pixel p : form_.DisplayedLevel(level).pixels) n += p == kTerrainColours[t];
    return n;
  }

  TempFolder folder_;
  platform::ScriptedDialogs dialogs_;
  TForm1 form_;
};

// The terrain index that pure red snaps to in SnapToTerrainColors.
constexpr int kSubterranean = 6;

TEST_F(PictureCommandsTest, ASmallerPictureFillsTheTopLeftTiles) {
  OpenMap(true);
  Import(LevelKind::Ground, WritePicture("red.bmp", 10, qRgb(255, 0, 0)), platform::idCancel);
  // No dialog text means the import raised no error.
  EXPECT_TRUE(dialogs_.texts().empty()) << dialogs_.texts().front();
  // The 10 x 10 picture covers 100 Tiles; the other 224 of the 324 are water.
  EXPECT_EQ(Count(LevelKind::Ground, kSubterranean), 100);
  EXPECT_EQ(Count(LevelKind::Ground, kWater), 18 * 18 - 100);
  // (9, 9) is the picture's last pixel, at its bottom-right corner.
  EXPECT_EQ(form_.DisplayedLevel(LevelKind::Ground).At(9, 9), kTerrainColours[kSubterranean]);
  EXPECT_TRUE(form_.Modified());
  // The underground, present since loading, stays on.
  EXPECT_TRUE(form_.UndergroundButton()->Down());
}

TEST_F(PictureCommandsTest, ScaledPictureLargerThanTheMapIsCutOff) {
  OpenMap(false);
  Import(LevelKind::Ground, WritePicture("red.bmp", 10, qRgb(255, 0, 0)), platform::idNo);
  // Scaled up, the picture overflows the 18 x 18 map, and the part that remains covers every Tile.
  EXPECT_EQ(Count(LevelKind::Ground, kSubterranean), 18 * 18);
}

TEST_F(PictureCommandsTest, UndergroundImportTurnsTheUndergroundOn) {
  OpenMap(false);
  EXPECT_FALSE(form_.UndergroundButton()->Down());
  EXPECT_FALSE(form_.UndergroundExport()->isEnabled());
  // Blue snaps to water: the 4 x 4 picture gives 16 water Tiles, and the other 308 are rock.
  Import(LevelKind::Underground, WritePicture("blue.bmp", 4, qRgb(0, 0, 255)), platform::idCancel);
  EXPECT_TRUE(form_.UndergroundButton()->Down());
  EXPECT_TRUE(form_.UndergroundExport()->isEnabled());
  EXPECT_EQ(Count(LevelKind::Underground, kWater), 16);
  EXPECT_EQ(Count(LevelKind::Underground, kRock), 18 * 18 - 16);
}

TEST_F(PictureCommandsTest, GroundImportReleasesTheUndergroundWithoutItsPicture) {
  OpenMap(false);
  form_.show();
  // The underground is switched on by a real click, with no picture for it.
  QTest::mouseClick(form_.UndergroundButton()->Widget(), Qt::LeftButton);
  ASSERT_TRUE(form_.UndergroundButton()->Down());
  Import(LevelKind::Ground, WritePicture("red.bmp", 4, qRgb(255, 0, 0)), platform::idCancel);
  EXPECT_FALSE(form_.UndergroundButton()->Down());
}

TEST_F(PictureCommandsTest, AnUnreadablePictureIsReportedAndChangesNothing) {
  OpenMap(true);
  const fs::path bad = folder_.path() / "bad.png";
  // Thirty bytes written packed, which make no picture, under a .png name.
  WritePackedMap(bad, Bytes(30, 1));
  // Kept so the test can check that the failed import leaves the ground picture as it was.
  const std::vector<Pixel> before = form_.DisplayedLevel(LevelKind::Ground).pixels;
  dialogs_.QueuePath(bad);
  form_.ImportClick(LevelKind::Ground);
  EXPECT_EQ(dialogs_.texts().size(), 1u);
  EXPECT_FALSE(form_.Modified());
  EXPECT_EQ(form_.DisplayedLevel(LevelKind::Ground).pixels, before);
}

TEST_F(PictureCommandsTest, ExportWritesTheDisplayedPictureAsBmp) {
  OpenMap(true);
  // Exported as BMP bytes even under a .png name.
  dialogs_.QueuePath(folder_.path() / "terrain.png");
  form_.ExportClick(LevelKind::Underground);
  EXPECT_EQ(ReadBytes(folder_.path() / "terrain.png"),
            BmpFileBytes(form_.DisplayedLevel(LevelKind::Underground)));
  // A name without an extension is written with .bmp added.
  dialogs_.QueuePath(folder_.path() / "terrain");
  form_.ExportClick(LevelKind::Ground);
  EXPECT_EQ(ReadBytes(folder_.path() / "terrain.bmp"),
            BmpFileBytes(form_.DisplayedLevel(LevelKind::Ground)));
}

// "Save As" and "Export" complete a name typed without its extension; the file of the
// completed name, another map or picture of the user's, is asked about before it is replaced,
// and "No" leaves it alone.
TEST_F(PictureCommandsTest, ANameCompletedWithItsExtensionIsAskedAboutBeforeItIsReplaced) {
  OpenMap(true);
  form_.show();
  const fs::path other_map = folder_.path() / "other.h3m";
  const fs::path other_picture = WritePicture("x.bmp", 2, qRgb(0, 0, 0));
  std::ofstream(other_map) << "the user's other map";
  const auto map_before = ReadBytes(other_map);
  const auto picture_before = ReadBytes(other_picture);
  struct Case {
    const char* what;
    const char* typed;
    fs::path replaced;
    std::function<void()> start;
  };
  const Case cases[] = {
      {"Save As", "other", other_map, [this] { form_.SaveAsClick(); }},
      {"Export", "x", other_picture,
       [this] { QTest::mouseClick(form_.UndergroundExport(), Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.Clear();
    // Typed without an extension, so it completes to an existing file and the replace question
    // comes up.
    dialogs_.QueuePath(folder_.path() / c.typed);
    // No to the replace question sends the user back to the file dialog.
    dialogs_.QueueAnswer(platform::idNo);
    dialogs_.QueuePath(std::nullopt);  // back in the dialog, the user cancels
    c.start();
    EXPECT_EQ(dialogs_.texts(),
              std::vector<std::string>{c.replaced.filename().string() +
                                       " already exists.\nDo you want to replace it?"});
    // Nothing is written under the bare typed name either.
    EXPECT_FALSE(fs::exists(folder_.path() / c.typed));
  }
  EXPECT_EQ(ReadBytes(other_map), map_before);
  EXPECT_EQ(ReadBytes(other_picture), picture_before);
  // The cancelled Save As keeps the map's own name.
  EXPECT_EQ(form_.MapFileName(), (folder_.path() / "north.h3m").string());

  dialogs_.QueuePath(folder_.path() / "x");
  // Yes this time, so the existing picture is overwritten with the export.
  dialogs_.QueueAnswer(platform::idYes);
  QTest::mouseClick(form_.UndergroundExport(), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(other_picture), BmpFileBytes(form_.DisplayedLevel(LevelKind::Underground)));
}

// The real "Export" button writes through a link to the linked picture, and a link that leads
// to no file is reported with the reason.
TEST_F(PictureCommandsTest, ExportButtonWritesThroughALinkAndSaysWhyALinkLeadsNowhere) {
  OpenMap(true);
  form_.show();
  fs::create_directory(folder_.path() / "pictures");
  const fs::path real = WritePicture("pictures/cave.bmp", 2, qRgb(0, 0, 0));
  const fs::path link = folder_.path() / "cave.bmp";
  // A relative target, resolved against the link's folder.
  fs::create_symlink("pictures/cave.bmp", link);
  dialogs_.QueuePath(link);
  dialogs_.QueueAnswer(platform::idYes);  // replace the picture
  QTest::mouseClick(form_.UndergroundExport(), Qt::LeftButton);
  EXPECT_EQ(dialogs_.texts(),
            std::vector<std::string>{"cave.bmp already exists.\nDo you want to replace it?"});
  // The write went through to the target: the link is still a link, and the real picture holds the
  // export.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), BmpFileBytes(form_.DisplayedLevel(LevelKind::Underground)));

  // The link now leads nowhere. Only the error message is expected, so no answer is queued.
  fs::remove(real);
  dialogs_.Clear();
  dialogs_.QueuePath(link);
  QTest::mouseClick(form_.UndergroundExport(), Qt::LeftButton);
  EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{link.string() + " is a symbolic link to " +
                                                       real.string() + ", which does not exist"});
  EXPECT_TRUE(fs::is_symlink(link));
  // The export created nothing at the missing target.
  EXPECT_TRUE(fs::is_empty(folder_.path() / "pictures"));
}

// A focused "Import" or "Export" takes Return and Enter as a click, as it takes Space.
TEST_F(PictureCommandsTest, ReturnOnAFocusedPictureButtonClicksIt) {
  struct Case {
    const char* button;
    Qt::Key key;
    LevelKind level;
    const char* file;  // exported, or none for an import
  };
  const Case cases[] = {
      {"Button1", Qt::Key_Return, LevelKind::Ground, nullptr},
      {"Button2", Qt::Key_Return, LevelKind::Ground, "ground.bmp"},
      {"Button3", Qt::Key_Enter, LevelKind::Underground, nullptr},
      {"Button4", Qt::Key_Enter, LevelKind::Underground, "underground.bmp"},
  };
  OpenMap(true);
  form_.show();
  // Qt gives focus only within the active window, so the form is activated before a button is
  // focused.
  QApplication::setActiveWindow(&form_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  const fs::path picture = WritePicture("red.bmp", 4, qRgb(255, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    dialogs_.Clear();
    // Exports queue only the save path; imports also queue idCancel for the question the import
    // asks.
    if (c.file) {
      dialogs_.QueuePath(folder_.path() / c.file);
    } else {
      dialogs_.QueuePath(picture);
      dialogs_.QueueAnswer(platform::idCancel);
    }
    const std::vector<Pixel> before = form_.DisplayedLevel(c.level).pixels;
    auto* button = form_.findChild<QPushButton*>(c.button);
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, c.key);
    // The key press, and the dialogs it opened, produced no message.
    EXPECT_EQ(dialogs_.texts(), std::vector<std::string>{});
    if (c.file) {
      EXPECT_EQ(ReadBytes(folder_.path() / c.file), BmpFileBytes(form_.DisplayedLevel(c.level)));
    } else {
      // The red picture changed the Level's pixels, so the key did start an import.
      EXPECT_NE(form_.DisplayedLevel(c.level).pixels, before);
    }
  }
}

}  // namespace
}  // namespace cartivo_test
