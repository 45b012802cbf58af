/*
 * Derives the painter's colours, builds the shadow corner and measures items. UpdateColors runs
 * before each drawn item. It compares the current face, menu-back and system colours and the user
 * settings with the last values seen. Only on a change does it call DeriveColors, which picks
 * highlight, selection and check colours kept apart from the menu colours and remakes the faded
 * glyphs. The shadow corner is rebuilt separately, only when the bar colour changes. MeasureItem
 * uses the same ItemHeight and ColumnWidth as DrawItem, so measured and drawn columns agree.
 */
#include "qz/menus/menu_painter.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

#include "qz/graphics/color_math.h"
#include "qz/graphics/mix_bitmap.h"
#include "qz/menus/menu_glyphs.h"

namespace qz {

namespace {

// Near enough to look alike, by ColorDistance.
constexpr int kCloseToFace = 2000;
// The highlight used when the system's cannot be told from the menu.
constexpr TColor kFallbackHighlight = 0xC56A31;

// Mixes c towards target by 30/256 while keep_going(c) holds and a step changes it.
template <typename Cond>
TColor Approach(TColor c, TColor target, Cond keep_going) {
  // The next == c check ends the loop once a mix step no longer moves the colour, so a condition
  // that stays true cannot loop forever.
  while (keep_going(c)) {
    const TColor next = MixColors(target, c, 30);
    if (next == c) break;
    c = next;
  }
  return c;
}

}  // namespace

QString StripAmpersands(const QString& caption) {
  QString out;
  out.reserve(caption.size());
  // A trailing single '&' is dropped. Example: "&&&" gives "&", because the first pair becomes one
  // '&' and the last is dropped.
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != u'&') {
      out += caption[i];
      continue;
    }
    if (i + 1 < caption.size() && caption[i + 1] == u'&') {
      out += u'&';
      ++i;
    }
  }
  return out;
}

int ItemHeight(const MenuImages* images, const Canvas& canvas) {
  // Example: text height 15 without images gives max(17, 20) = 20; with 24-high images it gives
  // 30.
  int h = std::max(canvas.TextHeight("W") + 2, 20);
  if (images) h = std::max(h, images->height + 6);
  return h;
}

int ColumnWidth(const MenuImages* images, int h) {
  return images ? std::max(h + 2, images->width + 6) : h + 2;
}

TQzMenu::TQzMenu() {
  Font.Font = QApplication::font("QMenu");
  Font.Color = clMenuText;
}

void TQzMenu::UpdateColors() {
  // derived_ is false until the first derivation, so the first call always derives. take stores
  // each new value and flags any difference.
  bool changed = !derived_;
  const auto take = [&changed](TColor& field, TColor value) {
    if (field != value) changed = true;
    field = value;
  };
  take(face_, ColorToRGB(FaceColor));
  TColor back = ColorToRGB(MenuBackColor);
  // With clDefault, the menu back is clMenu, except when clMenu lies within 500 of the face. In
  // that case it is clMenu mixed with white by 50.
  if (MenuBackColor == clDefault) {
    back =
        ColorDistance(clMenu, face_) <= 500 ? MixColors(clMenu, clWhite, 50) : ColorToRGB(clMenu);
  }
  take(menu_back_, back);
  take(last_sys_highlight_, ColorToRGB(clHighlight));
  take(last_sys_shadow_, ColorToRGB(clBtnShadow));
  take(last_menu_back_color_, MenuBackColor);
  take(last_selected_color_, SelectedColor);
  take(last_check_color_, CheckColor);
  take(last_highlight_color_, HighlightColor);
  if (changed) DeriveColors();
  derived_ = true;
  // The bar colour is tracked apart from the others because it feeds only the shadow corner.
  const TColor bar = ColorToRGB(clMenuBar);
  if (bar != menu_bar_rgb_) {
    menu_bar_rgb_ = bar;
    RebuildShadow();
  }
}

