#include "qz/menus/menu_attach.h"

#include <QAction>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "qz/base/paint_over.h"

namespace qz {

namespace {

// Room at the right end of an item with a sub-menu for its arrow.
constexpr int kSubMenuArrowRoom = 12;

// A small solid triangle pointing right, centred in the arrow's room at the item's right end,
// in the menu text colour (the shadow colour when disabled).
void DrawSubMenuArrow(QPainter& painter, const QRect& item, bool disabled) {
  const QColor color = ToQColor(ColorToRGB(disabled ? clBtnShadow : clMenuText));
  const int left = item.right() + 1 - kSubMenuArrowRoom + 4;
  const int middle = item.top() + item.height() / 2;
  // Four columns, each two rows shorter than the one before: 7, 5, 3, 1 pixels.
  for (int i = 0; i < 4; ++i) {
    painter.fillRect(QRect(left + i, middle - 3 + i, 1, 7 - 2 * i), color);
  }
}

// The style of attached menus: Qt's own for everything but the items, which the painter
// measures and draws.
class MenuStyle : public QProxyStyle {
 public:
  MenuStyle() : QProxyStyle(nullptr) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (mi && (element == CE_MenuItem || element == CE_MenuBarItem)) {
      MenuImages images;
      MenuItemInfo item = Describe(*mi, element == CE_MenuBarItem, images);
      if (element == CE_MenuBarItem) Identify(item, mi->rect, widget);
      MenuItemState state;
      state.disabled = !(mi->state & State_Enabled);
      state.default_item = mi->menuItemType == QStyleOptionMenuItem::DefaultItem;
      if (element == CE_MenuBarItem) {
        // An open bar item is sunken; one under the mouse only selected.
        state.selected = (mi->state & State_Sunken) != 0;
        state.hot_light = !state.selected && (mi->state & State_Selected);
      } else {
        state.selected = (mi->state & State_Selected) != 0;
      }
      Canvas canvas(*painter);
      const QRect r = mi->rect;
      MenuPainter().DrawItem(item, images.width > 0 ? &images : nullptr, canvas,
                             {r.left(), r.top(), r.right() + 1, r.bottom() + 1}, state);
      if (element == CE_MenuItem && mi->menuItemType == QStyleOptionMenuItem::SubMenu) {
        DrawSubMenuArrow(*painter, r, state.disabled);
      }
      return;
    }
    if (element == CE_MenuBarEmptyArea) {
      MenuPainter().UpdateColors();
      painter->fillRect(option->rect, ToQColor(MenuPainter().MenuBarRGB()));
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (mi && (type == CT_MenuItem || type == CT_MenuBarItem)) {
      MenuImages images;
      const MenuItemInfo item = Describe(*mi, type == CT_MenuBarItem, images);
      QImage scratch(1, 1, QImage::Format_RGB32);
      QPainter p(&scratch);
      Canvas canvas(p);
      int w = 0, h = size.height();
      MenuPainter().MeasureItem(item, images.width > 0 ? &images : nullptr, canvas, w, h);
      // The arrow of a sub-menu is drawn past the painter's item, in room of its own.
      if (type == CT_MenuItem && mi->menuItemType == QStyleOptionMenuItem::SubMenu) {
        w += kSubMenuArrowRoom;
      }
      return QSize(std::max(w, 0), h);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    // The painter's items fill the menu edge to edge.
    if (metric == PM_MenuPanelWidth || metric == PM_MenuHMargin || metric == PM_MenuVMargin) {
      return 0;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  // A bar item is known by its action, found by where the bar placed it; the painter forgets
  // an action that goes.
  static void Identify(MenuItemInfo& item, const QRect& rect, const QWidget* widget) {
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (!bar) return;
    const QList<QAction*> actions = bar->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
      QAction* a = actions[i];
      if (bar->actionGeometry(a) != rect) continue;
      item.id = a;
      item.menu_index = static_cast<int>(i);
      if (!a->property("qzForgotten").isValid()) {
        a->setProperty("qzForgotten", true);
        QObject::connect(a, &QObject::destroyed, [a] { MenuPainter().ForgetItem(a); });
      }
      return;
    }
  }

  static MenuItemInfo Describe(const QStyleOptionMenuItem& mi, bool bar, MenuImages& images) {
    MenuItemInfo item;
    const qsizetype tab = mi.text.indexOf(u'\t');
    item.caption = tab < 0 ? mi.text : mi.text.left(tab);
    item.shortcut = tab < 0 ? QString() : mi.text.mid(tab + 1);
    item.separator = mi.menuItemType == QStyleOptionMenuItem::Separator;
    item.bar_item = bar;
    item.has_sub_items = bar || mi.menuItemType == QStyleOptionMenuItem::SubMenu;
    item.checked = mi.checked;
    item.radio = mi.checkType == QStyleOptionMenuItem::Exclusive;
    if (!mi.icon.isNull()) {
      const int side = mi.maxIconWidth > 0 ? std::min(mi.maxIconWidth, 16) : 16;
      const QImage icon =
          mi.icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
      Bitmap picture(icon.width(), icon.height());
      for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
          const QRgb p = icon.pixel(x, y);
          picture.ScanLine(y)[x] =
              qAlpha(p) < 128 ? ColorToPixel(images.transparent) : (p & 0xFFFFFF);
        }
      }
      images.width = icon.width();
      images.height = icon.height();
      images.pictures.push_back(std::move(picture));
      item.image_index = 0;
    } else if (!bar && mi.maxIconWidth > 0) {
      // Another item of the menu has a picture: this one keeps the same column and height, so
      // that the captions line up.
      images.width = images.height = std::min(mi.maxIconWidth, 16);
    }
    return item;
  }
};

// Qt clips each bar item's drawing to the item, so the shadow that the open item casts to its
// right is drawn over the bar after the bar painted.
class BarShadow : public PaintOver {
 public:
  using PaintOver::PaintOver;

