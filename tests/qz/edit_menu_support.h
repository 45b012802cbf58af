// Opening a line edit's context menu and choosing one of its items with real events, as a
// user does with the mouse.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace qz::testing {

// Asks edit for its context menu at pos (the right button there) and returns the menu it
// shows, null when none shows.
inline QMenu* OpenContextMenu(QLineEdit* edit, QPoint pos) {
  for (QMenu* old : edit->findChildren<QMenu*>()) delete old;
  QContextMenuEvent e(QContextMenuEvent::Mouse, pos, edit->mapToGlobal(pos));
  QApplication::sendEvent(edit, &e);
  QMenu* menu = edit->findChild<QMenu*>();
  if (menu && !QTest::qWaitForWindowExposed(menu)) return nullptr;
  return menu;
}

// Clicks the item of Qt's standard edit menu whose label (before its shortcut) is Qt's
// translation of source, e.g. "&Paste"; false when the menu has no such item or it is
// disabled.
inline bool ChooseEditMenuItem(QMenu* menu, const char* source) {
  const QString label = QCoreApplication::translate("QLineEdit", source);
  for (QAction* a : menu->actions()) {
    if (a->text().section(QLatin1Char('\t'), 0, 0) != label) continue;
    if (!a->isEnabled()) return false;
    const QPoint at = menu->actionGeometry(a).center();
    QPointer<QMenu> open(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    // The menu closes with the click and is deleted later.
    if (open) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
  }
  return false;
}

}  // namespace qz::testing
