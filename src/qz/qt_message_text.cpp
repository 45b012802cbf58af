#include "qz/qt_message_text.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace qz {

void ShowMessageText(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

void FocusControlHandle(QWidget& control) {
  control.winId();  // creates the native window when there is none yet
  control.setFocus(Qt::OtherFocusReason);
}

}  // namespace qz
