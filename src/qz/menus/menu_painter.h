// The painter of owner-drawn menus: the colours it derives from the system's and keeps readable
// against the menu colours, the measures of menu items, and the corner of the drop shadow of
// an open menu-bar item. One instance serves every menu of a program.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "qz/base/bitmap.h"
#include "qz/base/canvas.h"
#include "qz/base/colors.h"

namespace qz {

// What the painter needs to know of a menu item to measure and draw it.
struct MenuItemInfo {
  QString caption;   // with its accelerator marks
  QString shortcut;  // empty without one
  bool separator = false;
  // A top-level item of the menu bar; all others are drop-down items.
  bool bar_item = false;
  bool has_sub_items = false;
  int image_index = -1;
  bool checked = false;
  bool radio = false;
  // Its place among its menu's items, and what tells it from every other item.
  int menu_index = 0;
  const void* id = nullptr;
};

// The owner-draw state of an item.
struct MenuItemState {
  bool selected = false;
  bool disabled = false;
  bool default_item = false;
  bool hot_light = false;
};

// The image list of a menu: pictures of one size, a colour that is left out of each.
struct MenuImages {
  int width = 0;
  int height = 0;
  std::vector<Bitmap> pictures;
  TColor transparent = 0xFF00FF;
};

// The desktop's menu settings, asked at every drawn bar item.
struct MenuSystemSettings {
  bool drop_shadows = true;
  bool flat_menus = true;
};

// The caption without accelerator marks: each single '&' dropped, each '&&' one '&'.
QString StripAmpersands(const QString& caption);
// The height of a drop-down item: the largest of the height of 'W' + 2, the image height + 6
// and 20. images may be null.
int ItemHeight(const MenuImages* images, const Canvas& canvas);
// The width of the image column: the larger of h + 2 and the image width + 6.
int ColumnWidth(const MenuImages* images, int h);

// The darkness of the drop shadow's corner pixels, 5 rows of 4 (255 = unchanged).
inline constexpr std::array<std::array<std::uint8_t, 4>, 5> kShadowTable = {{
    {242, 246, 250, 253},
    {217, 227, 241, 250},
    {180, 199, 227, 245},
    {155, 180, 217, 242},
    {144, 172, 213, 241},
}};

class TQzMenu {
 public:
  TQzMenu();

  // Every item is measured and drawn with this font.
  TFont Font;
  TColor FaceColor = clBtnFace;
  // A colour, or clDefault to have it derived.
  TColor MenuBackColor = clDefault;
  TColor SelectedColor = clDefault;
  TColor CheckColor = clDefault;
  TColor HighlightColor = clDefault;
  // Disabled images faded, or as a silhouette in the button shadow colour.
  bool FadeDisabled = true;

  // Resolved colours: the image column, the text part of drop-down items, the fill of
  // selections, the box behind a checked image, and the frame of selections.
  TColor Face() const { return face_; }
  TColor MenuBack() const { return menu_back_; }
  TColor SelectedFill() const { return selected_fill_; }
  TColor CheckBack() const { return check_back_; }
  TColor Highlight() const { return highlight_; }
  const Bitmap& FadedCheck() const { return faded_check_; }
  const Bitmap& FadedRadioChecked() const { return faded_radio_checked_; }
  const Bitmap& FadedRadio() const { return faded_radio_; }
  // The menu bar's colour and the corner of the drop shadow made from it.
  TColor MenuBarRGB() const { return menu_bar_rgb_; }
  const Bitmap& Shadow() const { return shadow_; }

  // Takes the system colours and the settings as they are now, and derives again what
  // depends on any that changed. Done before every drawn item.
  void UpdateColors();

  // The measure routine: width and height of item, the height a drop-down item starts with.
  void MeasureItem(const MenuItemInfo& item, const MenuImages* images, Canvas& canvas, int& width,
                   int& height) const;
  // The draw routine: item in r on canvas, in the given state. Bar items may draw their shadow
  // up to 4 pixels right of r.
  void DrawItem(const MenuItemInfo& item, const MenuImages* images, Canvas& canvas, TRect r,
                MenuItemState state);

  // Read at every drawn bar item; the desktop's own answer unless replaced.
  std::function<MenuSystemSettings()> SystemSettings;
  // The open menu-bar item that casts the drop shadow, and the one that cast it before.
  const void* HotItem() const { return hot_item_; }
  const void* PrevHotItem() const { return prev_hot_item_; }
  // An item that goes is no longer taken for the hot one (another item may get its address).
  void ForgetItem(const void* id);

 private:
  void DeriveColors();
  void RebuildShadow();
  void DrawBarBackground(const MenuItemInfo& item, Canvas& c, const TRect& r, MenuItemState state);
  void DrawChecks(const MenuItemInfo& item, const MenuImages* images, Canvas& c, const TRect& r,
                  int w, MenuItemState state);
  void DrawImage(const MenuItemInfo& item, const MenuImages& images, Canvas& c, const TRect& r,
                 int offset, MenuItemState state);
  void DrawCaption(const MenuItemInfo& item, const MenuImages* images, Canvas& c, TRect r, int w,
                   MenuItemState state);

  TColor face_ = 0, menu_back_ = 0, selected_fill_ = 0, check_back_ = 0, highlight_ = 0;
  TColor last_sys_highlight_ = -1, last_sys_shadow_ = -1;
  TColor last_menu_back_color_ = -1, last_selected_color_ = -1, last_check_color_ = -1,
         last_highlight_color_ = -1;
  bool derived_ = false;
  Bitmap faded_check_, faded_radio_checked_, faded_radio_;
  TColor menu_bar_rgb_ = -1;
  Bitmap shadow_;
  const void* hot_item_ = nullptr;
  int hot_index_ = -1;
  const void* prev_hot_item_ = nullptr;
};

}  // namespace qz
