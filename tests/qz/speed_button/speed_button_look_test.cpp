/*
 * Checks how TQzSpeedButton paints by grabbing a ButtonSheet window and comparing single pixels of
 * the 20 x 20 button with the sheet's distinct scheme colours. A table test sets style, flatness,
 * transparency, hover, pressed and highlight flags on a fresh sheet, then reads five points along
 * the frame and one point just outside each corner. Other tests compare the button pixel for pixel
 * with the plain SpeedButton, check that HighlightedXP counts only with themes on, and probe the
 * OnPaint hook. Those tests cover paints that skip the default paint, a button state OnPaint
 * changes for a single paint, and an exception thrown from OnPaint going to the installed
 * exception handler.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

#include "button_sheet.h"
#include "qz/exception_handler.h"

namespace qz {
namespace {

using test::ButtonSheet;
using test::kDarkShadow;
using test::kFace;
using test::kHighlight;
using test::kLight;
using test::kMix;
using test::kPaper;
using test::kShadow;

// Sends the enter event Qt would deliver as the mouse crosses onto the widget, making the button
// hot without moving any cursor.
void MouseEnters(QWidget* w) {
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)));
  QApplication::sendEvent(w, &enter);
}

struct LookCase {
  const char* name;
  TQzSpeedButtonStyle style;
  // The first two colours are the top-left corner pixel (0, 0) and the inner frame pixel (1, 1);
  // the third is (4, 4) inside.
  bool flat, transparent, hot, pressed, highlighted, highlighted_xp;
  // Outer corner, inner frame corner, inside, outer and inner bottom-right corners.
  TColor outer, inner, inside, outer_br, inner_br;
};

constexpr auto kStandard = TQzSpeedButtonStyle::QzsbStandard;
constexpr auto kBright = TQzSpeedButtonStyle::QzsbBright;
constexpr auto kFrame1 = TQzSpeedButtonStyle::QzsbBrightFrame1;
constexpr auto kFrame2 = TQzSpeedButtonStyle::QzsbBrightFrame2;

TEST(QzSpeedButtonLook, EachStylePaintsItsFramesInTheSchemeColours) {
  // Example: "bright hot" paints a mix of highlight and face on both frame rings and pure
  // highlight inside, while plain "bright" stays transparent and shows the window's colour
  // everywhere.
  const LookCase cases[] = {
      // name, style, flat, transparent, hot, pressed, highlighted, highlighted_xp
      {"standard raised", kStandard, false, true, false, false, false, false, kHighlight, kLight,
       kFace, kDarkShadow, kShadow},
      {"standard pressed", kStandard, false, true, false, true, false, false, kDarkShadow, kShadow,
       kFace, kHighlight, kLight},
      {"standard flat", kStandard, true, true, false, false, false, false, kPaper, kPaper, kPaper,
       kPaper, kPaper},
      {"standard flat hot", kStandard, true, true, true, false, false, false, kHighlight, kPaper,
       kPaper, kShadow, kPaper},
      {"bright", kBright, false, true, false, false, false, false, kPaper, kPaper, kPaper, kPaper,
       kPaper},
      {"bright opaque", kBright, false, false, false, false, false, false, kFace, kFace, kFace,
       kFace, kFace},
      {"bright hot", kBright, false, true, true, false, false, false, kMix, kMix, kHighlight, kMix,
       kMix},
      {"bright pressed", kBright, false, true, false, true, false, false, kMix, kMix, kHighlight,
       kMix, kMix},
      {"bright highlighted", kBright, false, true, false, false, true, false, kMix, kMix,
       kHighlight, kMix, kMix},
      {"bright highlighted for themes only", kBright, false, true, false, false, false, true,
       kPaper, kPaper, kPaper, kPaper, kPaper},
      {"frame 1", kFrame1, false, true, false, false, false, false, kMix, kShadow, kPaper, kMix,
       kShadow},
      {"frame 1 hot", kFrame1, false, true, true, false, false, false, kMix, kShadow, kHighlight,
       kMix, kShadow},
      {"frame 2", kFrame2, false, true, false, false, false, false, kShadow, kMix, kPaper, kShadow,
       kMix},
      {"frame 2 hot", kFrame2, false, true, true, false, false, false, kShadow, kMix, kHighlight,
       kShadow, kMix},
  };
  for (const LookCase& c : cases) {
    // A new sheet for each case, so hover, pressed and highlight state from one case cannot carry
    // over into the next.
    ButtonSheet sheet;
    TQzSpeedButton& b = *sheet.button;
    b.SetStyle(c.style);
    b.SetFlat(c.flat);
    b.SetTransparent(c.transparent);
    b.SetPressed(c.pressed);
    b.SetHighlighted(c.highlighted);
    b.SetHighlightedXP(c.highlighted_xp);
    if (c.hot) MouseEnters(sheet.ButtonWidget());
    const QImage img = sheet.Grab();
    EXPECT_EQ(ButtonSheet::At(img, 0, 0), c.outer) << c.name;
    EXPECT_EQ(ButtonSheet::At(img, 1, 1), c.inner) << c.name;
    EXPECT_EQ(ButtonSheet::At(img, 4, 4), c.inside) << c.name;
    // The button is 20 x 20, so (19, 19) is its last pixel and (18, 18) the one inside it.
    EXPECT_EQ(ButtonSheet::At(img, 19, 19), c.outer_br) << c.name;
    EXPECT_EQ(ButtonSheet::At(img, 18, 18), c.inner_br) << c.name;
    // Nothing spills past the button.
    EXPECT_EQ(ButtonSheet::At(img, -1, -1), kPaper) << c.name;
    EXPECT_EQ(ButtonSheet::At(img, 20, 20), kPaper) << c.name;
  }
}

TEST(QzSpeedButtonLook, StandardStyleLooksLikeThePlainSpeedButton) {
  for (bool flat : {false, true}) {
    ButtonSheet sheet;
    sheet.button->SetFlat(flat);
    sheet.button->SetTransparent(false);
    // The plain button is a later sibling with the same bounds, so it is stacked on top and covers
    // the speed button completely.
    SpeedButton plain(nullptr, sheet.Window(), {});
    plain.SetBounds(ButtonSheet::kAt, ButtonSheet::kAt, 20, 20);
    plain.SetFlat(flat);
    plain.SetTransparent(false);
    const QImage with_plain = sheet.Grab();
    plain.Widget()->hide();
    // Hiding the plain button reveals the speed button; identical images mean both paint the same
    // pixels.
    EXPECT_EQ(sheet.Grab(), with_plain) << flat;
  }
}

TEST(QzSpeedButtonLook, HighlightedXPTakesEffectOnlyWithThemes) {
  ButtonSheet sheet;
  bool in_control = false;
  // The fourth argument tells OnPaint whether the button paints as if the mouse were over it; the
  // handler only records it and never calls the default paint.
  sheet.button->OnPaint = [&](TQzSpeedButton*, const TQzProcedure&, TButtonState&, bool& mic,
                              bool) { in_control = mic; };
  // With themes off only Highlighted counts, and with themes on only HighlightedXP.
  const struct {
    bool themes, highlighted, highlighted_xp, want;
  } cases[] = {
      {false, true, false, true},
      {false, false, true, false},
      {true, true, false, false},
      {true, false, true, true},
  };
  for (const auto& c : cases) {
    // The sheet's theme switch reads this flag, so the next paint sees the change.
    sheet.themes = c.themes;
    sheet.button->SetHighlighted(c.highlighted);
    sheet.button->SetHighlightedXP(c.highlighted_xp);
    sheet.Grab();
    EXPECT_EQ(in_control, c.want) << c.themes << c.highlighted << c.highlighted_xp;
  }
}

TEST(QzSpeedButtonLook, OnPaintWithoutDefaultPaintLeavesOnlyWhatItDraws) {
  ButtonSheet sheet;
  sheet.button->SetTransparent(false);
  // The handler never calls the default paint, so neither the face nor the frame is drawn and only
  // the red pixel reaches the button.
  sheet.button->OnPaint = [](TQzSpeedButton* b, const TQzProcedure&, TButtonState&, bool&, bool) {
    b->GetCanvas()->SetPixel(3, 3, clRed);
  };
  const QImage img = sheet.Grab();
  // The button is opaque, yet the window colour shows at the corner and the middle because nothing
  // covered it.
  EXPECT_EQ(ButtonSheet::At(img, 0, 0), kPaper);
  EXPECT_EQ(ButtonSheet::At(img, 10, 10), kPaper);
  EXPECT_EQ(ButtonSheet::At(img, 3, 3), clRed);
}

TEST(QzSpeedButtonLook, StateChangedByOnPaintHoldsForThatPaintOnly) {
  ButtonSheet sheet;
  std::vector<TButtonState> seen;
  bool press = true;
  sheet.button->OnPaint = [&](TQzSpeedButton*, const TQzProcedure& default_paint,
                              TButtonState& state, bool&, bool) {
    seen.push_back(state);
    // The first paint switches to bsDown before the default paint, so the corner takes the pressed
    // dark shadow.
    if (press) state = TButtonState::bsDown;
    default_paint();
  };
  const QImage down = sheet.Grab();
  EXPECT_EQ(ButtonSheet::At(down, 0, 0), kDarkShadow);
  press = false;
  const QImage up = sheet.Grab();
  EXPECT_EQ(ButtonSheet::At(up, 0, 0), kHighlight);
  // Both paints start from bsUp: the change made inside OnPaint is not kept once the paint ends.
  EXPECT_EQ(seen, (std::vector<TButtonState>{TButtonState::bsUp, TButtonState::bsUp}));
}

TEST(QzSpeedButtonLook, PressedPaintsAnUpButtonDownButLeavesAGroupButtonAlone) {
  ButtonSheet sheet;
  TQzSpeedButton& b = *sheet.button;
  std::vector<TButtonState> seen;
  b.OnPaint = [&](TQzSpeedButton*, const TQzProcedure&, TButtonState& state, bool&, bool) {
    seen.push_back(state);
  };
  // Pressed alone makes an up button paint as bsDown, and clearing it brings bsUp back.
  b.SetPressed(true);
  sheet.Grab();
  b.SetPressed(false);
  sheet.Grab();
  b.SetGroupIndex(1);
  b.SetDown(true);
  // A grouped button that is down paints as bsExclusive, and Pressed leaves that state unchanged.
  b.SetPressed(true);
  sheet.Grab();
  EXPECT_EQ(seen, (std::vector<TButtonState>{TButtonState::bsDown, TButtonState::bsUp,
                                             TButtonState::bsExclusive}));
}

TEST(QzSpeedButtonLook, ErrorInOnPaintIsReportedAndThePaintStateComesBack) {
  ButtonSheet sheet;
  std::vector<std::string> errors;
  // Captures every exception passed to the handler as text and keeps the previous handler so it
  // can be restored.
  const ExceptionHandler old = SetExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      errors.push_back(x.what());
    }
  });
  bool fail = true;
  std::vector<TButtonState> seen;
  // The first paint therefore starts as bsDown, and the throw must not leave that state behind for
  // the next paint.
  sheet.button->SetPressed(true);
  sheet.button->OnPaint = [&](TQzSpeedButton*, const TQzProcedure&, TButtonState& state, bool&,
                              bool) {
    seen.push_back(state);
    if (fail) throw std::runtime_error("paint failed");
  };
  sheet.Grab();
  fail = false;
  sheet.button->SetPressed(false);
  sheet.Grab();
  // Restored before the checks, so later tests get the earlier handler back.
  SetExceptionHandler(old);
  EXPECT_EQ(errors, std::vector<std::string>{"paint failed"});
  EXPECT_EQ(seen, (std::vector<TButtonState>{TButtonState::bsDown, TButtonState::bsUp}));
}

}  // namespace
}  // namespace qz
