#include "qz/base/edit_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <cstdint>

#include "qz/base/control.h"
#include "qz/base/message_filter.h"
#include "qz/base/messages.h"

namespace qz {

namespace {

// The items of Qt's menu that edit the text, by their untranslated labels, and the messages
// they become. Qt shows each label translated in its line edit's context, followed by a tab
// and the item's shortcut.
struct RoutedItem {
  const char* label;
  std::uint32_t msg;
};
constexpr RoutedItem kRoutedItems[] = {
    {"Cu&t", WM_CUT},
    {"&Copy", WM_COPY},
    {"&Paste", WM_PASTE},
    {"Delete", WM_CLEAR},
};

std::uint32_t MessageOfItem(const QAction& item) {
  const QString label = item.text().section(QLatin1Char('\t'), 0, 0);
  for (const RoutedItem& routed : kRoutedItems) {
    if (label == QCoreApplication::translate("QLineEdit", routed.label)) return routed.msg;
  }
  return 0;
}

}  // namespace

void PopupEditMenu(QLineEdit& edit, const QPoint& global_pos) {
  QMenu* menu = edit.createStandardContextMenu();
  if (!menu) return;
  // Qt's items call the edit directly; each is replaced by one that sends the message. The
  // control is looked up when the item is chosen, as it may be gone by then.
  const QPointer<QLineEdit> target(&edit);
  for (QAction* item : menu->actions()) {
    const std::uint32_t msg = MessageOfItem(*item);
    if (!msg) continue;
    auto* routed = new QAction(item->icon(), item->text(), menu);
    routed->setEnabled(item->isEnabled());
    // Chosen from the menu's own event loop, so a handler's error stays on this side of it.
    QObject::connect(routed, &QAction::triggered, menu, [target, msg] {
      DeliverInEventLoop([&] {
        if (Control* control = target ? Control::Of(target) : nullptr) control->Perform(msg, 0, 0);
        return true;
      });
    });
    menu->insertAction(item, routed);
    menu->removeAction(item);
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(global_pos);
}

void ClearSelection(QLineEdit& edit) {
  if (edit.isReadOnly() || !edit.hasSelectedText()) return;
  edit.del();
}

}  // namespace qz