 protected:
  void DrawOver(QWidget& widget) override {
    auto* bar = qobject_cast<QMenuBar*>(&widget);
    if (!bar) return;
    TQzMenu& menu = MenuPainter();
    QRect shadow_rect;
    for (QAction* a : bar->actions()) {
      if (a != menu.HotItem() || !a->menu() || !a->menu()->isVisible()) continue;
      const QRect r = bar->actionGeometry(a);
      shadow_rect = QRect(r.right() + 1, r.top() + 3, 4, r.height() - 3);
    }
    if (!shadow_rect.isEmpty()) {
      QPainter painter(bar);
      Canvas canvas(painter);
      const Bitmap& shadow = menu.Shadow();
      const int x0 = shadow_rect.left(), top = shadow_rect.top();
      canvas.Draw(x0, top, shadow);
      for (int y = top + 5; y <= shadow_rect.bottom(); ++y) {
        for (int x = 0; x < 4; ++x) canvas.SetPixel(x0 + x, y, PixelToColor(shadow.ScanLine(4)[x]));
      }
    }
    // Qt repaints only what it knows changed: a shadow that comes or goes needs the whole bar.
    if (shadow_rect != last_shadow_) {
      last_shadow_ = shadow_rect;
      bar->update();
    }
  }

 private:
  QRect last_shadow_;
};

MenuStyle& Style() {
  static MenuStyle* style = new MenuStyle;  // kept for the run, like the menus it serves
  return *style;
}

void HookMenu(QMenu* menu) {
  menu->setStyle(&Style());
  for (QAction* a : menu->actions()) {
    if (QMenu* sub = a->menu()) HookMenu(sub);
  }
}

// Adding and removing an item makes Qt lay the menu out again with the new measures.
void Rebuild(QWidget* menu) {
  auto* temp = new QAction("Antibug", menu);
  menu->addAction(temp);
  menu->removeAction(temp);
  delete temp;
}

}  // namespace

TQzMenu& MenuPainter() {
  static TQzMenu* painter = new TQzMenu;
  return *painter;
}

void AttachMainMenu(QMenuBar* menu) {
  if (!menu) return;
  menu->setStyle(&Style());
  if (!menu->property("qzBarShadow").isValid()) {
    menu->setProperty("qzBarShadow", true);
    menu->installEventFilter(new BarShadow(menu));
  }
  for (QAction* a : menu->actions()) {
    if (QMenu* sub = a->menu()) HookMenu(sub);
  }
  Rebuild(menu);
}

void AttachMenuItem(QMenu* item, bool hook_item, bool hook_sub_items) {
  if (!item) return;
  if (hook_sub_items || hook_item) item->setStyle(&Style());
  if (hook_sub_items) {
    for (QAction* a : item->actions()) {
      if (QMenu* sub = a->menu()) HookMenu(sub);
    }
  }
  Rebuild(item);
}

}  // namespace qz