void TQzMenu::DeriveColors() {
  const TColor sys = ColorToRGB(clHighlight);
  TColor h = ColorToRGB(HighlightColor);
  if (HighlightColor == clDefault) {
    h = sys;
    // A system highlight within 2000 of face or menu back is replaced by the fallback. Otherwise
    // its lightness is capped at 170 (200 is lowered by 30). It is then mixed back toward the
    // system highlight while still near either menu colour. If it stays near the face, the plain
    // system highlight is used.
    if (ColorDistance(h, face_) < kCloseToFace || ColorDistance(h, menu_back_) < kCloseToFace) {
      h = kFallbackHighlight;
    } else {
      const int lightness = Lightness(h);
      if (lightness > 170) h = ChangeLightness(h, static_cast<std::int16_t>(170 - lightness));
      h = Approach(h, sys, [&](TColor c) { return ColorDistance(c, face_) <= kCloseToFace; });
      h = Approach(h, sys, [&](TColor c) { return ColorDistance(c, menu_back_) <= kCloseToFace; });
      if (ColorDistance(h, face_) <= kCloseToFace) h = sys;
    }
  }
  highlight_ = h;

  TColor s = ColorToRGB(SelectedColor);
  if (SelectedColor == clDefault) {
    // The selection fill starts as the highlight mixed with white by 75. It is pulled toward the
    // highlight until it is 800 from face and 1000 from menu back. Each pull happens only where
    // the highlight itself is over 2000 from that colour.
    s = MixColors(h, clWhite, 75);
    if (ColorDistance(h, face_) > kCloseToFace) {
      s = Approach(s, h, [&](TColor c) { return ColorDistance(c, face_) < 800; });
    }
    if (ColorDistance(h, menu_back_) > kCloseToFace) {
      s = Approach(s, h, [&](TColor c) { return ColorDistance(c, menu_back_) < 1000; });
    }
  }
  selected_fill_ = s;
  check_back_ = CheckColor == clDefault ? MixColors(s, clWhite, 160) : ColorToRGB(CheckColor);

  // The faded glyphs are remade on every derivation so they follow face_. fade is face_ mixed with
  // the button shadow by 60.
  const TColor fade = MixColors(face_, clBtnShadow, 60);
  MixBitmapWithColor(&faded_radio_checked_, &MenuRadioCheckedGlyph(), fade, 76, 180);
  MixBitmapWithColor(&faded_check_, &MenuCheckGlyph(), fade, 76, 180);
  MixBitmapWithColor(&faded_radio_, &MenuRadioGlyph(), fade, 76, 180);
}

void TQzMenu::RebuildShadow() {
  shadow_.SetPixelFormat(TPixelFormat::pf32bit);
  shadow_.SetSize(4, 5);
  // Each pixel is the bar colour with its lightness changed by (table value - 255). So 255 leaves
  // it as it is and 144 darkens it by 111.
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 4; ++c) {
      const TColor dark =
          ChangeLightness(menu_bar_rgb_, static_cast<std::int16_t>(kShadowTable[r][c] - 255));
      shadow_.ScanLine(r)[c] = ColorToPixel(dark);
    }
  }
}

void TQzMenu::MeasureItem(const MenuItemInfo& item, const MenuImages* images, Canvas& canvas,
                          int& width, int& height) const {
  canvas.Font = Font;
  // Bar items keep the height passed in. Drop-down items get ItemHeight, and the column width is
  // derived from that height as DrawItem does.
  if (!item.bar_item) height = ItemHeight(images, canvas);
  const bool with_image = images && item.image_index >= 0;
  const QString text = StripAmpersands(item.caption);
  if (item.bar_item) {
    if (item.separator) {
      width = with_image ? images->width + 4 : -7;
    } else {
      width = canvas.TextWidth(text) + (with_image ? images->width + 9 : 4);
    }
    return;
  }
  const int column = ColumnWidth(images, height);
  if (item.separator) {
    width = column + 12;
    height = 5;
  } else if (!item.shortcut.isEmpty()) {
    // The shortcut is measured joined to the caption, plus 30 for the gap between them.
    width = column + canvas.TextWidth(text + item.shortcut) + 30;
  } else {
    width = column + canvas.TextWidth(text) + 12;
  }
}

}  // namespace qz
