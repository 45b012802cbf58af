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

// Ctrl with a letter and release, with the control code that X11 gives as its text (Ctrl+V:
// 22; QTest gives the letter).
inline void ClickCtrlLetter(QWidget* widget, Qt::Key letter) {
  QTest::sendKeyEvent(QTest::Click, widget, letter, QString(QChar(letter - Qt::Key_A + 1)),
                      Qt::ControlModifier);
}

}  // namespace test_support
