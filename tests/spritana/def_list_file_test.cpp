/*
 * Checks the frame-list text format in both directions. ParseDefList joins each non-empty line to
 * the given folder, and a trailing '+' adds a group separator after that frame. FormatDefList
 * writes such a list back as CRLF lines, with separators folded into '+'.
 */
#include "spritana/assemble/def_list_file.h"

#include <gtest/gtest.h>

#include "spritana/assemble/def_assembly.h"

namespace {

// Parsed lists hold this exact line wherever a '+' closed a group, so expected lists compare
// against it.
const std::string kSep = spritana::SeparatorLine();

struct ListCase {
  std::string name;
  std::string text;
  std::vector<std::string> lines;
};

class DefListParseTest : public testing::TestWithParam<ListCase> {};

TEST_P(DefListParseTest, LinesBecomeFramesAndSeparators) {
  EXPECT_EQ(spritana::ParseDefList(GetParam().text, "/d/x"), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DefListParseTest,
    testing::Values(ListCase{"PlusEndsGroups",
                             "a.bmp\nb.bmp+\nc.bmp+\n",
                             {"/d/x/a.bmp", "/d/x/b.bmp", kSep, "/d/x/c.bmp", kSep}},
                    ListCase{"CrLfAndEmptyLines",
                             "a.bmp\r\n\r\n\nb.bmp+\r\n",
                             {"/d/x/a.bmp", "/d/x/b.bmp", kSep}},
                    ListCase{"BackslashesBecomeSlashes", "sub\\a.bmp", {"/d/x/sub/a.bmp"}},
                    ListCase{"SeparatorFirstIsSkipped", kSep + "\na.bmp+\n", {"/d/x/a.bmp", kSep}},
                    ListCase{"Empty", "", {}}),
    [](const auto& info) { return info.param.name; });

// Formatting then parsing with the same folder must give back the original lines.
TEST(DefListFileTest, SavedListLoadsBackTheSameFrames) {
  const std::vector<std::string> lines{"/d/x/a.bmp", "/d/x/b.bmp", kSep, "/e/c.bmp", kSep};
  const std::string text = spritana::FormatDefList(lines, "/d/x");
  // Paths under /d/x are written relative to it, while /e/c.bmp lies outside and stays absolute.
  EXPECT_EQ(text, "a.bmp\r\nb.bmp+\r\n/e/c.bmp+\r\n");
  // With an empty folder the names come back exactly as written, and the absolute path is left
  // alone in both parses.
  EXPECT_EQ(spritana::ParseDefList(text, ""),
            (std::vector<std::string>{"a.bmp", "b.bmp", kSep, "/e/c.bmp", kSep}));
  EXPECT_EQ(spritana::ParseDefList(text, "/d/x"), lines);
}

// The extension is replaced, or .def is added when there is none, and only the file name is kept,
// so the offer never equals the list file.
TEST(DefListFileTest, OfferedDefNameIsNeverTheList) {
  EXPECT_EQ(spritana::DefNameForList("/d/x/walk.h3l"), "walk.def");
  EXPECT_EQ(spritana::DefNameForList("/d/x/walk"), "walk.def");
}

}  // namespace
