// How the map reshaper's window looks: the pictures of its buttons and File items, disabled
// buttons and items as shadow-coloured shapes, and a window wide enough for every tool-bar
// control. Pixels are checked under a fixed colour scheme with themes off.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <optional>

#include "cartivo/window/main_form.h"
#include "cartivo/window/tool_glyphs.h"
#include "map_fixture.h"
#include "packed_files.h"
#include "platform/scripted_dialogs.h"
#include "qz/base/environment.h"
#include "qz/speed_button/qz_speed_button.h"

namespace cartivo_test {
namespace {

using namespace cartivo;
namespace fs = std::filesystem;

constexpr qz::TColor kFace = 0xC8D0D4;
constexpr qz::TColor kShadow = 0x808080;
constexpr qz::TColor kPaper = 0x336699;

struct Scheme : qz::SystemColorTable {
  qz::TColor SysColor(int index) const override {
    switch (index) {
      case qz::COLOR_BTNFACE:
        return kFace;
      case qz::COLOR_BTNSHADOW:
        return kShadow;
      case qz::COLOR_BTNHIGHLIGHT:
        return 0xFFFFFF;
      case qz::COLOR_MENU:
        return 0xF0F0F0;
      case qz::COLOR_MENUBAR:
        return 0xE0E0E0;
      case qz::COLOR_HIGHLIGHT:
        return 0x6A240A;
      default:
        return 0x010203;
    }
  }
};

struct MouseUp : qz::InputState {
  QPoint CursorPos() const override { return {-100, -100}; }
  QWidget* WidgetAt(QPoint) const override { return nullptr; }
  bool LeftButtonDown() const override { return false; }
  bool SpaceDown() const override { return false; }
};

// The scheme and the input are installed before the window is made and removed after it went.
class Desktop {
 public:
  Desktop() {
    qz::InstallSystemColors(&scheme_);
    qz::InstallInputState(&input_);
    qz::InstallThemeSwitch([] { return false; });
  }
  ~Desktop() {
    qz::InstallThemeSwitch({});
    qz::InstallInputState(nullptr);
    qz::InstallSystemColors(nullptr);
  }

 private:
  Scheme scheme_;
  MouseUp input_;
};

class ToolBarLookTest : public ::testing::Test {
 protected:
  ToolBarLookTest() : form_({dialogs_, folder_.path().string() + "/", "gzip", "", MapRandom(7)}) {}

  void OpenMap(std::int32_t version) {
    tilecopa_fixtures::FixtureMap fixture;
    fixture.version = version;
    fixture.size = 18;
    fixture.hasUnderground = 1;
    const fs::path file = folder_.path() / "north.h3m";
    WritePackedMap(file, tilecopa_fixtures::BuildMap(fixture));
    dialogs_.QueuePath(file);
    form_.OpenClick();
    ASSERT_TRUE(form_.Map().IsOpen()) << ::testing::PrintToString(dialogs_.texts());
  }

  Desktop desktop_;
  TempFolder folder_;
  platform::ScriptedDialogs dialogs_;
  TForm1 form_;
};

qz::TColor At(const QImage& image, QPoint p) {
  const QRgb v = image.pixel(p);
  return qRed(v) | (qGreen(v) << 8) | (qBlue(v) << 16);
}

// The first pixel of glyph, from the top left, whose colour passes keep.
template <typename Keep>
QPoint FindPixel(ToolGlyph glyph, Keep keep) {
  const qz::Bitmap b = ToolGlyphBitmap(glyph);
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (keep(qz::PixelToColor(b.ScanLine(y)[x] & 0xFFFFFF))) return {x, y};
    }
  }
  ADD_FAILURE() << "no such pixel";
  return {};
}

qz::TColor GlyphColour(ToolGlyph glyph, QPoint p) {
  return qz::PixelToColor(ToolGlyphBitmap(glyph).ScanLine(p.y())[p.x()] & 0xFFFFFF);
}

bool Transparent(qz::TColor c) {
  return c == kGlyphTransparent;
}
bool White(qz::TColor c) {
  return c == 0xFFFFFF;
}

// A glyph pixel that the disabled shape shows, in a colour none of the scheme's shares.
bool Inked(qz::TColor c) {
  return !Transparent(c) && !White(c) && c != kFace && c != kShadow && c != kPaper;
}

TEST(ToolGlyphs, EachIsASquareThatLeavesOutItsBottomLeftColour) {
  for (ToolGlyph g : {ToolGlyph::Open, ToolGlyph::Save, ToolGlyph::SaveAs, ToolGlyph::Revert,
                      ToolGlyph::Underground, ToolGlyph::ExtendRoads, ToolGlyph::ConvertEnters}) {
    SCOPED_TRACE(static_cast<int>(g));
    const qz::Bitmap b = ToolGlyphBitmap(g);
    ASSERT_EQ(b.Width(), kToolGlyphSide);
    ASSERT_EQ(b.Height(), kToolGlyphSide);
    EXPECT_EQ(qz::PixelToColor(b.ScanLine(kToolGlyphSide - 1)[0]), kGlyphTransparent);
    const QImage icon = ToolGlyphIcon(g).pixmap(kToolGlyphSide).toImage();
    int drawn = 0;
    for (int y = 0; y < kToolGlyphSide; ++y) {
      for (int x = 0; x < kToolGlyphSide; ++x) {
        const bool left_out = Transparent(GlyphColour(g, {x, y}));
        drawn += !left_out;
        EXPECT_EQ(qAlpha(icon.pixel(x, y)), left_out ? 0 : 255) << x << "," << y;
      }
    }
    EXPECT_GT(drawn, 40);
  }
}

