/*
 * Tests painting through a control and a few environment services. PaintWindow queues a drawing
 * that runs only inside the widget's next paint and only once, and a WindowProc can draw over the
 * widget after the base paint. A paint event yields WM_PAINT and then WM_NCPAINT, both seen with
 * InPaint true. SetWindowRegion turns a region into the widget's mask, and an empty region clears
 * the mask. The theme switch is asked on every ThemesEnabled call, and an installed InputState
 * answers Input() until nullptr is installed.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "qz/base/canvas.h"
#include "qz/base/control.h"
#include "qz/base/environment.h"
#include "qz/base/window_region.h"

namespace qz {
namespace {

QRgb At(QWidget* w, int x, int y) {
  // grab() renders the widget, which runs a paint. The mask drops alpha so colours compare as
  // 0xRRGGBB.
  return w->grab().toImage().pixel(x, y) & 0xFFFFFF;
}

TEST(QzPaintWindow, DrawingOutsideAPaintWaitsForTheNextPaint) {
  auto* w = new QWidget;
  w->resize(10, 10);
  w->setAutoFillBackground(true);
  w->setPalette(QPalette(Qt::white));
  Control c(nullptr, w, WidgetOwnership::Own, {});
  int drawn = 0;
  c.PaintWindow([&](Canvas& canvas) {
    ++drawn;
    canvas.SetPixel(2, 3, clRed);
  });
  // The drawing is queued, not done, because no paint has happened yet.
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(At(w, 2, 3), 0xFF0000u);
  EXPECT_EQ(drawn, 1);
  // Kept for one paint only.
  EXPECT_EQ(At(w, 2, 3), 0xFFFFFFu);
}

TEST(QzPaintWindow, ProcedureDrawsOverTheWidgetAfterPassingThePaintOn) {
  auto* w = new QWidget;
  w->resize(10, 10);
  w->setAutoFillBackground(true);
  w->setPalette(QPalette(Qt::white));
  Control c(nullptr, w, WidgetOwnership::Own, {});
  TWndMethod next = c.WindowProc;
  // PaintWindow is called after next has painted, so the blue frame on the outer pixels lands on
  // top of the white fill, and the centre stays white.
  c.WindowProc = [next, &c](TMessage& m) {
    next(m);
    if (m.Msg == WM_PAINT) {
      c.PaintWindow([](Canvas& canvas) {
        canvas.Brush.Color = clBlue;
        canvas.FrameRect({0, 0, 10, 10});
      });
    }
  };
  const QImage img = w->grab().toImage();
  EXPECT_EQ(img.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(img.pixel(9, 9) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(QzPaintWindow, PaintEventBringsPaintThenFrameMessageBothInsideThePaint) {
  auto* w = new QWidget;
  w->resize(4, 4);
  Control c(nullptr, w, WidgetOwnership::Own, {});
  std::vector<std::pair<std::uint32_t, bool>> got;
  TWndMethod next = c.WindowProc;
  c.WindowProc = [next, &c, &got](TMessage& m) {
    if (m.Msg == WM_PAINT || m.Msg == WM_NCPAINT) got.emplace_back(m.Msg, c.InPaint());
    next(m);
  };
  // grab() is what delivers the paint event to the widget.
  w->grab();
  EXPECT_EQ(got,
            (std::vector<std::pair<std::uint32_t, bool>>{{WM_PAINT, true}, {WM_NCPAINT, true}}));
  EXPECT_FALSE(c.InPaint());
}

TEST(QzWindowRegion, MaskFollowsTheRegionAndEmptyShowsAll) {
  QWidget w;
  w.resize(20, 20);
  const QPoint tri[] = {{0, 0}, {10, 0}, {0, 10}};
  SetWindowRegion(&w, PolygonRegion(tri));
  EXPECT_TRUE(w.mask().contains(QPoint(1, 1)));
  EXPECT_FALSE(w.mask().contains(QPoint(9, 9)));
  // An empty QRegion removes the mask, so the whole widget shows instead of none of it.
  SetWindowRegion(&w, QRegion());
  EXPECT_TRUE(w.mask().isEmpty());
}

TEST(QzEnvironment, ThemeSwitchIsAskedAtEachUse) {
  int asked = 0;
  bool on = true;
  InstallThemeSwitch([&] {
    ++asked;
    return on;
  });
  EXPECT_TRUE(ThemesEnabled());
  on = false;
  EXPECT_FALSE(ThemesEnabled());
  // Two calls give two asks, so the answer is not cached.
  EXPECT_EQ(asked, 2);
  // The empty function uninstalls the switch so other tests are not affected.
  InstallThemeSwitch({});
}

TEST(QzEnvironment, InstalledInputStateAnswersInPlaceOfTheDesktop) {
  struct Fake : InputState {
    QPoint CursorPos() const override { return {7, 8}; }
    QWidget* WidgetAt(QPoint) const override { return nullptr; }
    bool LeftButtonDown() const override { return true; }
    bool SpaceDown() const override { return true; }
  } fake;
  InstallInputState(&fake);
  EXPECT_EQ(Input().CursorPos(), QPoint(7, 8));
  EXPECT_TRUE(Input().LeftButtonDown());
  EXPECT_TRUE(Input().SpaceDown());
  // With nullptr the fake no longer answers, and the test expects space not to be held.
  InstallInputState(nullptr);
  EXPECT_FALSE(Input().SpaceDown());
}

}  // namespace
}  // namespace qz
