/*
 * Exercises OpenTable, the document behind the editor: OpenTableFile fills table, FileName and
 * LoadedMode from a path, SaveTable and SaveTableAs write it in the format SaveFormatFor picks
 * from a setting and the loaded mode, and CloseTable resets it. The setting cases show 0 keeps the
 * loaded format, 1 picks text and 2 picks HMMIV. Each test gets a fresh document and temporary
 * folder and checks that failed loads or saves change neither the document nor files on disk, that
 * saves follow symbolic links to the real file, and that no scratch file remains.
 */
#include "versat/open_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "support/lod_fixture.h"
#include "table_bytes.h"

using versat::OpenTable;
using versat::TableFormat;
using versat_test::Bytes;
using versat_test::Hmm4;
using versat_test::Text;

namespace {

class OpenTableTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  OpenTable doc;

  // Writes the bytes into the temporary folder and returns the full path for later opens and
  // saves.
  std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto p = dir / name;
    fixtures::WriteFile(p, bytes);
    return p;
  }
  // Sorted so the comparison with an expected list does not depend on directory order; used to
  // show nothing extra was created.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(OpenTableTest, OpensBothFormatsAndKeepsTheFixedLines) {
  const auto text = Write("text.txt", Bytes("Name\tx\r\na\tb\r\nc\td\r\n"));
  const auto binary = Write("binary.txt", Hmm4({{"a", "b", "c"}, {"d"}}));
  ::chmod(binary.c_str(), 0444);  // a read-only table opens as well

  EXPECT_EQ(versat::OpenTableFile(doc, binary), "");
  EXPECT_EQ(doc.LoadedMode, versat::kLoadedHmm4);
  EXPECT_EQ(doc.FileName, binary);
  EXPECT_EQ(doc.table.RowCount(), 2);
  EXPECT_EQ(doc.table.ColCount(), 3);
  // Unlike a bare LoadHMMIVTxtFile, opening gives one fixed row; row 1 keeps its own one-cell
  // count.
  EXPECT_EQ(doc.table.FixedRows(), 1);
  EXPECT_EQ(doc.table.RowCellCount(1), 1);

  // The fixed column added here survives the next open, while cell (2,0), which held "c", must
  // read empty afterwards.
  doc.table.AddFixedColumn();
  EXPECT_EQ(versat::OpenTableFile(doc, text), "");
  EXPECT_EQ(doc.LoadedMode, versat::kLoadedHmm3);
  EXPECT_EQ(doc.table.RowCount(), 3);
  EXPECT_EQ(doc.table.FixedCols(), 1);
  for (int r = 0; r < doc.table.RowCount(); ++r) EXPECT_EQ(doc.table.RowCellCount(r), 0);
  EXPECT_EQ(doc.table.Cell(2, 0), "") << "nothing of the earlier table shows";
}

TEST_F(OpenTableTest, AFailedLoadKeepsThePreviousTable) {
  const auto good = Write("good.txt", Hmm4({{"keep", "me"}}));
  auto truncated = Hmm4({{"ab", "cd"}, {"ef"}});
  truncated.pop_back();
  const auto bad = Write("bad.txt", truncated);

  ASSERT_EQ(versat::OpenTableFile(doc, good), "");
  doc.table.SetCell(1, 0, "edited");
  // A truncated file, a missing file and a folder each fail and must leave name, mode and the
  // edited cell as they were.
  const std::vector<std::filesystem::path> failing = {bad, dir / "missing.txt", dir.path()};
  for (const auto& path : failing) {
    EXPECT_NE(versat::OpenTableFile(doc, path), "") << path;
    EXPECT_EQ(doc.FileName, good);
    EXPECT_EQ(doc.LoadedMode, versat::kLoadedHmm4);
    EXPECT_EQ(doc.table.Cell(1, 0), "edited");
  }
  // Save writes the kept table over its own file, never over the one that failed.
  EXPECT_EQ(versat::SaveTable(doc, 0), "");
  EXPECT_EQ(fixtures::ReadFile(good), Hmm4({{"keep", "edited"}}));
  EXPECT_EQ(fixtures::ReadFile(bad), truncated);
}

