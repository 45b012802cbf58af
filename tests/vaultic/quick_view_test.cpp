/*
 * Drives the quick viewer through the main window. Each test writes a fixture archive, starts the
 * program on it, selects list rows and opens the viewer with the eye tool button. It then checks
 * the shown picture as palette indices, the frame scroll bar, and the save and size commands. One
 * test runs a child copy of itself that is killed with SIGKILL, then checks that a later
 * MakeRunFolder removes the folder the killed run left behind.
 */
#include "vaultic/viewer/quick_view.h"

#include <sys/stat.h>
#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>

#include "common/work_files.h"
#include "formats/agg/agg_palette.h"
#include "formats/bmp/bmp_reader.h"
#include "preview_fixtures.h"
#include "window_fixture.h"

namespace {

using vaultic::TQuickView;

class QuickViewTest : public vaultic_test::WindowTest {
 protected:
  // Writes the fixture under the given file name in the test folder, then starts the window on
  // that file.
  std::unique_ptr<vaultic::TVaultic> StartOnLod(void (*write)(const std::filesystem::path&),
                                                const std::string& name) {
    write(dir / name);
    auto w = Start({(dir / name).string()});
    return w;
  }

  static TQuickView* Viewer(vaultic::TVaultic& w) { return w.QuickView(); }

  static void ShowViewer(vaultic::TVaultic& w) {
    // ToolButton10 is the eye button; processEvents lets the viewer take its new state before the
    // test reads it.
    QTest::mouseClick(w.findChild<QToolButton*>("ToolButton10"), Qt::LeftButton);
    QApplication::processEvents();
  }

  // A click on the bar's right arrow.
  static void Step(QScrollBar* bar) {
    // x = width - 3 lands on the arrow at the bar's right end.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() / 2));
  }

  // The palette index of the shown picture's pixel.
  static int Index(vaultic::TVaultic& w, int x, int y) {
    const QImage& image = Viewer(w)->picture();
    // -1 when nothing is shown, so a missing picture fails the comparison instead of calling
    // pixelIndex on a null image.
    return image.isNull() ? -1 : image.pixelIndex(x, y);
  }
};

TEST_F(QuickViewTest, TheEyeButtonShowsAndHidesTheViewer) {
  auto w = StartOnLod(fixtures::WritePreviewLod, "game.lod");
  auto* button = w->findChild<QToolButton*>("ToolButton10");
  ASSERT_TRUE(button->isEnabled());
  EXPECT_FALSE(Viewer(*w)->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Viewer(*w)->isVisible());
  EXPECT_EQ(Viewer(*w)->windowTitle(), "Quick Viewer");
  // The QuickView1 menu action toggles the same viewer, so it hides what the button showed.
  w->findChild<QAction*>("QuickView1")->trigger();
  EXPECT_FALSE(Viewer(*w)->isVisible());
}

TEST_F(QuickViewTest, ASpriteStartsAtItsLastGroupAndTheBarStepsThroughItsFrames) {
  auto w = StartOnLod(fixtures::WritePreviewLod, "game.lod");
  // Row 1 is HERO.DEF, three frames in two groups; the bar covers 1 to 3 and starts at 3, showing
  // fill 3, the only frame of the last group.
  Select(*w, {1});
  ShowViewer(*w);
  QScrollBar* bar = Viewer(*w)->SB1();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 3);
  EXPECT_EQ(Index(*w, 0, 0), 3);
  Step(bar);
  EXPECT_EQ(bar->value(), 2);
  EXPECT_EQ(Index(*w, 1, 1), 2);
  QTest::keyClick(bar, Qt::Key_End);
  EXPECT_EQ(Index(*w, 0, 0), 3);
}

// The viewer's work folder is made in the run's temporary folder as the run's own: when the
// program is killed outright, the next run removes the run's folder with it, whole.
TEST_F(QuickViewTest, TheNextRunRemovesTheViewersFolderOfAKilledRun) {
  // The child process runs this test again up to its end: it works in the parent's folder.
  constexpr const char* kBase = "VAULTIC2_KILLED_VIEW_FOLDER";
  // The variable is set only when absent, so the re-run child finds the parent's folder in it
  // instead of its own fresh one.
  if (!std::getenv(kBase)) ::setenv(kBase, dir.path().c_str(), 1);
  const std::filesystem::path base = std::getenv(kBase);
  const std::filesystem::path tmp = base / "tmp";
  fixtures::WritePreviewLod(base / "game.lod");
  // The threadsafe style runs the test binary again for the child, which is why the folder must
  // pass through the environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run_and_die = [&] {
    const vaultic::StartOptions options = vaultic_test::ChildRunOptions(base);
    platform::ScriptedDialogs answers;
    platform::Registry store(base / "registry");
    vaultic::TVaultic w(answers, store, options);
    w.show();
    Select(w, {1});
    ShowViewer(w);
    ::raise(SIGKILL);
  };
  // Passes only if the child dies by SIGKILL; the empty pattern accepts any error output.
  EXPECT_EXIT(run_and_die(), testing::KilledBySignal(SIGKILL), "");
  ::unsetenv(kBase);

  std::string run_folder;
  // The killed run left its run folder's path in base/run-folder; an empty line means it never got
  // that far.
  std::getline(std::ifstream(base / "run-folder"), run_folder);
  ASSERT_FALSE(run_folder.empty());
  std::vector<std::string> inside;
  for (const auto& e : std::filesystem::directory_iterator(run_folder))
    inside.push_back(e.path().filename().string());
  std::sort(inside.begin(), inside.end());
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside[0], ".modsuite-run");
  // rfind with position 0 is a prefix test: the name must start with "view-".
  EXPECT_EQ(inside[1].rfind("view-", 0), 0u) << inside[1];

  std::string error;
  // Making a new run folder in the same tmp is expected to sweep away the killed run's folder as
  // well.
  ASSERT_TRUE(common::MakeRunFolder(tmp, "modsuite-", &error).has_value()) << error;
  EXPECT_FALSE(std::filesystem::exists(run_folder)) << run_folder;
}

