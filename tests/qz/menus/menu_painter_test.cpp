/*
 * Checks how TQzMenu derives its colours from the installed scheme and from its own colour
 * settings. It also covers how the painter builds the faded glyphs and the shadow corner, strips
 * mnemonic marks and measures items. The Scheme here keeps its colours in a mutable map, so a test
 * can change one and call UpdateColors again. Every colour is read after an UpdateColors call.
 */
#include "qz/menus/menu_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>

#include "qz/graphics/color_math.h"

namespace qz {
namespace {

// A scheme whose colours the tests set one by one.
struct Scheme : SystemColorTable {
  std::map<int, TColor> colors = {{COLOR_BTNFACE, 0xC0C0C0},   {COLOR_MENU, 0xC8D0D4},
                                  {COLOR_HIGHLIGHT, 0x6A240A}, {COLOR_BTNSHADOW, 0x808080},
                                  {COLOR_MENUBAR, 0xF0F0F0},   {COLOR_MENUTEXT, 0}};
  TColor SysColor(int index) const override {
    const auto it = colors.find(index);
    return it == colors.end() ? 0 : it->second;
  }
};

class QzMenuPainter : public ::testing::Test {
 protected:
  void SetUp() override { InstallSystemColors(&scheme_); }
  void TearDown() override { InstallSystemColors(nullptr); }
  Scheme scheme_;
};

TEST_F(QzMenuPainter, HighlightLikeTheFaceIsReplacedByAFixedBlue) {
  scheme_.colors[COLOR_HIGHLIGHT] = 0xB0B0B0;
  TQzMenu menu;
  menu.UpdateColors();
  EXPECT_EQ(menu.Highlight(), 0xC56A31);
}

TEST_F(QzMenuPainter, VeryLightHighlightIsDarkenedToLightness170) {
  scheme_.colors[COLOR_HIGHLIGHT] = 0xFFE0C0;
  TQzMenu menu;
  menu.UpdateColors();
  // The colour is shifted by 170 minus its own lightness; the second check only bounds the result
  // below 175.
  EXPECT_EQ(menu.Highlight(), ChangeLightness(0xFFE0C0, 170 - Lightness(0xFFE0C0)));
  EXPECT_LT(Lightness(menu.Highlight()), 175);
}

TEST_F(QzMenuPainter, MenuColourLikeTheFaceGivesALighterTextBackground) {
  TQzMenu menu;
  menu.UpdateColors();
  EXPECT_EQ(menu.MenuBack(), 0xC8D0D4);
  // The default 0xC8D0D4 is kept as it is. 0xC4C0C0 lies close to the face, so it is instead mixed
  // with white at 50 and comes out lighter than the face.
  scheme_.colors[COLOR_MENU] = 0xC4C0C0;
  menu.UpdateColors();
  EXPECT_EQ(menu.MenuBack(), MixColors(0xC4C0C0, clWhite, 50));
  EXPECT_GT(Lightness(menu.MenuBack()), Lightness(menu.Face()));
}

TEST_F(QzMenuPainter, SetColoursAreTakenAndTheRestDerivedFromThem) {
  TQzMenu menu;
  menu.SelectedColor = 0x123456;
  menu.HighlightColor = 0x654321;
  menu.UpdateColors();
  EXPECT_EQ(menu.Highlight(), 0x654321);
  EXPECT_EQ(menu.SelectedFill(), 0x123456);
  // Set colours are taken as they are, and the check background is derived from the selected one.
  EXPECT_EQ(menu.CheckBack(), MixColors(0x123456, clWhite, 160));
  menu.CheckColor = clBtnShadow;
  menu.UpdateColors();
  // clBtnShadow resolves through the installed scheme to its 0x808080.
  EXPECT_EQ(menu.CheckBack(), 0x808080);
  // The selection keeps its distance from the face and the menu colour.
  TQzMenu derived;
  derived.UpdateColors();
  EXPECT_GE(ColorDistance(derived.SelectedFill(), derived.Face()), 800);
  EXPECT_GE(ColorDistance(derived.SelectedFill(), derived.MenuBack()), 1000);
}

TEST_F(QzMenuPainter, FadedGlyphsAreThirtyPercentGlyph) {
  TQzMenu menu;
  menu.UpdateColors();
  ASSERT_EQ(menu.FadedCheck().Width(), 13);
  ASSERT_EQ(menu.FadedRadio().Height(), 13);
  ASSERT_FALSE(menu.FadedRadioChecked().Empty());
  const std::uint32_t fade = ColorToPixel(MixColors(0xC0C0C0, 0x808080, 60));
  // The check's frame is grey: 76 parts grey, 180 parts the fade colour.
  EXPECT_EQ(menu.FadedCheck().ScanLine(0)[0],
            static_cast<std::uint32_t>(MixRGB(0x808080, static_cast<TColor>(fade), 76)));
}

TEST_F(QzMenuPainter, ShadowCornerDarkensTheMenuBarByTheTable) {
  TQzMenu menu;
  menu.UpdateColors();
  ASSERT_EQ(menu.Shadow().Width(), 4);
  ASSERT_EQ(menu.Shadow().Height(), 5);
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Each pixel is the menu bar colour shifted by its table entry minus 255.
      EXPECT_EQ(menu.Shadow().ScanLine(r)[c],
                ColorToPixel(ChangeLightness(0xF0F0F0, kShadowTable[r][c] - 255)))
          << r << "," << c;
    }
  }
  EXPECT_EQ(menu.Shadow().ScanLine(4)[0], ColorToPixel(ChangeLightness(0xF0F0F0, -111)));
  scheme_.colors[COLOR_MENUBAR] = 0x808080;
  menu.UpdateColors();
  EXPECT_EQ(menu.MenuBarRGB(), 0x808080);
  EXPECT_EQ(menu.Shadow().ScanLine(0)[0], ColorToPixel(ChangeLightness(0x808080, -13)));
}

