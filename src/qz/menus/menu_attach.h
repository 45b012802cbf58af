// Putting the painter in charge of real Qt menus: a menu bar, or a menu and its sub-menus,
// draw and measure every item through the one global painter.
#pragma once

#include <QMenu>
#include <QMenuBar>

#include "qz/menus/menu_painter.h"

namespace qz {

// The painter every attached menu uses, made at first use and kept for the run.
TQzMenu& MenuPainter();

// Nothing for null; otherwise the bar's items and all their menus at every depth are drawn by
// the painter.
void AttachMainMenu(QMenuBar* menu);
// Nothing for null. With hook_sub_items, the menu's items and those of its sub-menus at every
// depth are drawn by the painter; with hook_item, the menu itself (its own panel) as well.
void AttachMenuItem(QMenu* item, bool hook_item, bool hook_sub_items);

}  // namespace qz
