/*
 * Tests LoadMonsterList: each case writes a text file into a scratch folder, loads it into a fresh
 * CodeList, and checks the rows kept and whether a warning came back; a missing file must give an
 * error and empty a list that already held rows.
 */
#include "objara/monster_list.h"

#include <gtest/gtest.h>

#include <fstream>

#include "qz/scratch_folder.h"

namespace objara {
namespace {

// Binary mode keeps "\r\n" and "\n" exactly as the cases write them.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(MonsterList, RowsCheckedAgainstTheirPosition) {
  qz_test::ScratchFolder folder;
  const auto path = folder.path() / "Monsters.txt";
  struct Case {
    const char* text;
    std::vector<std::string> rows;
    bool warned;
  } cases[] = {
      {"0  Pikeman\r\n1  Halberdier\r\n", {"0  Pikeman", "1  Halberdier"}, false},
      {"0  Pikeman\n1  Halberdier", {"0  Pikeman", "1  Halberdier"}, false},
      {"0  Pikeman\n5  Wrong\n7  Wrong too\n1  Halberdier\n",
       {"0  Pikeman", "1  Halberdier"},
       true},
      {"Pikeman\n0  Pikeman\n", {"0  Pikeman"}, true},
      {"", {}, false},
  };
  for (const auto& c : cases) {
    WriteText(path, c.text);
    CodeList list;
    const MonsterListResult result = LoadMonsterList(path, list);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(list.rows, c.rows) << c.text;
    EXPECT_EQ(!result.warning.empty(), c.warned) << c.text;
    EXPECT_EQ(result.warning.find("line 3"), std::string::npos);  // reported once: the first
  }
}

TEST(MonsterList, MissingFileLeavesTheListEmpty) {
  qz_test::ScratchFolder folder;
  CodeList list;
  list.rows = {"stale"};
  EXPECT_NE(LoadMonsterList(folder.path() / "Monsters.txt", list).error, "");
  EXPECT_TRUE(list.rows.empty());
}

}  // namespace
}  // namespace objara
