#include "cartivo/pictures/filter_form.h"

#include <QPushButton>

#include "platform/click_on_return.h"
#include "platform/window_class.h"

namespace cartivo {
namespace {

// The buttons' place in the client area; the dialog is as wide as the buttons with the left
// margin on both sides, and as high as a button with the top margin above and below.
constexpr int kMargin = 8;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonStep = 83;

}  // namespace

FilterForm::FilterForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("Form2");
  setWindowTitle("Choose picture filter");
  platform::SetWindowClassName(*this, "Cartivo Filter Form");
  platform::RefuseMaximize(*this);
  AddButton("Button1", "None", kMargin, PictureFilter::None);
  AddButton("Button2", "Pixelize", kMargin + kButtonStep, PictureFilter::Pixelize);
  QPushButton* last =
      AddButton("Button3", "Scale x2", kMargin + 2 * kButtonStep, PictureFilter::ScaleX2);
  // A fixed size: the dialog cannot be maximised.
  setFixedSize(kMargin + last->x() + last->width(), 2 * kMargin + kButtonHeight);
}

QPushButton* FilterForm::AddButton(const char* name, const char* caption, int left,
                                   PictureFilter filter) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(left, kMargin, kButtonWidth, kButtonHeight);
  button->setAutoDefault(false);
  platform::ClickOnReturn(button);
  connect(button, &QPushButton::clicked, this, [this, filter] {
    choice_ = filter;
    done(filter == PictureFilter::None ? QDialog::Rejected : QDialog::Accepted);
  });
  return button;
}

PictureFilter AskPictureFilter(QWidget* parent) {
  FilterForm form(parent);
  form.exec();
  return form.Choice();
}

}  // namespace cartivo
