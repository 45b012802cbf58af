/*
 * Checks that attaching a menu bar gives its menus, nested ones too, the bar's style, and paints
 * them through the shared menu painter. Each test installs a fixed colour scheme, builds and
 * attaches a bar, shows a menu and grabs the painted widget. It then compares single pixels with
 * the colours the painter derived, and removes the scheme again. At packs a pixel the way the
 * colour constants are written, red in the low byte, so rgb(0x0A, 0x24, 0x6A) reads 0x6A240A.
 */
#include "qz/menus/menu_attach.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <map>
#include <vector>

namespace qz {
namespace {

// Any index missing from the map gives 0.
struct Scheme : SystemColorTable {
  TColor SysColor(int index) const override {
    static const std::map<int, TColor> colors = {
        {COLOR_BTNFACE, 0xC0C0C0},   {COLOR_MENU, 0xC8D0D4},    {COLOR_HIGHLIGHT, 0x6A240A},
        {COLOR_BTNSHADOW, 0x808080}, {COLOR_MENUBAR, 0xF0F0F0}, {COLOR_MENUTEXT, 0}};
    const auto it = colors.find(index);
    return it == colors.end() ? 0 : it->second;
  }
};

TColor At(const QImage& image, QPoint p) {
  const QRgb v = image.pixel(p);
  return qRed(v) | (qGreen(v) << 8) | (qBlue(v) << 16);
}

TEST(QzMenuAttach, AttachedMenusMeasureAndDrawThroughThePainter) {
  Scheme scheme;
  InstallSystemColors(&scheme);
  QMenuBar bar;
  QMenu* file = bar.addMenu("&File");
  QMenu* sub = file->addMenu("&Recent");
  QAction* open = file->addAction("&Open");
  file->addSeparator();
  QAction* save_as = file->addAction("Save &As...");
  save_as->setShortcut(QKeySequence("Ctrl+S"));
  QAction* old = sub->addAction("old.h3m");
  AttachMainMenu(&bar);
  // Attaching nothing, and a null item, after the real attach must leave that attach as it was.
  // The style checks below still expect the bar's style.
  AttachMainMenu(nullptr);
  AttachMenuItem(nullptr, true, true);
  EXPECT_EQ(file->style(), bar.style());
  EXPECT_EQ(sub->style(), bar.style());
  (void)old;

  // Waiting for exposure makes sure the menu has painted before it is grabbed.
  file->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  // Made active, Open draws as selected. Its top-left pixel is the highlight, and 2 pixels in is
  // the selected fill.
  file->setActiveAction(open);
  const QRect open_rect = file->actionGeometry(open);
  EXPECT_GE(open_rect.height(), 20);
  const QImage img = file->grab().toImage();
  TQzMenu& painter = MenuPainter();
  EXPECT_EQ(At(img, open_rect.topLeft()), painter.Highlight());
  EXPECT_EQ(At(img, open_rect.topLeft() + QPoint(2, 2)), painter.SelectedFill());
  const QRect save_rect = file->actionGeometry(save_as);
  // Save As is not selected, so its left column shows the face and its far corner the text
  // background.
  EXPECT_EQ(At(img, save_rect.topLeft() + QPoint(2, 2)), painter.Face());
  EXPECT_EQ(At(img, save_rect.bottomRight() - QPoint(1, 1)), painter.MenuBack());
  file->hide();
  InstallSystemColors(nullptr);
}

TEST(QzMenuAttach, ItemsWithASubMenuShowAnArrowAtTheRightEnd) {
  Scheme scheme;
  InstallSystemColors(&scheme);
  QMenuBar bar;
  QMenu* file = bar.addMenu("&File");
  QMenu* sub = file->addMenu("&Recent");
  sub->addAction("old.h3m");
  QAction* open = file->addAction("&Open");
  QMenu* off = file->addMenu("&Off");
  off->menuAction()->setEnabled(false);
  AttachMainMenu(&bar);
  file->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  const QImage img = file->grab().toImage();
  // The arrow's widest column stands 8 pixels in from the item's right end.
  auto column = [&](QAction* a) {
    const QRect r = file->actionGeometry(a);
    std::vector<TColor> pixels;
    for (int dy = -3; dy <= 3; ++dy) {
      pixels.push_back(At(img, QPoint(r.right() - 7, r.top() + r.height() / 2 + dy)));
    }
    return pixels;
  };
  // The enabled submenu's arrow column reads 0 across seven rows, and the disabled one reads
  // 0x808080. Open has no submenu, so none of its seven pixels may be 0.
  EXPECT_EQ(column(sub->menuAction()), std::vector<TColor>(7, 0));
  EXPECT_EQ(column(off->menuAction()), std::vector<TColor>(7, 0x808080));
  for (TColor c : column(open)) EXPECT_NE(c, 0);
  file->hide();
  InstallSystemColors(nullptr);
}

TEST(QzMenuAttach, ItemsWithoutAPictureShareTheColumnOfThoseWithOne) {
  Scheme scheme;
  InstallSystemColors(&scheme);
  QMenuBar bar;
  QMenu* file = bar.addMenu("&File");
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  QAction* open = file->addAction(QIcon(picture), "&Open");
  QAction* exit = file->addAction("E&xit");
  AttachMainMenu(&bar);
  file->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  const QImage img = file->grab().toImage();
  const TColor face = MenuPainter().Face();
  // Where the column of an item ends, along the row just above its bottom edge.
  auto column = [&](QAction* a) {
    const QRect r = file->actionGeometry(a);
    int x = r.left();
    while (x <= r.right() && At(img, QPoint(x, r.bottom() - 1)) == face) ++x;
    return x - r.left();
  };
  EXPECT_EQ(file->actionGeometry(exit).height(), file->actionGeometry(open).height());
  EXPECT_EQ(column(exit), column(open));
  // The column is 24 for a 16-pixel picture. Exit has no picture, yet gets the same column and the
  // same height.
  EXPECT_EQ(column(open), 24);
  file->hide();
  InstallSystemColors(nullptr);
}

TEST(QzMenuAttach, OpenBarItemCastsItsShadowOverTheBar) {
  Scheme scheme;
  InstallSystemColors(&scheme);
  TQzMenu& painter = MenuPainter();
  // Turns the painter's system settings on so that the open bar item casts its shadow. They are
  // reset at the end because the painter is shared.
  painter.SystemSettings = [] { return MenuSystemSettings{true, true}; };
  QWidget window;
  window.resize(300, 200);
  auto* bar = new QMenuBar(&window);
  QMenu* file = bar->addMenu("&File");
  file->addAction("&Open");
  bar->addMenu("&Edit")->addAction("&Undo");
  AttachMainMenu(bar);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect r = bar->actionGeometry(file->menuAction());
  QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }));
  const QImage open = bar->grab().toImage();
  EXPECT_EQ(painter.HotItem(), file->menuAction());
  // The shadow's first table row starts one pixel past the item's inclusive right edge and three
  // rows down. On the item's bottom row, two pixels out, it shows table row 4. This matches the
  // draw test, where an item from 10 to 50 checks (50, 3) and (51, 19).
  EXPECT_EQ(At(open, QPoint(r.right() + 1, r.top() + 3)),
            PixelToColor(painter.Shadow().ScanLine(0)[0]));
  EXPECT_EQ(At(open, QPoint(r.right() + 2, r.bottom())),
            PixelToColor(painter.Shadow().ScanLine(4)[1]));
  file->hide();
  // Gives the bar time to repaint after the menu closes; the closed item must then have painted
  // over its shadow.
  QTest::qWait(50);
  const QImage closed = bar->grab().toImage();
  EXPECT_NE(At(closed, QPoint(r.right() + 1, r.top() + 3)),
            PixelToColor(painter.Shadow().ScanLine(0)[0]));
  painter.SystemSettings = nullptr;
  InstallSystemColors(nullptr);
}

}  // namespace
}  // namespace qz
