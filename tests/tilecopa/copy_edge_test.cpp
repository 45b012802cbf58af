// The copy's edge cases, each checked against the output worked out from the fixtures.
#include <gtest/gtest.h>

#include <functional>

#include "copy_scenario.h"
#include "expected_copy.h"

namespace {

using namespace tilecopa_fixtures;

// One row of the table: change edits the scenario maps before they are written, params go to the
// program after the three file names, and rect is what ExpectedCopy is given for the same copy.
struct EdgeCase {
  const char* what;
  std::function<void(FixtureMap& source, FixtureMap& target)> change;
  std::vector<std::string> params;  // SX .. TL and any extra arguments
  Rect rect;                        // the same parameters after normalisation

  // Lets gtest print a failing case by its description.
  friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }
};

class CopyEdge : public ::testing::TestWithParam<EdgeCase> {
 protected:
  // Each parameter gets its own fixture object and so its own folder.
  CopyFolder folder;
};

TEST_P(CopyEdge, OutputMatchesTheWorkedOutMap) {
  const auto& c = GetParam();
  FixtureMap source = ScenarioSource();
  FixtureMap target = ScenarioTarget();
  // Without a change the unedited scenario maps are copied.
  if (c.change) c.change(source, target);
  // The program takes source, target and output paths first, then the copy parameters.
  std::vector<std::string> args = {folder.Write("s.h3m", source), folder.Write("t.h3m", target),
                                   folder.Path("o.h3m")};
  args.insert(args.end(), c.params.begin(), c.params.end());
  const auto result = folder.Run(args);
  ASSERT_EQ(result.status, 0);
  // The closing lines of a successful run must appear; the whole output is printed when they do
  // not.
  ASSERT_NE(result.text.find("\nWriting down Other Info ... Ok\nChecking Output H3M file ... Ok\n "
                             "*** Press any key ***"),
            std::string::npos)
      << result.text;
  // The output must match byte for byte the map built from the worked-out copy.
  EXPECT_EQ(fixtures::ReadFile(folder.Path("o.h3m")),
            BuildMap(ExpectedCopy(source, target, c.rect)));
}

// Eight target templates, the last one equal to the source's artifact template.
void TargetWithSevenEqual(FixtureMap&, FixtureMap& t) {
  // Resizes to seven, filling any new slots with copies of the AVXfill.def template.
  t.templates.resize(7, MakeTemplate("AVXfill.def", 101, 0, 3));
  // Renames slots 4 to 6 so the copies differ from one another.
  for (std::size_t i = 4; i < 7; ++i) t.templates[i].name = "AVXfill" + std::to_string(i);
  // The eighth template is pushed last with the name AVA0001.def.
  t.templates.push_back(MakeTemplate("AVA0001.def", 5, 1));
}

void NoObjects(FixtureMap& s, FixtureMap& t) {
  // Both maps lose all their objects, so only the tiles are copied.
  s.locations.clear();
  t.locations.clear();
}

// A small source whose object stands beyond its own N; with all columns it still comes along.
void FarObject(FixtureMap& s, FixtureMap& t) {
  // The source shrinks to 4 with no underground, while its one object stays at x 250.
  s.size = 4;
  s.hasUnderground = 0;
  s.locations = {{250, 1, 0, 8, {}, {}}};
  t.size = 14;
}

