#include "objara/appearance_fields.h"

#include <gtest/gtest.h>

namespace objara {
namespace {

TEST(AppearanceFields, TypedPictureNameSelectsTypeAndSubtype) {
  const CodeLists lists;
  PictureCatalog catalog;
  catalog.AddPicture({"avxtree0", 155, 3});
  catalog.AddPicture({"avgcg01", 17, 57});
  catalog.AddPicture({"avgcg02", 17, 57});
  AppearanceFields fields;
  FillComboFromList(fields.type, *lists.Find("ListTypes"), false);
  std::vector<std::string> errors;
  const auto report = [&errors](const std::string& text) { errors.push_back(text); };

  fields.picture.picture.text = "AVGCG02";
  PictureNameChanged(fields, lists, catalog, report);
  EXPECT_EQ(fields.type.text, "17  Creature Generator 1");
  EXPECT_EQ(fields.subtype.text, "57  Archers' Tower (Archers)");
  EXPECT_EQ(fields.subtype.items.size(), 96u);
  EXPECT_EQ(fields.picture.picture.items, (std::vector<std::string>{"avgcg01", "avgcg02"}));
  EXPECT_EQ(fields.picture.picture.text, "AVGCG02");  // the typed text stays
  EXPECT_EQ(fields.picture.lastFilter, (TMyPic{"avgcg02", 17, 57}));
  EXPECT_EQ(fields.picture.mode, PictureListState::kIdle);

  fields.picture.picture.text = "unknown";
  PictureNameChanged(fields, lists, catalog, report);
  EXPECT_EQ(fields.type.text, "17  Creature Generator 1");
  EXPECT_TRUE(errors.empty());
}

TEST(AppearanceFields, AlphabeticalTypesKeepTheNumber) {
  const CodeLists lists;
  ComboState properties;
  ComboState appearance;
  FillTypeCombos(false, properties, appearance, lists);
  SelectByNumber(properties, 33);
  SelectByNumber(appearance, 221);
  FillTypeCombos(true, properties, appearance, lists);
  EXPECT_EQ(properties.text, "33  Garrison");
  EXPECT_EQ(appearance.text, "221  Traiding Post");
  EXPECT_EQ(properties.items.size(), 225u);
  FillTypeCombos(false, properties, appearance, lists);
  EXPECT_EQ(properties.selected, 33);
}

}  // namespace
}  // namespace objara
