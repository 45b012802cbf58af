#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "qz/base/control.h"

namespace qz {
namespace {

TEST(QzControlTree, ControlsInsideAreFoundThroughWidgetsThatAreNoControls) {
  auto* fw = new QWidget;
  Control form(nullptr, fw, WidgetOwnership::Own, {"TForm"});
  auto* box = new QWidget(fw);  // a plain container without a control
  auto* inner = new Control(&form, new QLineEdit(box), WidgetOwnership::Own, {"TCustomEdit"});
  auto* direct = new Control(&form, new QLineEdit(fw), WidgetOwnership::Own, {"TCustomEdit"});
  auto* nested = new Control(&form, new QLineEdit(inner->Widget()), WidgetOwnership::Own, {});

  EXPECT_EQ(form.Controls(), (std::vector<Control*>{inner, direct}));
  EXPECT_EQ(inner->Controls(), (std::vector<Control*>{nested}));
  EXPECT_EQ(Control::Of(direct->Widget()), direct);
  EXPECT_EQ(Control::Of(box), nullptr);
  EXPECT_EQ(Control::Of(nullptr), nullptr);
}

TEST(QzControlTree, AttachedWidgetForgetsItsFreedControl) {
  QLineEdit edit;
  auto* c = new Control(nullptr, &edit, WidgetOwnership::Attach, {});
  EXPECT_EQ(Control::Of(&edit), c);
  Component::Free(c);
  EXPECT_EQ(Control::Of(&edit), nullptr);
}

TEST(QzControlTree, LifeTokenExpiresWhenTheComponentGoesEitherWay) {
  auto* freed = new Component(nullptr, {});
  auto* deleted = new Component(nullptr, {});
  const std::weak_ptr<const void> a = freed->LifeToken(), b = deleted->LifeToken();
  EXPECT_FALSE(a.expired());
  Component::Free(freed);
  delete deleted;
  EXPECT_TRUE(a.expired());
  EXPECT_TRUE(b.expired());
}

}  // namespace
}  // namespace qz
