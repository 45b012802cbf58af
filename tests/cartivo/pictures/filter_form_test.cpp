#include "cartivo/pictures/filter_form.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/window_class.h"

namespace cartivo {
namespace {

struct ButtonCase {
  const char* button;  // empty: the dialog is closed instead
  const char* caption;
  PictureFilter filter;
};

TEST(FilterForm, EachButtonChoosesItsFilterAndClosingChoosesNone) {
  const ButtonCase cases[] = {
      {"Button1", "None", PictureFilter::None},
      {"Button2", "Pixelize", PictureFilter::Pixelize},
      {"Button3", "Scale x2", PictureFilter::ScaleX2},
      {"", "", PictureFilter::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    FilterForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Choose picture filter");
    EXPECT_EQ(platform::WindowClassName(form), "Cartivo Filter Form");
    QTimer::singleShot(0, &form, [&] {
      ASSERT_TRUE(form.isVisible());
      if (*c.button == '\0') {
        form.close();
        return;
      }
      auto* button = form.findChild<QPushButton*>(c.button);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->text(), c.caption);
      QTest::mouseClick(button, Qt::LeftButton);
    });
    form.exec();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Choice(), c.filter);
  }
}

}  // namespace
}  // namespace cartivo
