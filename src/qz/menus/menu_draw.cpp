// Drawing one menu item: the background of bar and drop-down items, selections, the drop
// shadow of an open bar item, check marks, images (raised, faded or as a silhouette) and the
// caption with its shortcut.
#include <QPainter>

#include "qz/graphics/color_math.h"
#include "qz/graphics/gradient.h"
#include "qz/graphics/mix_bitmap.h"
#include "qz/menus/menu_glyphs.h"
#include "qz/menus/menu_painter.h"

namespace qz {

namespace {

// The value FromRows writes for '.' cells; DrawChecks passes it as the colour left out when
// drawing the two unfaded radio glyphs, whose corners hold it.
constexpr TColor kGlyphCorner = 0xFF00FF;

void Fill(Canvas& c, const TRect& r, TColor color) {
  c.Brush.Style = TBrushStyle::bsSolid;
  c.Brush.Color = color;
  c.FillRect(r);
}

void Outline(Canvas& c, const TRect& r, TColor pen) {
  c.Brush.Style = TBrushStyle::bsClear;
  c.Pen.Style = TPenStyle::psSolid;
  c.Pen.Color = pen;
  c.Rectangle(r);
}

// The picture's shape in one colour; everything else left as it is.
void Silhouette(Canvas& c, const Bitmap& picture, TColor transparent, int x, int y, TColor ink) {
  // Pixels are compared on their low 24 bits only, so a picture's top byte never stops a match
  // with the key. Every other pixel is set to ink one at a time at (x + col, y + row).
  const std::uint32_t key = ColorToPixel(transparent);
  for (int row = 0; row < picture.Height(); ++row) {
    const std::uint32_t* in = picture.ScanLine(row);
    for (int col = 0; col < picture.Width(); ++col) {
      if ((in[col] & 0xFFFFFF) != key) c.SetPixel(x + col, y + row, ink);
    }
  }
}

// The picture over colour, mixed 76 : 180 with it, drawn without that colour.
void Faded(Canvas& c, const Bitmap& picture, TColor transparent, int x, int y, TColor color) {
  // Key pixels are set to color before the mix, the same colour the final draw leaves out. A
  // picture pixel that already equals color is left out too.
  Bitmap b(picture.Width(), picture.Height());
  const std::uint32_t key = ColorToPixel(transparent), fill = ColorToPixel(color);
  for (int row = 0; row < b.Height(); ++row) {
    const std::uint32_t* in = picture.ScanLine(row);
    std::uint32_t* out = b.ScanLine(row);
    for (int col = 0; col < b.Width(); ++col) {
      out[col] = (in[col] & 0xFFFFFF) == key ? fill : in[col] & 0xFFFFFF;
    }
  }
  MixBitmapWithColor(&b, &b, color, 76, 180);
  c.DrawTransparent(x, y, b, {0, 0, b.Width(), b.Height()}, color);
}

}  // namespace

// Clears the hot and previous-hot records when they match id, so a later item at the same address
// is not taken for the open one. A null id is ignored, since a null hot_item_ already means no hot
// item.
void TQzMenu::ForgetItem(const void* id) {
  if (!id) return;
  if (hot_item_ == id) {
    hot_item_ = nullptr;
    hot_index_ = -1;
  }
  if (prev_hot_item_ == id) prev_hot_item_ = nullptr;
}

void TQzMenu::DrawItem(const MenuItemInfo& item, const MenuImages* images, Canvas& c, TRect r,
                       MenuItemState state) {
  // Colours are refreshed before each item because the system colours can change between items.
  // The font is reset because DrawCaption may have left it bold or grey.
  UpdateColors();
  c.Font = Font;
  // An opened or hot-lit bar item updates the shadow record. Selected makes it the item casting
  // the shadow, and hot-light alone clears that record. The old value moves to prev_hot_item_ so
  // DrawBarBackground can erase the strip that item shaded.
  if (item.bar_item && (state.selected || state.hot_light)) {
    prev_hot_item_ = hot_item_;
    hot_item_ = state.selected ? item.id : nullptr;
    hot_index_ = state.selected ? item.menu_index : -1;
  }
  // An image is drawn only for an index inside the list. MeasureItem checks only that the index is
  // not negative.
  const bool with_image = images && item.image_index >= 0 &&
                          item.image_index < static_cast<int>(images->pictures.size());
  // w is the image column. Drop-down items get the full column width even without images. Bar
  // items get the image width + 13, or 0 when they have no image.
  int w = 0;
  if (!item.bar_item) {
    w = ColumnWidth(images, ItemHeight(images, c));
  } else if (with_image) {
    w = images->width + 13;
  }
  // Example: text height 15 and 16 x 16 images give ItemHeight max(17, 20, 22) = 22 and
  // ColumnWidth max(24, 22) = 24. The drop-down image offset is then (24 - 16) / 2 = 4, while bar
  // items and menus without images use 8.
  const int offset = item.bar_item || !images ? 8 : (w - images->width) / 2;
  c.Pen.Color = highlight_;

  if (item.bar_item) {
    DrawBarBackground(item, c, r, state);
  } else if (state.selected && !state.disabled) {
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = selected_fill_;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Color = highlight_;
    c.Rectangle(r);
  } else {
    // This path covers unselected items and disabled items under the cursor. The text part is
    // filled in menu_back_ and the image column in face_. A disabled item under the cursor also
    // gets a shadow-coloured frame.
    Fill(c, {r.Left + w, r.Top, r.Right, r.Bottom}, menu_back_);
    Fill(c, {r.Left, r.Top, r.Left + w, r.Bottom}, face_);
    if (state.selected && state.disabled) Outline(c, r, clBtnShadow);
  }

  // The fill branches above may leave the pen in the shadow colour, so it is set back to
  // highlight_ for what follows.
  c.Pen.Color = highlight_;
  // Checks belong only to drop-down items. images is passed only when the item's own picture will
  // be drawn, which switches DrawChecks between a box behind the picture and a stand-alone glyph.
  if (!item.bar_item) DrawChecks(item, with_image ? images : nullptr, c, r, w, state);
  if (with_image) DrawImage(item, *images, c, r, offset, state);
  DrawCaption(item, with_image ? images : nullptr, c, r, w, state);
}

void TQzMenu::DrawBarBackground(const MenuItemInfo& item, Canvas& c, const TRect& r,
                                MenuItemState state) {
  if (state.selected && !state.disabled) {
    // When SystemSettings is empty, the struct defaults are used, with both settings on.
    const MenuSystemSettings settings = SystemSettings ? SystemSettings() : MenuSystemSettings{};
    // With no drop shadow setting, or no drop-down to open, the record is cleared. Later items
    // then have no shadow of this item to erase.
    if (!settings.drop_shadows || !item.has_sub_items) {
      hot_item_ = nullptr;
      hot_index_ = -1;
    } else {
      // The 4 x 5 corner sits at the item's right edge from Top + 3 to Top + 7. Rows from Top + 8
      // to the bottom repeat its last row (row 4).
      c.Draw(r.Right, r.Top + 3, shadow_);
      // The corner's last row runs on down the item's side.
      for (int y = r.Top + 8; y < r.Bottom; ++y) {
        for (int x = 0; x < 4; ++x)
          c.SetPixel(r.Right + x, y, PixelToColor(shadow_.ScanLine(4)[x]));
      }
    }
    Outline(c, r, clBtnShadow);
    // With flat menus the gradient runs over the frame's bottom line into the open menu.
    const int bottom = settings.flat_menus && item.has_sub_items ? r.Bottom : r.Bottom - 1;
    FillGradientV(c, {r.Left + 1, r.Top + 1, r.Right - 1, bottom}, menu_back_, face_);
    return;
  }
  // On a plain redraw, the 4 px strip right of r is repainted in the bar colour. This happens for
  // the item still recorded as hot, or for the previous hot item unless the hot one is its next
  // item (menu_index + 1).
  const bool erase_own = item.id && item.id == hot_item_;
  const bool erase_prev =
      item.id && item.id == prev_hot_item_ && hot_item_ && hot_index_ != item.menu_index + 1;
  if (erase_own || erase_prev) Fill(c, {r.Right, r.Top, r.Right + 4, r.Bottom}, menu_bar_rgb_);
  // A disabled item under the cursor gets the bar colour with a shadow frame. A hot-lit item gets
  // the selection fill and highlight frame. Any other item is filled plain.
  if (state.selected && state.disabled) {
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = menu_bar_rgb_;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Color = clBtnShadow;
    c.Rectangle(r);
  } else if (state.hot_light) {
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = selected_fill_;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Color = highlight_;
    c.Rectangle(r);
  } else {
    Fill(c, r, menu_bar_rgb_);
  }
}

void TQzMenu::DrawChecks(const MenuItemInfo& item, const MenuImages* images, Canvas& c,
                         const TRect& r, int w, MenuItemState state) {
  // When the item's picture will be drawn, a checked item gets only a check_back_ box one pixel
  // inside the column. Radio items get a box with corners of radius 3. DrawImage draws the picture
  // over it afterwards.
  if (images) {
    if (!item.checked) return;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = check_back_;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Color = highlight_;
    const TRect box{r.Left + 1, r.Top + 1, r.Left + w - 1, r.Bottom - 1};
    if (!item.radio) {
      c.Rectangle(box);
    } else {
      QPainter& p = c.Painter();
      p.save();
      // Antialiasing is turned off for this box only. save and restore put the painter's pen,
      // brush and hints back for the Canvas calls that follow.
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(ToQColor(highlight_));
      p.setBrush(ToQColor(check_back_));
      p.drawRoundedRect(QRect(box.Left, box.Top, box.Width() - 1, box.Height() - 1), 3, 3);
      p.restore();
    }
    return;
  }
  // Without a picture, a glyph is chosen: the check for checked non-radio items, or the filled or
  // empty circle for radio items. Disabled items use the faded copies that DeriveColors builds.
  const Bitmap* glyph = nullptr;
  bool transparent = true;
  if (item.checked && !item.radio) {
    glyph = state.disabled ? &faded_check_ : &MenuCheckGlyph();
    transparent = false;
  } else if (item.checked) {
    glyph = state.disabled ? &faded_radio_checked_ : &MenuRadioCheckedGlyph();
  } else if (item.radio) {
    glyph = state.disabled ? &faded_radio_ : &MenuRadioGlyph();
  }
  if (!glyph || glyph->Empty()) return;
  // The glyph is centred in the column and in r. Example: w 24 and a 13-wide glyph give x = Left +
  // (24 - 13 + 1) / 2 = Left + 6.
  const int x = r.Left + (w - glyph->Width() + 1) / 2;
  const int y = (r.Top + r.Bottom - glyph->Height()) / 2;
  // The check glyph is opaque, so it is drawn without a transparent colour.
  if (!transparent) {
    c.Draw(x, y, *glyph);
    return;
  }
  // A faded copy's corner took the fade with it.
  const TColor corner = PixelToColor(glyph->ScanLine(0)[0] & 0xFFFFFF);
  // The unfaded radio glyphs are drawn without kGlyphCorner. Faded copies are drawn without the
  // colour read from their top-left pixel, which in both radio pictures is a '.' corner cell.
  c.DrawTransparent(x, y, *glyph, {0, 0, glyph->Width(), glyph->Height()},
                    glyph == &MenuRadioGlyph() || glyph == &MenuRadioCheckedGlyph()
                        ? PixelToColor(kGlyphCorner)
                        : corner);
}

void TQzMenu::DrawImage(const MenuItemInfo& item, const MenuImages& images, Canvas& c,
                        const TRect& r, int offset, MenuItemState state) {
  const Bitmap& picture = images.pictures[static_cast<std::size_t>(item.image_index)];
  // The picture is centred vertically, and bar items move down by another half of the spare
  // height. Example: r 20 high with 16-high images gives Top + 2 + 2.
  int y = (r.Top + r.Bottom - images.height) / 2;
  if (item.bar_item) y += (r.Bottom - r.Top - images.height) / 2;
  const int x = r.Left + offset;
  const TRect all{0, 0, picture.Width(), picture.Height()};
  if (!state.disabled) {
    // A selected drop-down item that is not checked looks raised. All other enabled images are
    // drawn flat at (x, y).
    if (!item.bar_item && state.selected && !item.checked) {
      // Raised: its shadow below right, the picture itself a pixel up and left.
      Silhouette(c, picture, images.transparent, x + 1, y + 1,
                 ChangeLightness(selected_fill_, -54));
      c.DrawTransparent(x - 1, y - 1, picture, all, images.transparent);
    } else {
      c.DrawTransparent(x, y, picture, all, images.transparent);
    }
  } else if (FadeDisabled) {
    // The image is faded over the colour it sits on: the bar colour for bar items, or face_ for
    // the image column of drop-down items.
    Faded(c, picture, images.transparent, x, y, item.bar_item ? menu_bar_rgb_ : face_);
  } else {
    Silhouette(c, picture, images.transparent, x, y, clBtnShadow);
  }
}

void TQzMenu::DrawCaption(const MenuItemInfo& item, const MenuImages* images, Canvas& c, TRect r,
                          int w, MenuItemState state) {
  // These font changes stay on the canvas until the next DrawItem resets c.Font.
  if (state.default_item) c.Font.Font.setBold(true);
  if (state.disabled) c.Font.Color = clBtnShadow;
  // Drop-down text starts 6 px past the image column. A bar item without an image has w 0 and
  // starts at r.Left.
  r.Left += w + (item.bar_item ? 0 : 6);
  c.Brush.Style = TBrushStyle::bsClear;
  // A drop-down separator is a shadow-coloured line through the middle, from 5 px into the text
  // part to one pixel past the right edge. Bar separators draw nothing here.
  if (item.separator) {
    if (item.bar_item) return;
    const int middle = (r.Top + r.Bottom) / 2;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Color = clBtnShadow;
    c.MoveTo(r.Left + 5, middle);
    c.LineTo(r.Right + 1, middle);
    return;
  }
  const unsigned flags = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS;
  // Bar captions are centred only without images. With images they sit left, after a column of the
  // image width + 13.
  const bool centred = item.bar_item && !images;
  TRect text = r;
  c.DrawText(item.caption, text, flags | (centred ? DT_CENTER : DT_LEFT));
  if (!item.bar_item && !item.shortcut.isEmpty()) {
    TRect shortcut = r;
    // The shortcut is right-aligned 18 px in from the right edge, in the same font and colour as
    // the caption.
    shortcut.Right -= 18;
    c.DrawText(item.shortcut, shortcut, flags | DT_RIGHT);
  }
}

}  // namespace qz
