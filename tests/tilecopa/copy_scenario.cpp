/*
 * Builds the source and target maps most copy tests share, and runs the copy entry point on files
 * kept in a temporary folder. ScenarioSource puts objects of many body kinds on both levels, some
 * inside and some outside the rectangles the tests copy. ScenarioTarget shares one template
 * exactly with the source and has another that differs from a source template. CopyFolder writes
 * maps into its TempDir and runs run_copy with a program name put first, collecting the output
 * text and the count of key waits. It can then list the folder so tests can see which files a run
 * left behind.
 */
#include "copy_scenario.h"

#include <algorithm>
#include <sstream>

#include "tilecopa/copy/run_copy.h"

namespace tilecopa_fixtures {
namespace {

// Coordinates and level are narrowed to uint8_t, so callers keep them within 0..255.
FixtureLocation At(int x, int y, int level, int templ, Bytes body) {
  FixtureLocation l;
  l.x = static_cast<std::uint8_t>(x);
  l.y = static_cast<std::uint8_t>(y);
  l.level = static_cast<std::uint8_t>(level);
  l.templateIndex = templ;
  // The opaque bytes start with x and end with the template index, with a fixed middle. Every
  // location in this scenario has a different (x, template) pair, so each one's opaque bytes can
  // be told apart after a copy.
  l.opaque = {static_cast<std::uint8_t>(x), 0xB1, 0xB2, 0xB3, static_cast<std::uint8_t>(templ)};
  l.body = std::move(body);
  return l;
}

// Gives the fixture's string encoding of s as a standalone Bytes, so it can go straight into
// Concat.
Bytes StrBytes(const std::string& s) {
  Bytes b;
  PutString(b, s);
  return b;
}

}  // namespace

FixtureMap ScenarioSource() {
  FixtureMap m;
  // Each level is 10 x 10 Tiles, and ExpectedCopy addresses them as 7 bytes per Tile.
  m.size = 10;
  m.hasUnderground = 1;
  // With no explicit tiles, ExpectedCopy takes the level from PatternLevel using this seed. The
  // target uses seed 2, so copied Tiles differ from the target's own.
  m.tileSeed = 1;
  // ExpectedCopy starts from the target, so the output must keep the target's header rest, byte4
  // and otherInfo. The source's differing values show if the tool took any of them from the wrong
  // map.
  m.headerRest = Bytes(31, 0x21);
  m.templates.push_back(MakeTemplate("AVA0001.def", 5, 1));     // 1 artifact
  m.templates.push_back(MakeTemplate("AVCcast0.def", 98, 0));   // 2 town
  m.templates.push_back(MakeTemplate("AH00_e.def", 34, 0));     // 3 hero
  m.templates.push_back(MakeTemplate("AVWmon01.def", 54, 12));  // 4 monster (also in target)
  m.templates.push_back(MakeTemplate("AVXseer0.def", 83, 0));   // 5 seer's hut
  m.templates.push_back(MakeTemplate("AVCgar10.def", 33, 0));   // 6 garrison
  // Type 0 is in location_end's warned range, so the tool warns and assumes a 12-byte Location
  // with no body.
  m.templates.push_back(MakeTemplate("AVXodd00.def", 0, 0));    // 7 no measured body
  // Type 118 falls in location_end's silent no-body range. A name without ".def" is read like any
  // other.
  m.templates.push_back(MakeTemplate("AVLtree0", 118, 2, 5));   // 8 no body, no ".def"
  // This is the bare town layout with its name flag set and an event count of 1, written as the
  // little-endian bytes {1, 0, 0, 0}. That one event is two strings followed by 75 bytes. The
  // whole body is 140 bytes.
  const Bytes town = Concat({Filler(5),
                             {1},
                             StrBytes("Steadwick"),
                             {0},
                             Filler(1),
                             {0},
                             Filler(1),
                             Filler(18),
                             {1, 0, 0, 0},
                             StrBytes("Fair"),
                             StrBytes("Gold"),
                             Filler(75),
                             Filler(4)});
  // This is the bare hero layout with the first flag set and the name "Lord" added. Its level is
  // 0, so a copy of level 1 leaves it behind.
  const Bytes hero = Concat({Filler(6),
                             {1},
                             StrBytes("Lord"),
                             {0, 0, 0, 0},
                             Filler(1),
                             {0},
                             Filler(1),
                             {0},
                             Filler(1),
                             {0},
                             {0},
                             Filler(16)});
  // Same shape as Quest(2, Filler(4)) in the location_end tests, followed by reward kind 5 and its
  // 7 bytes: 32 bytes in all.
  const Bytes seer = Concat(
      {{2}, Filler(4), Filler(4), StrBytes("a"), StrBytes(""), StrBytes("bc"), {5}, Filler(7)});
  // Template 1 is used both inside the rectangle (2,3) and outside it (1,4). It must still be
  // copied only once.
  m.locations = {
      At(2, 3, 1, 1, MessageAndGuards("take it", true)),      // inside the underground rectangle
      At(5, 7, 1, 2, town),                                   // inside
      At(6, 3, 0, 3, hero),                                   // ground: stays behind
      At(3, 4, 1, 4, Concat({Filler(7), {0}, Filler(4)})),    // inside
      At(9, 4, 1, 5, seer),                                   // right of the rectangle
      At(4, 5, 1, 6, Filler(41)),                             // inside
      At(2, 9, 1, 7, {}),                                     // below the rectangle; warned
      At(5, 4, 1, 8, {}),                                     // inside
      At(1, 4, 1, 1, MessageAndGuards(std::nullopt, false)),  // left of the rectangle
  };
  // Differs from the target's three bytes, so a result carrying these shows the source's trailer
  // leaked in.
  m.otherInfo = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
  return m;
}

FixtureMap ScenarioTarget() {
  FixtureMap m;
  m.size = 12;
  m.hasUnderground = 1;
  m.tileSeed = 2;
  // ExpectedCopy copies the target whole, so this byte must come through unchanged; the header
  // test checks that byte 4 is kept.
  m.byte4 = 0x77;
  m.headerRest = Bytes(44, 0x42);
  m.templates.push_back(MakeTemplate("AVXmine0.def", 53, 0));   // 1
  // Equal to the source's template 4 in name and fixed bytes, so SameTemplate gives the copied
  // monster this index instead of adding a new template.
  m.templates.push_back(MakeTemplate("AVWmon01.def", 54, 12));  // 2, as the source's 4
  // SameTemplate compares name and fixed bytes, not name alone, so this entry does not stand in
  // for the source's artifact template.
  m.templates.push_back(MakeTemplate("AVA0001.def", 5, 1, 9));  // 3, differs in reserved
  // Copied locations are appended after these two. The second already sits on level 1, in front of
  // anything copied into that level.
  m.locations = {
      {7, 7, 0, 1, {1, 2, 3, 4, 5}, Filler(4, 0x66)},
      {8, 1, 1, 2, {9, 9, 9, 9, 9}, Concat({Filler(7), {0}, Filler(4)})},
  };
  m.otherInfo = {0xF0, 0xF1, 0xF2};
  return m;
}

// Returns the full path so the caller can pass it straight to Run as an argument.
std::string CopyFolder::Write(const std::string& name, const Bytes& bytes) {
  fixtures::WriteFile(dir_ / name, bytes);
  return Path(name);
}

RunResult CopyFolder::Run(const std::vector<std::string>& args) {
  // argv[0] is the program name, so args line up as they would on a real command line.
  std::vector<std::string> argv = {"Tilecopa"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::ostringstream out;
  RunResult result;
  // The key-wait callback only counts, so a run never blocks and tests can check how many times it
  // would have waited.
  result.status = tilecopa::run_copy(argv, out, [&] { ++result.keyWaits; });
  result.text = out.str();
  return result;
}

std::vector<std::string> CopyFolder::Files() const {
  std::vector<std::string> names;
  // directory_iterator gives no fixed order; the sort makes the list comparable.
  for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tilecopa_fixtures
