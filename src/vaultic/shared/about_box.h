// The About box shared by the archive editor and the text-table editor: a borderless
// picture with two credit lines gliding up and down over it and a contact line below.
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;

namespace vaultic {

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);

  QLabel* Image1() const { return image1_; }
  QLabel* Label1() const { return label1_; }
  QLabel* Label2() const { return label2_; }
  QLabel* Label3() const { return label3_; }
  QTimer* Timer1() { return &timer1_; }

  // One tick of the labels' movement.
  void Timer1Timer();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* image1_;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QTimer timer1_;
  int counter_ = 0;
  bool moving_down_ = true;
};

}  // namespace vaultic
