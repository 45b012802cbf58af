/*
 * Checks how picture names with their type and subtype are read from Objects.txt files into a
 * PictureCatalog, and how the picture list follows the typed type and subtype. ReadObjectsTxt
 * reads one file. ReadAllObjectLists reads the numbered files of one folder and reports failures
 * through a callback. UpdatePictureList refills a PictureListState from the catalog when its
 * filter changes, and the catalog looks names up ignoring case.
 */
#include "objara/picture_catalog.h"

#include <gtest/gtest.h>

#include <fstream>

#include "qz/scratch_folder.h"

namespace objara {
namespace {

// Binary mode keeps the "\r\n" line ends exactly as written.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const std::string kDigits48(48, '1');

TEST(ObjectsTxt, ReadsTypeAndSubtypeFromTheLineEnd) {
  qz_test::ScratchFolder folder;
  const auto path = folder.path() / "Objects.txt";
  // The first line holds the entry count. On each line the type and subtype are the fourth- and
  // third-last numbers, so the long masks before them are skipped, giving 155 and 3, then 134 and
  // 0. The last line has too few numbers and is expected with 134 and 0, the values of the line
  // before it. ".def" is dropped and the case of the name kept.
  WriteText(path, "3\r\navxtree0.def " + kDigits48 + " " + kDigits48 +
                      " 111111111 111111111 155 3 0 0\r\n"
                      "AVXMOUNT.DEF 0 0 134 0 0 0\r\n"
                      "avxshort.def 1 2\r\n");
  PictureCatalog catalog;
  EXPECT_EQ(ReadObjectsTxt(path, catalog), "");
  const std::vector<TMyPic> expected = {
      {"avxtree0", 155, 3}, {"AVXMOUNT", 134, 0}, {"avxshort", 134, 0}};
  EXPECT_EQ(catalog.pictures(), expected);
}

TEST(ObjectsTxt, MalformedLinesStopTheFile) {
  qz_test::ScratchFolder folder;
  const auto path = folder.path() / "Objects.txt";
  struct Case {
    const char* text;
    std::size_t added;
  } cases[] = {
      {"3\r\na.def 0 0 1 2 0 0\r\nb.def 0 0 x 2 0 0\r\nc.def 0 0 1 2 0 0\r\n", 1},
      {"3\r\na.def 0 0 1 2 0 0\r\nnoblank\r\nc.def 0 0 1 2 0 0\r\n", 1},
      {"1\r\na.def 0 0 1 2 0 0\r\nc.def 0 0 1 2 0 0\r\n", 1},  // the count limits the lines
      {"5\r\na.def 0 0 1 2 0 0\r\n  \r\n\r\n", 1},             // only blanks remain
      {"2\r\na.def 0 0 12x 2 0 0\r\n", 0},
  };
  for (const auto& c : cases) {
    WriteText(path, c.text);
    PictureCatalog catalog;
    EXPECT_EQ(ReadObjectsTxt(path, catalog), "") << c.text;
    EXPECT_EQ(catalog.pictures().size(), c.added) << c.text;
  }
}

TEST(ObjectsTxt, ReadErrorsAreReportedAndStartUpGoesOn) {
  qz_test::ScratchFolder folder;
  WriteText(folder.path() / "Objects.txt", "2\r\na.def 0 0 1 2 0 0\r\na.def 0 0 1 2 0 0\r\n");
  WriteText(folder.path() / "Objects1.txt", "not a count\r\n");
  // Objects1.txt has no count and Objects2.txt is a folder, which gives the two reports, yet
  // Objects3.txt is still read. In it "A.DEF" matches the existing "a" ignoring case, so only "b"
  // is new.
  std::filesystem::create_directory(folder.path() / "Objects2.txt");  // unreadable as a file
  WriteText(folder.path() / "Objects3.txt", "2\r\nA.DEF 0 0 1 2 0 0\r\nb.def 0 0 1 2 0 0\r\n");
  std::vector<std::string> reports;
  PictureCatalog catalog;
  ReadAllObjectLists(folder.path(), catalog,
                     [&reports](const std::string& text) { reports.push_back(text); });
  EXPECT_EQ(reports.size(), 2u);
  // The first file keeps its duplicate; a later file adds only what is new.
  const std::vector<TMyPic> expected = {{"a", 1, 2}, {"a", 1, 2}, {"b", 1, 2}};
  EXPECT_EQ(catalog.pictures(), expected);
}

TEST(PictureList, FollowsTypeAndSubtype) {
  PictureCatalog catalog;
  catalog.AddPicture({"avxtree0", 155, 3});
  catalog.AddPicture({"avxtree1", 155, 3});
  catalog.AddPicture({"avxmount", 134, 0});
  PictureListState state;
  state.picture.text = "typed";
  // The type text may carry words after its number; the list then holds only the pictures with
  // type 155 and subtype 3.
  UpdatePictureList(state, catalog, "155  Trees", "3");
  EXPECT_EQ(state.picture.items, (std::vector<std::string>{"avxtree0", "avxtree1"}));
  EXPECT_EQ(state.picture.text, "avxtree0");  // refilled on its own: the first item
  EXPECT_EQ(state.lastFilter, (TMyPic{"avxtree0", 155, 3}));
  EXPECT_EQ(state.mode, PictureListState::kIdle);

  state.picture.text = "avxtree1";
  UpdatePictureList(state, catalog, "155", "3");  // same filter: nothing changes
  EXPECT_EQ(state.picture.text, "avxtree1");

  UpdatePictureList(state, catalog, "99999999999", "");  // no type: every picture, text kept
  EXPECT_EQ(state.picture.items.size(), 3u);
  EXPECT_EQ(state.picture.text, "avxtree1");
  // The remembered filter takes the current text as its name.
  EXPECT_EQ(state.lastFilter.name, "avxtree1");

  ResetPictureFilter(state);
  state.mode = PictureListState::kFollowingName;
  state.picture.text = "mine";
  UpdatePictureList(state, catalog, "134", "0");
  EXPECT_EQ(state.picture.text, "mine");  // a typed name is not replaced
  EXPECT_EQ(state.lastFilter.name, "mine");
}

TEST(PictureList, FindPictureMatchesAnyAndIgnoresCase) {
  PictureCatalog catalog;
  catalog.AddPicture({"AvxTree0", 155, 3});
  // An entry that differs only by case is refused.
  catalog.AddPictureUnique({"avxtree0", 155, 3});
  EXPECT_EQ(catalog.pictures().size(), 1u);
  TMyPic search{"AVXTREE0", kAnyNumber, kAnyNumber};
  // kAnyNumber matches any type or subtype and names match ignoring case. The search record is
  // filled from the found entry, and 1 comes back for the only entry, or -1 when nothing matches.
  EXPECT_EQ(catalog.FindPicture(search, 0), 1);
  EXPECT_EQ(search, (TMyPic{"AvxTree0", 155, 3}));
  TMyPic miss{"", 155, 4};
  EXPECT_EQ(catalog.FindPicture(miss, 0), -1);
}

}  // namespace
}  // namespace objara