TEST_F(OpenTableTest, SaveUsesTheSettingOrTheLoadedFormat) {
  EXPECT_EQ(versat::SaveFormatFor(0, versat::kLoadedHmm3), TableFormat::kHmm3);
  EXPECT_EQ(versat::SaveFormatFor(0, versat::kLoadedHmm4), TableFormat::kHmm4);
  EXPECT_EQ(versat::SaveFormatFor(0, versat::kLoadedNone), std::nullopt);
  EXPECT_EQ(versat::SaveFormatFor(1, versat::kLoadedHmm4), TableFormat::kHmm3);
  EXPECT_EQ(versat::SaveFormatFor(2, versat::kLoadedHmm3), TableFormat::kHmm4);

  // With no file name the save is refused; with a name but nothing loaded and setting 0 there is
  // no format to use, and no file gets created.
  EXPECT_EQ(versat::SaveTable(doc, 0), versat::kCantSaveMessage);
  doc.FileName = dir / "named.txt";
  EXPECT_EQ(versat::SaveTable(doc, 0), versat::kFormatUnknownMessage);
  EXPECT_FALSE(std::filesystem::exists(doc.FileName));

  const auto path = Write("t.txt", Bytes("a\tb\r\n"));
  ASSERT_EQ(versat::OpenTableFile(doc, path), "");
  // Setting 2 rewrites the text file as HMMIV and switches LoadedMode, so the next save with
  // setting 0 stays HMMIV.
  EXPECT_EQ(versat::SaveTable(doc, 2), "");
  EXPECT_EQ(fixtures::ReadFile(path), Hmm4({{"a", "b"}}));
  EXPECT_EQ(doc.LoadedMode, versat::kLoadedHmm4);
  EXPECT_EQ(versat::SaveTable(doc, 0), "");
  EXPECT_EQ(fixtures::ReadFile(path), Hmm4({{"a", "b"}}));
  EXPECT_EQ(Listing(), std::vector<std::string>{"t.txt"}) << "no scratch file is left behind";
}

TEST_F(OpenTableTest, AFailedSaveLeavesTheOriginalIntact) {
  const auto original = Bytes("a\tb\r\n");
  const auto path = Write("t.txt", original);
  ASSERT_EQ(versat::OpenTableFile(doc, path), "");
  // 70000 bytes exceed the 65535 a HMMIV cell allows, so the save with setting 2 fails and neither
  // the file nor LoadedMode changes.
  doc.table.SetCell(0, 0, std::string(70000, 'x'));  // too long for a HMMIV cell
  EXPECT_NE(versat::SaveTable(doc, 2), "");
  EXPECT_EQ(fixtures::ReadFile(path), original);
  EXPECT_EQ(doc.LoadedMode, versat::kLoadedHmm3);

  // Root ignores folder permissions, so this part runs only for other users; the mode is put back
  // so the folder can be read and removed afterwards.
  if (::geteuid() != 0) {  // a folder that cannot take the new file
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_NE(versat::SaveTable(doc, 1), "");
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(fixtures::ReadFile(path), original);
  }
  EXPECT_EQ(Listing(), std::vector<std::string>{"t.txt"});
}

// Save and Save As of a table named through a link (the game's table linked into a work
// folder, or a chain of links) write the real table in its folder and keep its bits.
TEST_F(OpenTableTest, SavesWriteThroughLinksToTheRealTable) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "game");
  const auto game = Write("game/Объекты.txt", Bytes("a\tb\r\n"));
  ::chmod(game.c_str(), 0600);
  // An absolute link to the game table; setting 2 must write HMMIV into its target.
  fs::create_symlink(game, dir / "work.txt");
  ASSERT_EQ(versat::OpenTableFile(doc, dir / "work.txt"), "");
  EXPECT_EQ(versat::SaveTable(doc, 2), "");
  const auto other = Write("game/other.txt", Bytes("x\r\n"));
  ::chmod(other.c_str(), 0640);
  // A relative chain first, second, game/other.txt, each step resolved from its link's folder;
  // Save As with setting 1 must land in other.txt as text.
  fs::create_symlink("game/other.txt", dir / "second.txt");
  fs::create_symlink("second.txt", dir / "first.txt");
  EXPECT_EQ(versat::SaveTableAs(doc, dir / "first.txt", 1), "");

  EXPECT_EQ(fixtures::ReadFile(game), Hmm4({{"a", "b"}}));
  EXPECT_EQ(fixtures::ReadFile(other), Bytes("a\tb\r\n"));
  EXPECT_EQ(fs::status(game).permissions(), fs::perms(0600));
  EXPECT_EQ(fs::status(other).permissions(), fs::perms(0640));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"first.txt", "game", "second.txt", "work.txt"}));
  EXPECT_TRUE(fs::is_symlink(dir / "work.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "first.txt"));
  EXPECT_EQ(fs::read_symlink(dir / "second.txt"), "game/other.txt");
}

// Save and Save As through a link to nothing (the linked table removed meanwhile) are refused
// with each command's own message followed by the reason, and create nothing.
TEST_F(OpenTableTest, SavesThroughALinkToNothingSayWhyAndCreateNothing) {
  namespace fs = std::filesystem;
  fs::create_directory(dir / "game");
  const auto game = Write("game/t.txt", Bytes("a\tb\r\n"));
  fs::create_symlink("game/t.txt", dir / "work.txt");
  ASSERT_EQ(versat::OpenTableFile(doc, dir / "work.txt"), "");
  fs::remove(game);
  fs::create_symlink("gone/t.txt", dir / "dangling.txt");

  const std::string why = " is a symbolic link to ";
  const std::string saved = versat::SaveTable(doc, 0);
  // The message names the link and its target as an absolute path, even though the link was made
  // relative.
  EXPECT_EQ(saved, "Can't write file: " + (dir / "work.txt").string() + why +
                       (dir / "game/t.txt").string() + ", which does not exist");
  const std::string saved_as = versat::SaveTableAs(doc, dir / "dangling.txt", 1);
  EXPECT_EQ(saved_as, std::string(versat::kCantSaveMessage) + "\n" +
                          (dir / "dangling.txt").string() + why + (dir / "gone/t.txt").string() +
                          ", which does not exist");

  // Neither failure renames the document, and nothing is created in game or in a gone folder.
  EXPECT_EQ(doc.FileName, dir / "work.txt");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"dangling.txt", "game", "work.txt"}));
  EXPECT_TRUE(fs::is_empty(dir / "game"));
}

