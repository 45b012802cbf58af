// Key presses as the X11 platform delivers them, where QTest's own differ.
#pragma once

#include <QChar>
#include <QString>
#include <QTest>

namespace test_support {

// Delete and release, with the text 0x7F that X11 gives Delete (QTest gives it none).
inline void ClickDelete(QWidget* widget) {
  QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
}

}  // namespace test_support
