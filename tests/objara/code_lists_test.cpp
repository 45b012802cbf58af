#include "objara/code_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace objara {
namespace {

const CodeList& List(const CodeLists& lists, std::string_view name) {
  const CodeList* list = lists.Find(name);
  EXPECT_NE(list, nullptr) << name;
  static const CodeList kEmpty;
  return list ? *list : kEmpty;
}

TEST(CodeLists, RowCountsAndTags) {
  const CodeLists lists;
  struct Case {
    const char* name;
    std::size_t rows;
    ListTag tag;
  } cases[] = {
      {"ListTypes", 232, ListTag::kByPosition},   {"ListTypesA", 225, ListTag::kByLeadingNumber},
      {"ListSubtypes", 16, ListTag::kByPosition}, {"ListA1", 171, ListTag::kByPosition},
      {"HintA1", 4, ListTag::kByPosition},        {"ListBG", 8, ListTag::kByPosition},
      {"ListCB", 21, ListTag::kByPosition},       {"ListCG", 96, ListTag::kByLeadingNumber},
      {"ListCG1", 2, ListTag::kByPosition},       {"ListH", 18, ListTag::kByPosition},
      {"ListM1", 8, ListTag::kByPosition},        {"ListM2", 9, ListTag::kByPosition},
      {"ListC", 0, ListTag::kByPosition},         {"ListR", 8, ListTag::kByPosition},
      {"ListT", 9, ListTag::kByPosition},         {"ListSS", 2, ListTag::kByPosition},
  };
  EXPECT_EQ(FixedCodeLists().size(), std::size(cases));
  for (const auto& c : cases) {
    EXPECT_EQ(List(lists, c.name).rows.size(), c.rows) << c.name;
    EXPECT_EQ(List(lists, c.name).tag, c.tag) << c.name;
  }
}

TEST(CodeLists, PositionIndexedListsReadBackTheirIndex) {
  const CodeLists lists;
  for (const char* name : {"ListTypes", "ListA1", "ListBG", "ListCB", "ListCG1", "ListH", "ListM1",
                           "ListM2", "ListR", "ListT", "ListSS"}) {
    const CodeList& list = List(lists, name);
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
      EXPECT_EQ(ReadComboNumber(list.rows[i]), static_cast<std::int32_t>(i))
          << name << " row " << list.rows[i];
    }
  }
  // The lists tagged otherwise read back their tags: the types with a subtype list, and the
  // hint's stars (no number at all).
  const std::int32_t types[] = {5, 9, 10, 16, 17, 20, 34, 43, 44, 45, 53, 54, 79, 98, 113, 212};
  const CodeList& subtypes = List(lists, "ListSubtypes");
  for (std::size_t i = 0; i < std::size(types); ++i) {
    EXPECT_EQ(ReadComboNumber(subtypes.rows[i]), types[i]);
  }
  EXPECT_EQ(subtypes.rows[5], "20\tCG1");
  for (const std::string& row : List(lists, "HintA1").rows) EXPECT_EQ(row[0], '*');
}

TEST(CodeLists, RowsAsWritten) {
  const CodeLists lists;
  struct Case {
    const char* list;
    std::size_t index;
    const char* row;
  } cases[] = {
      {"ListTypes", 0, "0  <none>"},
      {"ListTypes", 40, "40  <blank>"},
      {"ListTypes", 139, "139"},
      {"ListTypes", 143, "143  River Delta"},
      {"ListTypes", 146, "146"},
      {"ListTypes", 221, "221  Traiding Post"},
      {"ListTypes", 231, "231  Rocklands"},
      {"ListA1", 155, "155  Tresk's Ring of Power ***"},
      {"ListA1", 156, "156  Warlord's banner * "},
      {"ListA1", 170, "170  Blank Horn **** "},
      {"HintA1", 1, "**  Not artifacts (internal use only)"},
      {"ListCB", 13, "13  Palace of Martial Spirit (Emissaries of War)"},
      {"ListCG", 0, "56  Guardhouse (Pikemen)"},
      {"ListCG", 1, "57  Archers' Tower (Archers)"},
      {"ListCG", 93, "93  Natural Calamity (Earth, Air Fire, Water Messengers)"},
      {"ListCG", 95, "95  Snowman (Santa Gremlins)"},
      {"ListCG1", 0, "0  Elemental Conflux (Air, Earth, Fire, Water Elementals)"},
      {"ListH", 17, "17  Elementalist"},
      {"ListM1", 3, "3  (yellow glowing)"},
      {"ListM2", 8, "8  (Wyrdane: snow portal)"},
      {"ListR", 7, "7  Mithril"},
      {"ListT", 8, "8  Conflux"},
      {"ListSS", 1, "1 Snowy( WYRDANE)"},
      {"ListTypesA", 0, "40  <blank>"},
      {"ListTypesA", 224, "204  Yucca Trees"},
  };
  for (const auto& c : cases) {
    const CodeList& list = List(lists, c.list);
    ASSERT_LT(c.index, list.rows.size()) << c.list;
    EXPECT_EQ(list.rows[c.index], c.row) << c.list << " " << c.index;
  }
}