TEST_F(ToolBarLookTest, DisabledButtonsShowTheirGlyphAsAShadowShape) {
  QPalette paper = form_.palette();
  paper.setColor(QPalette::Window, qz::ToQColor(kPaper));
  form_.setPalette(paper);
  ASSERT_TRUE(form_.OpenButton()->Enabled());
  ASSERT_FALSE(form_.SaveAsButton()->Enabled());
  EXPECT_TRUE(form_.OpenButton()->Caption().isEmpty());
  const QImage image = form_.grab().toImage();
  // Both ways the 16 x 16 glyph lands at (3, 3) of a 23 x 22 button.
  const auto on = [&](qz::TQzSpeedButton* b, QPoint p) {
    return At(image, b->Widget()->mapTo(&form_, p + QPoint(3, 3)));
  };
  struct Case {
    qz::TQzSpeedButton* button;
    ToolGlyph glyph;
    bool enabled;
  };
  for (const Case c : {Case{form_.OpenButton(), ToolGlyph::Open, true},
                       Case{form_.SaveAsButton(), ToolGlyph::SaveAs, false}}) {
    SCOPED_TRACE(c.enabled);
    ASSERT_EQ(c.button->Width(), 23);
    ASSERT_EQ(c.button->Height(), 22);
    const QPoint inked = FindPixel(c.glyph, Inked);
    const QPoint left_out = FindPixel(c.glyph, Transparent);
    // Enabled: the flat button draws the glyph in its own colours over the tool bar.
    // Disabled: a face of its own with the glyph's shape in the shadow colour.
    EXPECT_EQ(on(c.button, inked), c.enabled ? GlyphColour(c.glyph, inked) : kShadow);
    EXPECT_EQ(on(c.button, left_out), c.enabled ? kPaper : kFace);
    EXPECT_EQ(on(c.button, {-3, -3}), c.enabled ? kPaper : kFace);
  }
  // White in a glyph (the disk's label) stays a hole in the shape.
  ASSERT_FALSE(form_.SaveButton()->Enabled());
  EXPECT_EQ(on(form_.SaveButton(), FindPixel(ToolGlyph::Save, White)), kFace);
}

TEST_F(ToolBarLookTest, DisabledFileItemsShowTheirPictureAsAShadowShape) {
  auto* bar = form_.findChild<QMenuBar*>("MainMenu1");
  ASSERT_NE(bar, nullptr);
  QMenu* file = bar->actions().front()->menu();
  QAction* open = file->actions().front();
  ASSERT_TRUE(open->isEnabled());
  ASSERT_FALSE(form_.SaveItem()->isEnabled());
  file->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  const QImage image = file->grab().toImage();
  // The picture stands centred in the 24-pixel column of a 22-pixel-high item.
  const auto on = [&](QAction* a, QPoint p) {
    const QRect r = file->actionGeometry(a);
    return At(image, QPoint(r.left() + 4, r.top() + (r.height() - kToolGlyphSide) / 2) + p);
  };
  const QPoint inked = FindPixel(ToolGlyph::Save, Inked);
  EXPECT_EQ(on(form_.SaveItem(), inked), kShadow);
  const QPoint open_inked = FindPixel(ToolGlyph::Open, Inked);
  EXPECT_EQ(on(open, open_inked), GlyphColour(ToolGlyph::Open, open_inked));
  file->hide();
}

TEST_F(ToolBarLookTest, EveryToolBarAndMapPanelControlLiesInsideTheWindow) {
  for (std::int32_t version : {28, 51}) {
    SCOPED_TRACE(version);
    OpenMap(version);
    ASSERT_TRUE(form_.WyrdaneRadio()->isVisibleTo(&form_));
    ASSERT_TRUE(form_.MapPanel()->isVisibleTo(&form_));
    const QRect client = form_.rect();
    for (QWidget* panel : {form_.WyrdaneRadio()->parentWidget(), form_.MapPanel()}) {
      EXPECT_EQ(panel->width(), client.width());
      for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(&form_)) continue;
        SCOPED_TRACE(child->objectName().toStdString());
        const QRect r(child->mapTo(&form_, QPoint(0, 0)), child->size());
        EXPECT_TRUE(client.contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        // Texts that Qt would cut off at the default font.
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QLabel*>(child)) {
          const QSize needed = child->sizeHint();
          if (!needed.isValid()) continue;
          EXPECT_GE(r.width(), needed.width());
          EXPECT_GE(r.height(), needed.height());
        }
      }
    }
    // The client area by the pictures: their margin on three sides, tool and menu bars above.
    const QWidget* image1 = form_.GroundImage();
    const QWidget* image2 = form_.UndergroundImage();
    const QWidget* export2 = form_.UndergroundExport();
    EXPECT_EQ(client.width(), image2->x() + image2->width() + image1->x());
    EXPECT_EQ(client.height(),
              form_.MapPanel()->y() + export2->y() + export2->height() + image1->x());
  }
}

}  // namespace
}  // namespace cartivo_test
