/*
 * Checks TQzMenu::DrawItem on its own. Each Draw paints one item on a fresh 120 x 40 image filled
 * with kPaper, a colour that is not among the scheme's. A kPaper pixel therefore shows that the
 * draw never touched it. The painter itself lives through every draw of a test, so a bar item
 * marked hot while drawn open is the one whose shadow a later draw erases.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>

#include "qz/graphics/color_math.h"
#include "qz/menus/menu_glyphs.h"
#include "qz/menus/menu_painter.h"

namespace qz {
namespace {

constexpr TColor kPaper = 0x102030;

struct Scheme : SystemColorTable {
  TColor SysColor(int index) const override {
    static const std::map<int, TColor> colors = {
        {COLOR_BTNFACE, 0xC0C0C0},   {COLOR_MENU, 0xC8D0D4},    {COLOR_HIGHLIGHT, 0x6A240A},
        {COLOR_BTNSHADOW, 0x808080}, {COLOR_MENUBAR, 0xF0F0F0}, {COLOR_MENUTEXT, 0}};
    const auto it = colors.find(index);
    return it == colors.end() ? 0 : it->second;
  }
};

// One item drawn on a 120 x 40 sheet of paper.
class QzMenuDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSystemColors(&scheme_);
    // Read at each draw, so a test can change settings_ between draws.
    menu_.SystemSettings = [this] { return settings_; };
  }
  void TearDown() override { InstallSystemColors(nullptr); }

  void Draw(const MenuItemInfo& item, TRect r, MenuItemState state) {
    image_ = QImage(120, 40, QImage::Format_RGB32);
    image_.fill(ToQColor(kPaper));
    QPainter painter(&image_);
    Canvas canvas(painter);
    menu_.DrawItem(item, nullptr, canvas, r, state);
  }
  TColor Px(int x, int y) const {
    const QRgb p = image_.pixel(x, y);
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
  }

  Scheme scheme_;
  MenuSystemSettings settings_;
  TQzMenu menu_;
  QImage image_;
  // Only its address is used, as the bar item's id.
  const int file_ = 0;
};

TEST_F(QzMenuDraw, DropDownItemShowsColumnTextPartOrSelection) {
  MenuItemInfo item{"&Open", "", false, false, false, -1};
  Draw(item, {0, 0, 100, 20}, {});
  // Face at x 21 and text background at x 22 make the left column 22 wide. When selected, the
  // edges turn to the highlight and 2 pixels in is the selected fill.
  EXPECT_EQ(Px(2, 10), menu_.Face());
  EXPECT_EQ(Px(21, 1), menu_.Face());
  EXPECT_EQ(Px(22, 1), menu_.MenuBack());
  EXPECT_EQ(Px(99, 19), menu_.MenuBack());
  Draw(item, {0, 0, 100, 20}, {.selected = true});
  EXPECT_EQ(Px(0, 0), menu_.Highlight());
  EXPECT_EQ(Px(99, 19), menu_.Highlight());
  EXPECT_EQ(Px(2, 2), menu_.SelectedFill());
  Draw(item, {0, 0, 100, 20}, {.selected = true, .disabled = true});
  // Selected but disabled, the frame takes the shadow colour and no fill is drawn, so the column's
  // face still shows.
  EXPECT_EQ(Px(0, 0), 0x808080);
  EXPECT_EQ(Px(2, 10), menu_.Face());
}

TEST_F(QzMenuDraw, CheckedItemWithoutImageShowsTheCheckGlyph) {
  MenuItemInfo item{"Grid", "", false, false, false, -1};
  item.checked = true;
  Draw(item, {0, 0, 100, 20}, {});
  // Column 22 wide: the 13 x 13 glyph at (5, 3).
  EXPECT_EQ(Px(5, 3), PixelToColor(MenuCheckGlyph().ScanLine(0)[0]));
  // Glyph row 5, column 2 lands at (5 + 2, 3 + 5).
  EXPECT_EQ(Px(7, 8), PixelToColor(MenuCheckGlyph().ScanLine(5)[2]));
  EXPECT_EQ(Px(4, 3), menu_.Face());
}

TEST_F(QzMenuDraw, DropDownSeparatorIsOneShadowLine) {
  MenuItemInfo item{"", "", true, false, false, -1};
  Draw(item, {0, 0, 100, 5}, {});
  // The line is row 2 of the 5-high item and begins at x 33; the row above stays text background.
  EXPECT_EQ(Px(32, 2), menu_.MenuBack());
  EXPECT_EQ(Px(33, 2), 0x808080);
  EXPECT_EQ(Px(99, 2), 0x808080);
  EXPECT_EQ(Px(40, 1), menu_.MenuBack());
}

TEST_F(QzMenuDraw, OpenBarItemCastsAShadowOnlyWithDropShadowsOn) {
  MenuItemInfo item{"&File", "", false, true, true, -1};
  item.id = &file_;
  const TRect r{10, 0, 50, 20};
  for (bool shadows : {true, false}) {
    settings_.drop_shadows = shadows;
    Draw(item, r, {.selected = true});
    EXPECT_EQ(Px(10, 0), 0x808080) << shadows;
    EXPECT_EQ(Px(11, 1), menu_.MenuBack()) << shadows;
    // Flat menus: the gradient reaches the bottom row, over the frame.
    EXPECT_EQ(Px(20, 19), menu_.Face()) << shadows;
    // Shadow row 0 starts at x 50, the item's right edge, three rows down. Row 4 holds from y 7
    // down to the bottom row, so both (53, 7) and (51, 19) read it.
    if (shadows) {
      EXPECT_EQ(menu_.HotItem(), &file_);
      EXPECT_EQ(Px(50, 3), PixelToColor(menu_.Shadow().ScanLine(0)[0]));
      EXPECT_EQ(Px(53, 7), PixelToColor(menu_.Shadow().ScanLine(4)[3]));
      EXPECT_EQ(Px(51, 19), PixelToColor(menu_.Shadow().ScanLine(4)[1]));
    } else {
      EXPECT_EQ(menu_.HotItem(), nullptr);
      // Without drop shadows nothing is drawn past the item, and no item becomes hot.
      EXPECT_EQ(Px(50, 3), kPaper);
      EXPECT_EQ(Px(51, 19), kPaper);
    }
  }
}

TEST_F(QzMenuDraw, ClosedBarItemErasesItsShadow) {
  MenuItemInfo file{"&File", "", false, true, true, -1};
  file.id = &file_;
  Draw(file, {10, 0, 50, 20}, {.selected = true});
  ASSERT_EQ(menu_.HotItem(), &file_);
  // The image is fresh, so bar colour outside the item at (50, 3) and (53, 19) was painted by this
  // draw. It erases the shadow that the painter remembered from the open draw.
  Draw(file, {10, 0, 50, 20}, {});
  EXPECT_EQ(Px(50, 3), menu_.MenuBarRGB());
  EXPECT_EQ(Px(53, 19), menu_.MenuBarRGB());
  EXPECT_EQ(Px(11, 1), menu_.MenuBarRGB());
}

TEST_F(QzMenuDraw, ForgottenItemIsNoLongerTheHotOne) {
  MenuItemInfo file{"&File", "", false, true, true, -1};
  file.id = &file_;
  Draw(file, {10, 0, 50, 20}, {.selected = true});
  ASSERT_EQ(menu_.HotItem(), &file_);
  menu_.ForgetItem(&file_);
  EXPECT_EQ(menu_.HotItem(), nullptr);
  // Another item at the same address later erases no shadow it never cast.
  Draw(file, {10, 0, 50, 20}, {});
  EXPECT_EQ(Px(50, 3), kPaper);
}

}  // namespace
}  // namespace qz