TEST_F(OpenTableTest, SaveAsAppendsTxtAndKeepsTheCase) {
  struct Case {
    std::string chosen, saved;
  };
  const Case names[] = {
      {"Data.TXT", "Data.TXT"},
      {"notes", "notes.txt"},
      {"a.txt.bak", "a.txt.bak"},
      {"My.Txt.Tables/x", "My.Txt.Tables/x"},
  };
  // Only "notes", the one name here without a dot, gets ".txt" added; the names holding a dot are
  // kept as chosen, case included.
  for (const auto& c : names) EXPECT_EQ(versat::SaveAsName(c.chosen).string(), c.saved);

  // The loaded format outranks the setting; only with nothing loaded does the setting pick the
  // filter.
  EXPECT_EQ(versat::SaveFilterIndex(versat::kLoadedHmm3, 2), 1);
  EXPECT_EQ(versat::SaveFilterIndex(versat::kLoadedHmm4, 1), 2);
  EXPECT_EQ(versat::SaveFilterIndex(versat::kLoadedNone, 2), 2);

  doc.table.SetRowCount(1);
  doc.table.SetColCount(2);
  doc.table.SetCell(0, 0, "x");
  // Save As on an unnamed table takes the name with ".txt" added and sets LoadedMode from setting
  // 1; the two-column row is written with one TAB.
  EXPECT_EQ(versat::SaveTableAs(doc, dir / "Notes", 1), "");
  EXPECT_EQ(doc.FileName, dir / "Notes.txt");
  EXPECT_EQ(doc.LoadedMode, versat::kLoadedHmm3);
  EXPECT_EQ(Text(fixtures::ReadFile(dir / "Notes.txt")), "x\t\r\n");

  EXPECT_EQ(versat::SaveTableAs(doc, dir / "Four.TXT", 2), "");
  EXPECT_EQ(doc.LoadedMode, versat::kLoadedHmm4);
  EXPECT_EQ(fixtures::ReadFile(dir / "Four.TXT"), Hmm4({{"x", ""}}));

  // rfind from position 0 checks that the message starts with kCantSaveMessage and a newline, with
  // the reason after it.
  EXPECT_EQ(versat::SaveTableAs(doc, dir / "no" / "such" / "folder.txt", 1)
                .rfind(std::string(versat::kCantSaveMessage) + "\n", 0),
            0u);
  EXPECT_EQ(doc.FileName, dir / "Four.TXT");
}

TEST_F(OpenTableTest, CloseEmptiesTheGrid) {
  const auto path = Write("t.txt", Hmm4({{"a", "b"}}));
  ASSERT_EQ(versat::OpenTableFile(doc, path), "");
  // Closing clears name and mode and leaves an empty 100 by 100 grid with one fixed row, not an
  // empty table.
  versat::CloseTable(doc);
  EXPECT_EQ(doc.LoadedMode, versat::kLoadedNone);
  EXPECT_TRUE(doc.FileName.empty());
  EXPECT_EQ(doc.table.RowCount(), 100);
  EXPECT_EQ(doc.table.ColCount(), 100);
  EXPECT_EQ(doc.table.FixedRows(), 1);
  EXPECT_EQ(doc.table.Cell(0, 0), "");
  EXPECT_EQ(doc.table.RowCellCount(0), 0);
}

}  // namespace

TEST(OpenDialogStartTest, StartsBesideTheFileInWork) {
  // With no file open the dialog starts in the given default folder; with a file, in that file's
  // folder with its name, spaces kept.
  const auto none = versat::OpenDialogStartFor("./", {});
  EXPECT_EQ(none.folder, "./");
  EXPECT_EQ(none.file_name, "");
  const auto open = versat::OpenDialogStartFor("./", "/home/u/tables/a b.txt");
  EXPECT_EQ(open.folder, "/home/u/tables");
  EXPECT_EQ(open.file_name, "a b.txt");
  EXPECT_EQ(open.folder / open.file_name, "/home/u/tables/a b.txt");
}
