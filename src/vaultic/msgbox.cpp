/*
 * Builds the fixed-size delete confirmation, whose three buttons end the dialog with mrYes, mrNo
 * or mrYesToAll.
 */
#include "vaultic/msgbox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "vaultic/editing.h"

namespace vaultic {

Tmsgbox::Tmsgbox(const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("msgbox");
  setWindowTitle("Warning");
  setFixedSize(249, 96);

  auto* label1 = new QLabel("Delete this file?", this);
  label1->setObjectName("Label1");
  QFont underlined = label1->font();
  underlined.setUnderline(true);
  label1->setFont(underlined);
  label1->setAlignment(Qt::AlignCenter);
  label1->setGeometry(0, 8, 249, 16);

  // Plain text, so a name with markup characters shows as it is; an empty name reads "No file".
  label2_ = new QLabel(name.isEmpty() ? QString("No file") : name, this);
  label2_->setObjectName("Label2");
  label2_->setAlignment(Qt::AlignCenter);
  label2_->setTextFormat(Qt::PlainText);
  label2_->setGeometry(0, 32, 249, 16);

  struct Choice {
    const char* object;
    const char* text;
    int result;
  };
  const Choice choices[] = {
      {"Button1", "Yes", mrYes}, {"Button2", "No", mrNo}, {"Button3", "Yes to All", mrYesToAll}};
  // Buttons 69 wide with 12 between them sit at x 12, 93 and 174; the last ends at 243, inside the
  // 249-wide box.
  int left = 12;
  for (const Choice& c : choices) {
    auto* b = new QPushButton(c.text, this);
    b->setObjectName(c.object);
    b->setGeometry(left, 64, 69, 21);
    const int result = c.result;
    connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
    left += 69 + 12;
  }
  // Centred on the primary screen's usable area; without a screen it stays where it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

}  // namespace vaultic
