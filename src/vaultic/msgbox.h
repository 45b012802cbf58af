// The delete confirmation box: "Delete this file?" over the entry's name, with the buttons
// "Yes", "No" and "Yes to All". Made for each question and dropped after it.
#pragma once

#include <QDialog>

class QLabel;

namespace vaultic {

class Tmsgbox : public QDialog {
  Q_OBJECT

 public:
  // name: the entry's name as shown (UTF-8).
  explicit Tmsgbox(const QString& name, QWidget* parent = nullptr);

  QLabel* Label2() const { return label2_; }

 private:
  QLabel* label2_;
};

}  // namespace vaultic
