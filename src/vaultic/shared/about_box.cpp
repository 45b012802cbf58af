#include "vaultic/shared/about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "platform/show_step.h"
#include "platform/stay_on_top.h"

namespace vaultic {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  const QString& family, int pixels, bool bold, bool italic, QColor colour) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName(QStringLiteral("Form4"));
  // Above every window, but under the questions the program asks while it shows.
  platform::SetStayOnTop(*this);
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(208, 329);
  setModal(false);

  image1_ = new QLabel(this);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setGeometry(0, 0, 208, 329);
  image1_->setPixmap(QPixmap(QStringLiteral(":/vaultic/about.jpg")));
  image1_->setScaledContents(true);

  label1_ = MakeLabel(this, "Label1", QStringLiteral("Created by"), {5, 4, 100, 19},
                      QStringLiteral("Courier"), 16, false, true, Qt::yellow);
  label2_ = MakeLabel(this, "Label2", QStringLiteral("The Modsuite team"), {32, 24, 170, 19},
                      QStringLiteral("Courier New"), 16, true, true, Qt::yellow);
  label3_ = MakeLabel(this, "Label3", QStringLiteral("modsuite@localhost"), {8, 312, 120, 13},
                      QStringLiteral("Sans Serif"), 11, false, false, Qt::cyan);

  // The labels glide one pixel per tick. The box was made for a 1 ms timer that ticked at
  // the system timer's pace of about 15 ms; this keeps that pace.
  timer1_.setInterval(15);
  connect(&timer1_, &QTimer::timeout, this, &TForm4::Timer1Timer);
  // Each opening starts the labels again from the top.
  platform::SetShowStep(*this, [this] {
    timer1_.start();
    counter_ = 0;
    moving_down_ = true;
  });
}

void TForm4::Timer1Timer() {
  counter_ += moving_down_ ? 1 : -1;
  // The turn is tested on the top before the move.
  if (label1_->y() == 270) moving_down_ = false;
  if (label1_->y() == 0) moving_down_ = true;
  label1_->move(label1_->x(), counter_ + 3);
  label2_->move(label2_->x(), counter_ + 27);
}

void TForm4::mousePressEvent(QMouseEvent*) {
  close();
}

void TForm4::mouseDoubleClickEvent(QMouseEvent*) {
  close();
}

void TForm4::keyPressEvent(QKeyEvent* event) {
  // Asking for help stops the labels until the box is shown again.
  if (event->key() == Qt::Key_F1) {
    timer1_.stop();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vaultic