TEST_F(QuickViewTest, TheBarDecodesItsOwnSpriteWhateverTheArchiveBufferHolds) {
  auto w = StartOnLod(fixtures::WritePreviewLod, "game.lod");
  Select(*w, {1});
  ShowViewer(*w);
  // Another command reads the picture into the archive component's buffer meanwhile.
  ASSERT_TRUE(w->archive().LOD1.ExtractEntry(0, 0, {}));
  Step(Viewer(*w)->SB1());
  ASSERT_FALSE(Viewer(*w)->picture().isNull());
  EXPECT_EQ(Viewer(*w)->picture().size(), QSize(2, 2));
  EXPECT_EQ(Index(*w, 0, 0), 2);
}

TEST_F(QuickViewTest, ABarBeyondTheNextEntrysItemsGoesBackToTheFirst) {
  fixtures::WritePreviewAgg(dir / "heroes2.agg");
  vaultic::StartOptions o = Options({(dir / "heroes2.agg").string()});
  // Built directly from Options so the AGG is opened without StartOnLod's LOD writer.
  auto w = std::make_unique<vaultic::TVaultic>(dialogs, *registry, o);
  w->show();
  QApplication::processEvents();
  ASSERT_EQ(List(*w)->count(), 4);
  Select(*w, {1});
  ShowViewer(*w);
  QScrollBar* bar = Viewer(*w)->SB1();
  // On SET.TIL, End takes the bar to 3, the third tile {5, 6}.
  QTest::keyClick(bar, Qt::Key_End);
  EXPECT_EQ(bar->value(), 3);
  EXPECT_EQ(Index(*w, 0, 0), 5);
  Select(*w, {2});  // two tiles only
  // TWO.TIL has only two tiles, so value 3 no longer fits and the bar falls back to 1, the tile
  // {7, 8}.
  EXPECT_EQ(bar->maximum(), 2);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(Index(*w, 0, 0), 7);
  EXPECT_EQ(Index(*w, 1, 0), 8);
  Select(*w, {0});  // a picture has no frames
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(Viewer(*w)->picture().size(), QSize(2, 2));
  // The picture's indices 10 to 13 run row by row, so pixel (1, 1) is 13.
  EXPECT_EQ(Index(*w, 1, 1), 13);
  Select(*w, {3});
  Step(bar);
  EXPECT_EQ(Index(*w, 0, 0), 9);
}

TEST_F(QuickViewTest, TwoRowsKeepTheEarlierPictureAndAnotherArchiveClearsIt) {
  auto w = StartOnLod(fixtures::WritePreviewLod, "game.lod");
  ShowViewer(*w);
  EXPECT_TRUE(Viewer(*w)->picture().isNull());
  Select(*w, {0});
  EXPECT_FALSE(Viewer(*w)->SB1()->isVisible());
  EXPECT_EQ(Viewer(*w)->picture().size(), QSize(3, 2));
  EXPECT_EQ(Index(*w, 2, 1), 6);
  // Adds row 1 to the selection; with two rows selected the picture of row 0 stays.
  List(*w)->item(1)->setSelected(true);
  EXPECT_EQ(Viewer(*w)->picture().size(), QSize(3, 2));
  Select(*w, {1});
  EXPECT_EQ(Viewer(*w)->picture().size(), QSize(2, 2));
  // Another archive is opened: the sprite of the first is no longer shown.
  fixtures::WriteSecondLod(dir / "second.lod");
  // Answers the open dialog that OpenResourceFile1 shows.
  dialogs.QueuePath(dir / "second.lod");
  w->findChild<QAction*>("OpenResourceFile1")->trigger();
  ASSERT_EQ(List(*w)->count(), 1);
  EXPECT_TRUE(Viewer(*w)->picture().isNull());
  Select(*w, {0});
  EXPECT_EQ(Index(*w, 0, 0), 7);
}

