// The small dialog that asks which filter an imported picture goes through: "None",
// "Pixelize" or "Scale x2". Closing it any other way counts as "None".
#pragma once

#include <QDialog>

#include "cartivo/pictures/picture_import.h"

class QPushButton;

namespace cartivo {

class FilterForm : public QDialog {
 public:
  explicit FilterForm(QWidget* parent);

  // The filter of the button that ended the dialog; None after a close or Escape.
  PictureFilter Choice() const { return choice_; }

 private:
  QPushButton* AddButton(const char* name, const char* caption, int left, PictureFilter filter);

  PictureFilter choice_ = PictureFilter::None;
};

// Shows the dialog modally over parent and gives the chosen filter.
PictureFilter AskPictureFilter(QWidget* parent);

}  // namespace cartivo