std::string NameOf(const std::string& row) {
  return row.substr(row.find("  ") + 2);
}

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

TEST(CodeLists, AlphabeticalTypesOrder) {
  const CodeLists lists;
  const CodeList& sorted = List(lists, "ListTypesA");
  const CodeList& types = List(lists, "ListTypes");
  // Names ascending ignoring case; equal names by number, but 219 before 33 and 220 before 53.
  auto order = [](std::int32_t n) { return n == 219 ? 32.5 : n == 220 ? 52.5 : double(n); };
  for (std::size_t i = 1; i < sorted.rows.size(); ++i) {
    const std::string a = Upper(NameOf(sorted.rows[i - 1]));
    const std::string b = Upper(NameOf(sorted.rows[i]));
    ASSERT_LE(a, b) << sorted.rows[i];
    if (a == b) {
      EXPECT_LT(order(*ReadComboNumber(sorted.rows[i - 1])),
                order(*ReadComboNumber(sorted.rows[i])));
    }
  }
  // Every named type once, under its own name but for the three artefacts.
  std::vector<bool> seen(232, false);
  for (const std::string& row : sorted.rows) {
    const auto n = *ReadComboNumber(row);
    ASSERT_FALSE(seen[n]) << row;
    seen[n] = true;
    if (n == 65 || n == 67 || n == 68) {
      EXPECT_NE(NameOf(row).find("Artefact"), std::string::npos) << row;
    } else {
      EXPECT_EQ(row, types.rows[n]);
    }
  }
  const auto pos = [&sorted](const char* row) {
    return std::find(sorted.rows.begin(), sorted.rows.end(), row) - sorted.rows.begin();
  };
  EXPECT_LT(pos("219  Garrison"), pos("33  Garrison"));
  EXPECT_LT(pos("220  Mine"), pos("53  Mine"));
  EXPECT_LT(pos("114  Brush"), pos("165  Brush"));
  EXPECT_NE(pos("67  Random Minor Artefact"), std::ssize(sorted.rows));
}

TEST(ComboSelection, SelectByNumberByTag) {
  const CodeLists lists;
  ComboState types;
  FillComboFromList(types, List(lists, "ListTypes"), false);
  SelectByNumber(types, 300);
  EXPECT_EQ(types.text, "300");
  EXPECT_EQ(types.selected, -1);
  SelectByNumber(types, 54);
  EXPECT_EQ(types.text, "54  Monster");

  ComboState generators;
  FillComboFromList(generators, List(lists, "ListCG"), false);
  SelectByNumber(generators, 57);
  EXPECT_EQ(generators.text, "57  Archers' Tower (Archers)");
  EXPECT_EQ(generators.selected, 1);

  ComboState alphabetical;
  alphabetical.text = "219  Garrison";
  FillComboFromList(alphabetical, List(lists, "ListTypesA"), true);
  EXPECT_EQ(alphabetical.text, "219  Garrison");
  EXPECT_GE(alphabetical.selected, 0);
}

TEST(ComboSelection, SubtypeListFollowsTheType) {
  CodeLists lists;
  std::vector<std::string> errors;
  const auto report = [&errors](const std::string& text) { errors.push_back(text); };
  struct Case {
    const char* type;
    const char* typedSubtype;
    std::size_t items;
    const char* text;
  } cases[] = {
      {"17  Creature Generator 1", "57", 96, "57  Archers' Tower (Archers)"},
      {"45", "8", 9, "8  (Wyrdane: snow portal)"},
      {"54  Monster", "12", 0, "12"},
      {"6  Pandora's Box", "7", 0, "7"},
      {"abc", "3", 0, "3"},
  };
  for (const auto& c : cases) {
    ComboState type;
    type.text = c.type;
    ComboState subtype;
    subtype.text = c.typedSubtype;
    UpdateSubtypeList(type, subtype, lists, report);
    EXPECT_EQ(subtype.items.size(), c.items) << c.type;
    EXPECT_EQ(subtype.text, c.text) << c.type;
  }
  ComboState artifact{ListTag::kByPosition, {}, "5", -1, ""};
  ComboState subtype;
  UpdateSubtypeList(artifact, subtype, lists, report);
  EXPECT_EQ(subtype.hint,
            "*  Wyrdane artifacts\r\n**  Not artifacts (internal use only)\r\n***  Commander "
            "Artifacts\r\n****  Blank Artifacts");
  EXPECT_TRUE(errors.empty());

  lists.Find("ListSubtypes")->rows[0] = "5 A1";  // a row without its tab
  UpdateSubtypeList(artifact, subtype, lists, report);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Internal Error: Wrong List End 0 ");
  EXPECT_TRUE(subtype.items.empty());
}

}  // namespace
}  // namespace objara