TEST(QzMenuText, StripAmpersandsDropsMarksAndKeepsDoubledOnes) {
  EXPECT_EQ(StripAmpersands("Save &As..."), "Save As...");
  EXPECT_EQ(StripAmpersands("Fish && Chips"), "Fish & Chips");
  // In "&&&x&", the "&&" gives "&", the "&x" gives "x" and the trailing "&" is dropped.
  EXPECT_EQ(StripAmpersands("&&&x&"), "&x");
}

class QzMenuMeasure : public QzMenuPainter {
 protected:
  void Measure(const MenuItemInfo& item, const MenuImages* images, int& w, int& h) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    Canvas canvas(painter);
    menu_.MeasureItem(item, images, canvas, w, h);
  }
  int Width(const QString& s) const { return QFontMetrics(menu_.Font.Font).horizontalAdvance(s); }

  TQzMenu menu_;
};

TEST_F(QzMenuMeasure, DropDownItemsAreAtLeastTwentyHighAndSeparatorsFive) {
  // A 6-pixel font keeps the text from raising the item above its 20-pixel minimum.
  menu_.Font.Font.setPixelSize(6);
  int w = 0, h = 0;
  // Width is the 22-pixel column, plus the text, plus 12 more; a separator is 5 high and has no
  // text. With 24 x 24 images the item becomes 30 high and the column 32.
  Measure({"Open", "", false, false, false, -1}, nullptr, w, h);
  EXPECT_EQ(h, 20);
  EXPECT_EQ(w, 22 + Width("Open") + 12);
  Measure({"", "", true, false, false, -1}, nullptr, w, h);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(w, 22 + 12);
  const MenuImages images{24, 24};
  Measure({"Open", "", false, false, false, 0}, &images, w, h);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(w, 32 + Width("Open") + 12);
}

TEST_F(QzMenuMeasure, CaptionsMeasureWithoutTheirMarks) {
  int w = 0, h = 0;
  Measure({"Save &As...", "", false, false, false, -1}, nullptr, w, h);
  const int column = h + 2;
  EXPECT_EQ(w, column + Width("Save As...") + 12);
  Measure({"Fish && Chips", "Ctrl+F", false, false, false, -1}, nullptr, w, h);
  // The column is the item height plus 2. A shortcut adds its own width and 18 pixels beyond the
  // 12.
  EXPECT_EQ(w, column + Width("Fish & ChipsCtrl+F") + 30);
}

TEST_F(QzMenuMeasure, BarItemsKeepTheirHeightAndMeasureTheirText) {
  int w = 0, h = 17;
  Measure({"&File", "", false, true, true, -1}, nullptr, w, h);
  // The height passed in, 17, stays. Width is the stripped caption plus 4, or plus the 16-pixel
  // image and 9. A bar separator measures -7 without images and 20 with them.
  EXPECT_EQ(h, 17);
  EXPECT_EQ(w, Width("File") + 4);
  const MenuImages images{16, 16};
  Measure({"&File", "", false, true, true, 2}, &images, w, h);
  EXPECT_EQ(w, Width("File") + 16 + 9);
  Measure({"", "", true, true, false, -1}, nullptr, w, h);
  EXPECT_EQ(w, -7);
  Measure({"", "", true, true, false, 1}, &images, w, h);
  EXPECT_EQ(w, 20);
}

}  // namespace
}  // namespace qz
