/*
 * Checks TQzStringer as a named component owned by a form. It is found among its owner's
 * components by exact name, keeps copies of its items and a tag, and is destroyed with its owner.
 */
#include "qz/qz_stringer.h"

#include <gtest/gtest.h>

namespace {

TEST(TQzStringer, IsFoundByNameAmongItsOwnersComponentsAndGoesWithTheOwner) {
  auto* form = new qz::Component(nullptr, {"TForm", "TComponent"});
  auto* types = new qz::TQzStringer(form, "ListTypes");
  // The form owns this second stringer and frees it, so no pointer to it is kept.
  new qz::TQzStringer(form, "ListCG");
  std::vector<std::string> lines = {"0  <none>", "1  <none>"};
  types->SetItems(lines);
  lines.clear();
  types->SetTag(1);

  EXPECT_EQ(qz::FindStringer(*form, "ListTypes"), types);
  // A prefix of a name does not match.
  EXPECT_EQ(qz::FindStringer(*form, "ListT"), nullptr);
  EXPECT_EQ(types->Items(), (std::vector<std::string>{"0  <none>", "1  <none>"}));
  EXPECT_EQ(types->Tag(), 1);
  EXPECT_EQ(types->ClassName(), "TQzStringer");

  // The token outlives the component and reports it gone once freeing the owner has destroyed its
  // components.
  const auto life = types->LifeToken();
  qz::Component::Free(form);
  EXPECT_TRUE(life.expired());
}

}  // namespace