TEST_F(QuickViewTest, SelectingATextEntryClearsThePicture) {
  auto w = StartOnLod(fixtures::WritePreviewLod, "game.lod");
  Select(*w, {0});
  ShowViewer(*w);
  ASSERT_FALSE(Viewer(*w)->picture().isNull());
  Select(*w, {2});
  EXPECT_TRUE(Viewer(*w)->picture().isNull());
}

TEST_F(QuickViewTest, SavesThePictureAtItsOwnSizeAndSizesTheWindowToIt) {
  auto w = StartOnLod(fixtures::WritePreviewLod, "game.lod");
  Select(*w, {0});
  ShowViewer(*w);
  TQuickView* v = Viewer(*w);
  // The window is resized first so the test can show that the saved BMP keeps the picture's own 3
  // x 2 size.
  v->resize(300, 300);
  dialogs.QueuePath(dir / "saved.bmp");
  v->findChild<QAction*>("SavePicture1")->trigger();
  ASSERT_EQ(dialogs.shown().back().kind, "save");
  EXPECT_EQ(dialogs.shown().back().filter, "BMP files|*.bmp");
  const auto saved = fixtures::ReadFile(dir / "saved.bmp");
  const auto read = formats::ReadBmp(saved);
  ASSERT_TRUE(read.picture) << read.error;
  EXPECT_EQ(read.picture->width, 3u);
  EXPECT_EQ(read.picture->height, 2u);
  // Row 1 from the top, column 2, is the last of the indices 1 to 6.
  EXPECT_EQ(read.picture->TopRow(1)[2], 6);

  v->findChild<QAction*>("Realsize1")->trigger();
  EXPECT_EQ(v->size(), QSize(33, 32));
  v->findChild<QAction*>("SetNimisize1")->trigger();
  EXPECT_EQ(v->size(), QSize(150, 150));
  EXPECT_FALSE(v->findChild<QAction*>("SaveAllPictures1")->isEnabled());
}

// "Save picture" onto a link writes the picture the link leads to, with its permissions; a
// link to nothing is reported with the reason and makes no file.
TEST_F(QuickViewTest, SavedPictureGoesThroughALink) {
  namespace fs = std::filesystem;
  auto w = StartOnLod(fixtures::WritePreviewLod, "game.lod");
  Select(*w, {0});
  ShowViewer(*w);
  fs::create_directory(dir / "pictures");
  const auto real = dir / "pictures" / "real.bmp";
  fixtures::WriteFile(real, {1, 2, 3});
  // A mode other than the default lets the later check tell that writing through the link kept the
  // target's own permissions.
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  const auto link = dir / "link.bmp";
  // The relative target resolves against the link's folder, so it leads to dir/pictures/real.bmp.
  fs::create_symlink("pictures/real.bmp", link);
  QAction* save = Viewer(*w)->findChild<QAction*>("SavePicture1");
  dialogs.QueuePath(link);
  save->trigger();
  EXPECT_EQ(dialogs.texts(), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_symlink(link));
  const auto read = formats::ReadBmp(fixtures::ReadFile(real));
  ASSERT_TRUE(read.picture) << read.error;
  EXPECT_EQ(read.picture->width, 3u);
  EXPECT_EQ(fs::status(real).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // With the target gone, the save must be refused with the reason and leave both the link and the
  // empty pictures folder as they are.
  fs::remove(real);
  dialogs.QueuePath(link);
  save->trigger();
  EXPECT_EQ(dialogs.texts(),
            std::vector<std::string>{"Cannot write: " + link.string() + " is a symbolic link to " +
                                     real.string() + ", which does not exist"});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_empty(dir / "pictures"));
}

// A look at the viewer as a user sees it; MODSUITE_SHOT_DIR keeps the picture.
TEST_F(QuickViewTest, ShowsASpriteStretchedOverItsWindow) {
  auto w = StartOnLod(fixtures::WriteShowcaseLod, "creature.lod");
  Select(*w, {0});
  ShowViewer(*w);
  TQuickView* v = Viewer(*w);
  // The window is made larger than the 96 x 64 sprite so the picture is drawn stretched.
  v->resize(300, 230);
  QApplication::processEvents();
  Step(v->SB1());
  // The events are processed so the grab shows the resized and stepped frame already painted.
  QApplication::processEvents();
  const QImage shot = v->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_EQ(v->SB1()->value(), 2);
  ASSERT_EQ(v->picture().size(), QSize(96, 64));
  // The ring of frame 2 (index 40) lies left of the middle of the stretched picture.
  const QRgb ring = v->picture().color(40);
  // The sample lands near picture pixel (40, 32), the disc centre only of the frame with x = 24 +
  // 16 * 1; the mask drops alpha before comparing colours.
  EXPECT_EQ(shot.pixel(shot.width() * 40 / 96, shot.height() / 2) & 0xFFFFFF, ring & 0xFFFFFF);
  if (const char* folder = std::getenv("MODSUITE_SHOT_DIR")) {
    // The fixture is written too, so the saved picture can be reproduced from its archive.
    shot.save(QString::fromUtf8(folder) + "/quick_viewer.png");
    fixtures::WriteShowcaseLod(std::filesystem::path(folder) / "creature.lod");
  }
}

}  // namespace