// The table pairs raw arguments with the rect they normalise to, e.g. a DX of 0 gives dx 10 with
// allColumns, a DY of 0 gives dy 10 with allRows, a DX of −5 gives dx 1, negative starts give 0,
// "05" gives level 0, and "g" and "2" give level 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CopyEdge,
    ::testing::Values(EdgeCase{"whole rows",
                               nullptr,
                               {"0", "3", "0", "1", "0", "5", "1", "0"},
                               {.sx = 0,
                                .sy = 3,
                                .tx = 0,
                                .ty = 1,
                                .dx = 10,
                                .dy = 5,
                                .allColumns = true,
                                .sl = 1}},
                      EdgeCase{
                          "whole columns into the underground",
                          nullptr,
                          {"2", "0", "5", "0", "4", "0", "1", "1"},
                          {.sx = 2, .tx = 5, .dx = 4, .dy = 10, .allRows = true, .sl = 1, .tl = 1}},
                      EdgeCase{"negative size copies one column",
                               nullptr,
                               {"2", "3", "5", "1", "-5", "5", "1", "0"},
                               {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 1, .dy = 5, .sl = 1}},
                      EdgeCase{"negative starts become 0",
                               nullptr,
                               {"-3", "-1", "-2", "-9", "4", "5", "1", "0"},
                               {.dx = 4, .dy = 5, .sl = 1}},
                      EdgeCase{"level 05 is the ground",
                               nullptr,
                               {"2", "3", "5", "1", "5", "5", "05", "0"},
                               {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 5, .dy = 5, .sl = 0}},
                      EdgeCase{
                          "levels g and 2 are the underground",
                          nullptr,
                          {"2", "3", "5", "1", "4", "5", "g", "2"},
                          {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1, .tl = 1}},
                      EdgeCase{"extra arguments ignored",
                               nullptr,
                               {"2", "3", "5", "1", "4", "5", "1", "0", "extra", "more"},
                               {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1}},
                      EdgeCase{"numbers with blanks, signs and trailing text",
                               nullptr,
                               {" +2", "3abc", "\t5", "1", "4x", "5", "1", "0"},
                               {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1}},
                      EdgeCase{"text without digits reads as 0",
                               nullptr,
                               {"abc", "3", "0", "1", "x", "5", "1", "0"},
                               {.sy = 3, .ty = 1, .dx = 10, .dy = 5, .allColumns = true, .sl = 1}},
                      EdgeCase{"wyrdane target with a shadow of death source",
                               [](FixtureMap& s, FixtureMap& t) {
                                 s.version = 28;
                                 t.version = 51;
                               },
                               {"2", "3", "5", "1", "4", "5", "1", "0"},
                               {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1}},
                      EdgeCase{"template equal to target template 7",
                               TargetWithSevenEqual,
                               {"2", "3", "5", "1", "4", "5", "1", "0"},
                               {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1}},
                      EdgeCase{"no objects anywhere",
                               NoObjects,
                               {"2", "3", "5", "1", "4", "5", "1", "0"},
                               {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1}},
                      EdgeCase{"position wraps as a byte",
                               FarObject,
                               {"0", "0", "10", "2", "0", "2", "0", "0"},
                               {.tx = 10, .ty = 2, .dx = 4, .dy = 2, .allColumns = true}}),
    [](const auto& info) {
      // Anything other than a letter or digit becomes an underscore, because gtest names allow
      // only those and underscores.
      std::string name = info.param.what;
      for (auto& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(CopyEdgeWrap, NewPositionIsTakenModulo256) {
  FixtureMap s = ScenarioSource(), t = ScenarioTarget();
  FarObject(s, t);
  // Checks the worked-out map directly, without running the program.
  const FixtureMap out =
      ExpectedCopy(s, t, {.tx = 10, .ty = 2, .dx = 4, .dy = 2, .allColumns = true});
  EXPECT_EQ(out.locations.back().x, 4);  // 250 + 10 = 260
}

TEST(CopySameFile, OneFileAsSourceTargetAndOutput) {
  CopyFolder folder;
  const FixtureMap map = ScenarioSource();
  const auto path = folder.Write("m.h3m", map);
  // One path serves as source, target and output at once.
  const auto result = folder.Run({path, path, path, "2", "3", "5", "1", "4", "5", "1", "0"});
  ASSERT_EQ(result.status, 0) << result.text;
  EXPECT_EQ(fixtures::ReadFile(path),
            BuildMap(ExpectedCopy(
                map, map, {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1})));
  // Only the map remains in the folder, so no extra file is left behind.
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"m.h3m"});
}

}  // namespace

// An output named through links (a game map linked into a work folder, through a second link)
// replaces the linked map in its own folder and keeps its permission bits; a link that leads
// nowhere is refused with the open message and why, and no file appears.
TEST(CopyThroughLinks, OutputFollowsItsLinksAndADanglingLinkIsRefused) {
  namespace fs = std::filesystem;
  CopyFolder folder;
  const FixtureMap source = ScenarioSource(), target = ScenarioTarget();
  const auto sf = folder.Write("s.h3m", source);
  const auto tf = folder.Write("t.h3m", target);
  fs::create_directory(folder.Path("game"));
  // The linked map starts out as three bytes so the copy must replace it.
  const auto real = folder.Write("game/out.h3m", Bytes{'o', 'l', 'd'});
  // Owner read and write only, checked again after the copy.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  // The relative target is resolved from the link's own folder.
  fs::create_symlink("game/out.h3m", folder.Path("first.h3m"));
  fs::create_symlink(folder.Path("first.h3m"), folder.Path("o.h3m"));
  const std::vector<std::string> rect = {"2", "3", "5", "1", "4", "5", "1", "0"};
  std::vector<std::string> args = {sf, tf, folder.Path("o.h3m")};
  args.insert(args.end(), rect.begin(), rect.end());
  const auto result = folder.Run(args);
  ASSERT_EQ(result.status, 0) << result.text;
  // The output name stays a link rather than being replaced by a plain file.
  EXPECT_TRUE(fs::is_symlink(folder.Path("o.h3m")));
  EXPECT_EQ(fs::read_symlink(folder.Path("first.h3m")), "game/out.h3m");
  EXPECT_EQ(fixtures::ReadFile(real),
            BuildMap(ExpectedCopy(
                source, target, {.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1})));
  EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  std::vector<std::string> game;
  for (const auto& e : fs::directory_iterator(folder.Path("game")))
    game.push_back(e.path().filename().string());
  // The game folder holds only the map, with no second file beside it.
  EXPECT_EQ(game, std::vector<std::string>{"out.h3m"});

  // A link whose target folder does not exist.
  fs::create_symlink("gone/x.h3m", folder.Path("dangling.h3m"));
  args[2] = folder.Path("dangling.h3m");
  const auto refused = folder.Run(args);
  EXPECT_EQ(refused.status, 255);
  // The output must end with exactly this text, naming the link and the full path it leads to.
  const std::string tail = "\nError:_open failed.\n  Filename:\"" + args[2] +
                           "\"\n  Mode=33538\n  " + args[2] + " is a symbolic link to " +
                           folder.Path("gone/x.h3m") + ", which does not exist" +
                           "\n *** Press any key ***";
  ASSERT_GE(refused.text.size(), tail.size());
  EXPECT_EQ(refused.text.substr(refused.text.size() - tail.size()), tail);
  // The refused run must not create the missing folder.
  EXPECT_FALSE(fs::exists(folder.Path("gone")));
}
