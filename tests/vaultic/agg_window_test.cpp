// AGG archives in the main window: their rows and filter, and every entry extracted.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "common/bytes.h"
#include "formats/agg_fixture.h"
#include "window_fixture.h"

namespace {

class AggWindowTest : public vaultic_test::WindowTest {
 protected:
  std::unique_ptr<vaultic::TVaultic> StartOnSample(std::vector<fixtures::AggFixtureEntry> extra) {
    auto entries = fixtures::SampleAggIIEntries(fixtures::TestAggPalette());
    entries.insert(entries.end(), extra.begin(), extra.end());
    fixtures::AggFixtureOptions options;
    options.hmmii = true;
    const auto path = dir.path() / "HEROES2.AGG";
    fixtures::WriteFile(path, fixtures::BuildAgg(entries, options));
    return Start({path.string()});
  }
  static void TypeFilter(vaultic::TVaultic& w, const QString& text) {
    QLineEdit* edit = w.findChild<QComboBox*>("CB1")->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
};

// The rows take the AGG type codes and follow the filter; "Select All" and "Extract" then
// write every entry: pictures, tiles and sprites as BMPs in the archive's own palette, the
// sound as a WAV, the rest as they are.
TEST_F(AggWindowTest, EveryEntryListsAndExtractsFromTheWindow) {
  auto w = StartOnSample({{"NOTES.TXT", {1}, {}, {}}});
  ASSERT_EQ(w->archive().kind, formats::ArchiveKind::akAggHMMII);
  QListWidget* list = List(*w);
  EXPECT_EQ(Rows(list), QStringList({"KB.PAL:9", "VIEW.BMP:4", "BUGLE.82M:5", "GROUND.TIL:7",
                                     "HERO.ICN:22", "SMALL.FNT:11", "NOTES.TXT:21"}));
  EXPECT_TRUE(w->findChild<QComboBox*>("CB1")->isVisible());
  TypeFilter(*w, "*.ic");  // still being typed
  EXPECT_EQ(list->count(), 7);
  TypeFilter(*w, "*.icn");
  EXPECT_EQ(Rows(list), QStringList({"HERO.ICN:22"}));
  EXPECT_EQ(w->archive().rowMap.rows, (std::vector<std::uint32_t>{4}));
  TypeFilter(*w, "*.txt");  // an ending the AGG table does not know
  EXPECT_EQ(Rows(list), QStringList({"NOTES.TXT:21"}));
  TypeFilter(*w, "*.*");
  ASSERT_EQ(list->count(), 7);

  const auto out = dir.path() / "out";
  w->SetIn().ExtractPath = out.string() + "/";
  w->findChild<QAction*>("SelectAll1")->trigger();
  w->findChild<QToolButton*>("SaveSingle")->click();
  EXPECT_TRUE(dialogs.shown().empty()) << dialogs.shown()[0].text;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(out))
    files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files,
            (std::vector<std::string>{"BUGLE.wav", "GROUND.TIL", "GROUND_001.bmp", "GROUND_002.bmp",
                                      "GROUND_003.bmp", "HERO.ICN", "HERO_001.bmp", "HERO_002.bmp",
                                      "KB.PAL", "NOTES.TXT", "SMALL.FNT", "VIEW.bmp"}));
  // Colour 120 of the archive's KB.PAL, level times 4, as blue, green, red.
  const auto kb = fixtures::TestAggPalette();
  const auto sprite = fixtures::ReadFile(out / "HERO_001.bmp");
  ASSERT_GE(sprite.size(), 1078u);
  EXPECT_EQ(sprite[54 + 4 * 120 + 2], kb[3 * 120] * 4);
  EXPECT_EQ(sprite[54 + 4 * 120 + 1], kb[3 * 120 + 1] * 4);
  EXPECT_EQ(sprite[54 + 4 * 120], kb[3 * 120 + 2] * 4);
  EXPECT_EQ(common::GetU32(&sprite[18]), 6u);
  EXPECT_EQ(common::GetU32(&sprite[22]), 5u);
}

}  // namespace
