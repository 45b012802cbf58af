// Whole copy runs on fixture maps: transcripts, exit statuses, the output's bytes.
#include "tilecopa/copy/run_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>

#include "common/file_io.h"
#include "common/work_files.h"
#include "copy_scenario.h"
#include "expected_copy.h"
#include "support/in_child.h"
#include "tilecopa/layout/map_layout.h"

namespace {

using namespace tilecopa_fixtures;

// Every transcript line begins with a newline, so the fragments below concatenate into the exact
// expected text, spaces and spelling included.
const std::string kBanner = "\nTilecopa. Ver.0.9, Aug 24 2001, Velk";
const std::string kPress = "\n *** Press any key ***";
// Printed in place of the whole run when arguments are missing.
const std::string kUsageText =
    "\nInsufficient parameters"
    "\nUsage:\n TILECOPA SF TF OF SX SY TX TY DX DY SL TL\n  SF - Source file name - decompressed "
    "h3m\n  TF - Target file name - decompressed h3m\n  OF - Output file name - to be created as "
    "decompressed h3m\n  SX - start X position of SF map\n  SY - start Y position of SF map\n  TX "
    "- start X position of TF map\n  TY - start Y position of TF map\n  DX - X size of map to "
    "copy (0=All)\n  DY - Y size of map to copy (0=All)\n  SL - ground(0)/underground(1) map "
    "level of SF\n  TL - ground(0)/underground(1) map level of TF";
// Each fragment extends the one before, so a run that stops at any stage ends with a prefix of the
// full transcript.
const std::string kSearch =
    "\nSearching for Signature in Source H3M File ... Ok"
    "\nSearching for Signature in Target H3M File ... Ok";
const std::string kChecks = kSearch +
                            "\nChecking Information in H3M Files ...  Ok"
                            "\nOrganazing Objects Table for Source H3M File ... Ok"
                            "\nOrganazing Objects Table for Target H3M File ... Ok";
const std::string kWritesBeforeOtherInfo =
    "\nWriting down header ... Ok"
    "\nWriting down level(s) ... Ok"
    "\nBuilding new squeezed Objects Table ... Ok"
    "\nWriting down Objects Table ... Ok"
    "\nWriting down Locations Table ... Ok";
const std::string kWrites = kWritesBeforeOtherInfo + "\nWriting down Other Info ... Ok";
const std::string kChecked = kWrites + "\nChecking Output H3M file ... Ok";

// Lower-case hex without prefix or padding, as offsets appear in warnings: 1964 gives "7ac".
std::string Hex(std::int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
  return buf;
}

// The warning the source's object of type 0 prints while its Locations are organised.
std::string SourceWarning(const FixtureMap& source) {
  // The map is walked here, independently of the run, to learn Location 6's offset for the
  // expected warning text.
  const Bytes bytes = BuildMap(source);
  tilecopa::MapLayout layout;
  EXPECT_EQ(tilecopa::WalkMap(bytes, layout), tilecopa::LayoutStatus::Ok);
  return "\n Type:0 at 2*9, offset " + Hex(layout.locations[6].offset) +
         " found. 12 bytes length assumed.";
}

// Each test gets its own folder, so Files() lists only what that test and its runs left behind.
class RunCopy : public ::testing::Test {
 protected:
  CopyFolder folder;
};

TEST_F(RunCopy, FullCopyIsByteExactWithTheFullTranscript) {
  const FixtureMap source = ScenarioSource();
  const FixtureMap target = ScenarioTarget();
  const auto sf = folder.Write("source.h3m", source);
  const auto tf = folder.Write("target.h3m", target);
  const auto of = folder.Path("out.h3m");
  // Parameters in usage order: SX 2, SY 3, TX 5, TY 1, DX 4, DY 5, SL 1, TL 0.
  const auto result = folder.Run({sf, tf, of, "2", "3", "5", "1", "4", "5", "1", "0"});

  EXPECT_EQ(result.status, 0);
  // The run waits for a key exactly once, at the end.
  EXPECT_EQ(result.keyWaits, 1);
  EXPECT_EQ(result.text, kBanner + kChecks +
                             "\nOrganazing Locations Table for Source H3M File ..." +
                             SourceWarning(source) + " Ok" +
                             "\nOrganazing Locations Table for Target H3M File ... Ok"
                             "\nProcessing Output H3M file"
                             "\nChecking the parameters ... Ok" +
                             kChecked + kPress);

  Rect rect{.sx = 2, .sy = 3, .tx = 5, .ty = 1, .dx = 4, .dy = 5, .sl = 1, .tl = 0};
  // The expected output is built by separate test code from the same rectangle, so the output
  // bytes are checked against an independent copy.
  const FixtureMap expected = ExpectedCopy(source, target, rect);
  // Five objects come along; the monster's template is the target's 2, four are appended.
  ASSERT_EQ(expected.locations.size(), 7u);
  ASSERT_EQ(expected.templates.size(), 8u);
  EXPECT_EQ(expected.locations[4].templateIndex, 2);
  EXPECT_EQ(fixtures::ReadFile(of), BuildMap(expected));
  // Only the output and the two inputs remain: no work file survives a successful run.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"out.h3m", "source.h3m", "target.h3m"}));
}

// Runs that end with a status word or a wrapper failure, and never leave an output behind.
struct StatusCase {
  const char* what;
  // Changes to the fixtures before they are built; may be null.
  std::function<void(FixtureMap& source, FixtureMap& target)> change;
  // Changes to the built bytes; may be null.
  std::function<void(Bytes& source, Bytes& target)> change_bytes;
  std::vector<std::string> params;  // SX .. TL, after the three file names
  std::string tail;                 // the transcript after the banner, before the key prompt
  int status;

  friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.what; }
};

class StatusWords : public ::testing::TestWithParam<StatusCase> {
 protected:
  CopyFolder folder;
};

TEST_P(StatusWords, EndTheRunWithoutOutput) {
  const auto& c = GetParam();
  FixtureMap source = ScenarioSource();
  FixtureMap target = ScenarioTarget();
  // Dropping the type-0 Location removes its warning line and shifts the indices of later
  // Locations down by one.
  source.locations.erase(source.locations.begin() + 6);  // no warning in these transcripts
  if (c.change) c.change(source, target);
  Bytes s = BuildMap(source), t = BuildMap(target);
  if (c.change_bytes) c.change_bytes(s, t);
  folder.Write("s.h3m", s);
  folder.Write("t.h3m", t);
  std::vector<std::string> args = {folder.Path("s.h3m"), folder.Path("t.h3m"),
                                   folder.Path("o.h3m")};
  args.insert(args.end(), c.params.begin(), c.params.end());
  const auto result = folder.Run(args);

  std::string tail = c.tail;
  // Tails may name the files by $S, $T or $O; each is replaced by that file's full path before
  // comparing.
  for (std::string key : {"$S", "$T", "$O"}) {
    const std::string path = folder.Path(key == "$S" ? "s.h3m" : key == "$T" ? "t.h3m" : "o.h3m");
    for (auto at = tail.find(key); at != std::string::npos; at = tail.find(key))
      tail.replace(at, 2, path);
  }
  EXPECT_EQ(result.text, kBanner + tail + kPress);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.keyWaits, 1);
  // A refused run leaves neither an output nor a work file.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"s.h3m", "t.h3m"}));
}

const std::vector<std::string> kRect = {"2", "3", "5", "1", "4", "5", "1", "0"};
const std::string kLocationsOk =
    "\nOrganazing Locations Table for Source H3M File ... Ok"
    "\nOrganazing Locations Table for Target H3M File ... Ok";
const std::string kParams = "\nProcessing Output H3M file\nChecking the parameters ...";

// Overwrites four existing bytes little-endian in place; at + 4 must not pass the end.
void SetI32(Bytes& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Offset of the Objects Table's count in a fixture map.
std::size_t TableOffset(const FixtureMap& m) {
  // The 10 fixed header bytes, headerRest and 7 x N x N bytes per Level: the default fixture gives
  // 10 + 20 + 7 x 64 = 478.
  return 10 + m.headerRest.size() + 7u * m.size * m.size * (m.hasUnderground ? 2 : 1);
}

// Every case here ends with status 0: the refusal shows only as the transcript's last word, and
// the run still waits for its one key.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusWords,
    ::testing::Values(
        StatusCase{
            "ten arguments", nullptr, nullptr, {"2", "3", "5", "1", "4", "5", "1"}, kUsageText, 0},
        StatusCase{"source version 21", [](FixtureMap& s, FixtureMap&) { s.version = 21; }, nullptr,
                   kRect, "\nWrong version of Source H3M File (not SoD or Wyrdane)", 0},
        StatusCase{"target version 21", [](FixtureMap&, FixtureMap& t) { t.version = 21; }, nullptr,
                   kRect, "\nWrong version of Target H3M File (not SoD or Wyrdane)", 0},
        StatusCase{"empty source", nullptr, [](Bytes& s, Bytes&) { s.clear(); }, kRect,
                   "\nWrong version of Source H3M File (not SoD or Wyrdane)", 0},
        StatusCase{"source too short for the signature", nullptr,
                   [](Bytes& s, Bytes&) { s.resize(9); }, kRect,
                   "\nSearching for Signature in Source H3M File ... not found", 0},
        StatusCase{"no signature in the target", nullptr,
                   [](Bytes&, Bytes& t) { t[TableOffset(ScenarioTarget()) + 8] = 'X'; }, kRect,
                   "\nSearching for Signature in Source H3M File ... Ok"
                   "\nSearching for Signature in Target H3M File ... not found",
                   0},
        StatusCase{"source level 1 without underground",
                   [](FixtureMap& s, FixtureMap&) { s.hasUnderground = 0; }, nullptr, kRect,
                   kSearch + "\nChecking Information in H3M Files ...  incompatible levels", 0},
        StatusCase{"target level 1 without underground",
                   [](FixtureMap&, FixtureMap& t) { t.hasUnderground = 0; },
                   nullptr,
                   {"2", "3", "5", "1", "4", "5", "1", "1"},
                   kSearch + "\nChecking Information in H3M Files ...  incompatible levels",
                   0},
        StatusCase{"levels before offset 10", nullptr, [](Bytes& s, Bytes&) { SetI32(s, 5, 11); },
                   kRect, kSearch + "\nChecking Information in H3M Files ...  broken", 0},
        StatusCase{"size whose levels overflow", nullptr,
                   [](Bytes&, Bytes& t) { SetI32(t, 5, 0x7FFFFFFF); }, kRect,
                   kSearch + "\nChecking Information in H3M Files ...  broken", 0},
        StatusCase{"negative template count",
                   [](FixtureMap&, FixtureMap& t) { t.templateCount = -5; }, nullptr, kRect,
                   kSearch + "\nChecking Information in H3M Files ...  Ok"
                             "\nOrganazing Objects Table for Source H3M File ... Ok"
                             "\nOrganazing Objects Table for Target H3M File ... broken",
                   0},
        StatusCase{"template index past the table",
                   [](FixtureMap& s, FixtureMap&) { s.locations[3].templateIndex = 9; }, nullptr,
                   kRect, kChecks + "\nOrganazing Locations Table for Source H3M File ... broken",
                   0},
        StatusCase{"negative location count",
                   [](FixtureMap&, FixtureMap& t) { t.locationCount = -1; }, nullptr, kRect,
                   kChecks + "\nOrganazing Locations Table for Source H3M File ... Ok"
                             "\nOrganazing Locations Table for Target H3M File ... broken",
                   0},
        StatusCase{"description not correct",
                   [](FixtureMap& s, FixtureMap&) { s.locations[1].level = 7; }, nullptr, kRect,
                   kChecks + "\nOrganazing Locations Table for Source H3M File ..."
                             "\n Type:5 at offset 7ac found but description is not correct.",
                   0},
        StatusCase{
            "copied object of the first template after the target's objects",
            [](FixtureMap& s, FixtureMap&) {
              // Template 0 is the output's first, allowed only for a map's first Location, so the
              // copy is written in full and then refused by the final check.
              s.locations[0].templateIndex = 0;
              // The body is a message flag of 0 followed by eight filler bytes.
              s.locations[0].body = Concat({MessageAndGuards(std::nullopt, false), Filler(8)});
            },
            nullptr, kRect,
            kChecks + kLocationsOk + kParams + " Ok" + kWrites +
                "\nChecking Output H3M file ... broken"
                "\n Copied object of type 76 at 2*3 (source offset 7ac) would not read back: its "
                "template is the output's first, which only the first Location of a map may use.",
            0},
        StatusCase{"locations end at the last byte",
                   [](FixtureMap& s, FixtureMap&) { s.otherInfo.clear(); }, nullptr, kRect,
                   kChecks + "\nOrganazing Locations Table for Source H3M File ... broken", 0},
        StatusCase{"whole rows from column 1",
                   nullptr,
                   nullptr,
                   {"1", "3", "0", "1", "0", "5", "1", "0"},
                   kChecks + kLocationsOk + kParams + " incorrect",
                   0},
        StatusCase{"rectangle past the target",
                   nullptr,
                   nullptr,
                   {"2", "3", "9", "1", "4", "5", "1", "0"},
                   kChecks + kLocationsOk + kParams + " incorrect",
                   0},
        StatusCase{"start beyond the source",
                   nullptr,
                   nullptr,
                   {"10", "3", "0", "1", "1", "1", "1", "0"},
                   kChecks + kLocationsOk + kParams + " incorrect",
                   0},
        StatusCase{"saturated size",
                   nullptr,
                   nullptr,
                   {"2", "3", "5", "1", "99999999999999999999", "5", "1", "0"},
                   kChecks + kLocationsOk + kParams + " incorrect",
                   0},
        StatusCase{"saturated start",
                   nullptr,
                   nullptr,
                   {"2", "3", "2147483648", "1", "4294967295", "5", "1", "0"},
                   kChecks + kLocationsOk + kParams + " incorrect",
                   0}),
    [](const auto& info) {
      // Parameter names may hold only letters, digits and underscores, so every other character
      // becomes '_'.
      std::string name = info.param.what;
      for (auto& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(RunCopy, MissingInputsFailInTheOpenWrapper) {
  const auto tf = folder.Write("t.h3m", ScenarioTarget());
  // The missing name is given first as the source, then as the target; either way the error names
  // that file.
  for (const auto& [sf, tf2, named] :
       {std::tuple{folder.Path("none.h3m"), tf, folder.Path("none.h3m")},
        std::tuple{tf, folder.Path("gone.h3m"), folder.Path("gone.h3m")}}) {
    const auto result =
        folder.Run({sf, tf2, folder.Path("o.h3m"), "0", "0", "0", "0", "1", "1", "0", "0"});
    // Unlike the status-word cases, a failed open ends the run with status 255 after the banner.
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.text, kBanner + "\nError:_open failed.\n  Filename:\"" + named +
                               "\"\n  Mode=32768" + kPress);
    EXPECT_EQ(result.keyWaits, 1);
  }
}

// A named pipe or a folder given as a map is refused in the open wrapper with its own reason,
// at once: the run is in a child that an alarm would end, so a wait fails the test.
TEST_F(RunCopy, InputsThatAreNotRegularFilesAreRefusedWithoutWaiting) {
  const auto tf = folder.Write("t.h3m", ScenarioTarget());
  // Opening a named pipe for reading can block until a writer appears, so this input tests that
  // the run refuses before waiting.
  ASSERT_EQ(::mkfifo(folder.Path("pipe.h3m").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.Path("maps"));
  for (const auto& [sf, tf2, named] :
       {std::tuple{folder.Path("pipe.h3m"), tf, folder.Path("pipe.h3m")},
        std::tuple{tf, folder.Path("maps"), folder.Path("maps")}}) {
    // The run happens in a child with a five-second limit; an empty result means the child did not
    // finish in time.
    const auto text = fixtures::RunInChildWithin(5, [&] {
      const auto result =
          folder.Run({sf, tf2, folder.Path("o.h3m"), "0", "0", "0", "0", "1", "1", "0", "0"});
      return std::to_string(result.status) + result.text;
    });
    ASSERT_TRUE(text.has_value()) << named << " was waited on";
    // The status is prefixed to the transcript so one comparison checks both.
    EXPECT_EQ(*text, "255" + kBanner + "\nError:_open failed.\n  Filename:\"" + named +
                         "\"\n  Mode=32768\n  " + named + " is not a regular file" + kPress);
  }
  // Nothing besides the test's own inputs was created.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"maps", "pipe.h3m", "t.h3m"}));
}

// The hidden output of a run that was killed carries its run's id; the next run writing into
// the folder removes it, and leaves the work file of a run that still runs.
TEST_F(RunCopy, TheNextRunRemovesTheWorkFileOfAKilledRun) {
  const auto sf = folder.Write("s.h3m", ScenarioSource());
  const auto tf = folder.Write("t.h3m", ScenarioTarget());
  // The child creates a work file beside the output and kills itself, so no cleanup of its own can
  // run.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string work;
    // _exit is reached only if the work file could not be created, which then fails the signal
    // check.
    if (common::CreateWorkFileBeside(folder.Path("o.h3m"), &work) >= 0) ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child must have died by SIGKILL, not by exiting.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  const auto files = folder.Files();
  // The work file plus the two maps.
  ASSERT_EQ(files.size(), 3u);
  // The work file's leading dot puts it first in the listing.
  const std::string dead = files.front();
  // rfind with position 0 is a starts-with test: the name must carry the dead child's process id.
  EXPECT_EQ(dead.rfind(".o.h3m.modsuite-work-" + std::to_string(child) + "-", 0), 0u) << dead;
  // A work name formed in the living test process stands for a run that still runs; the copy below
  // must leave it alone.
  const std::string running =
      std::filesystem::path(common::WorkNameBeside(folder.Path("o.h3m"))).filename().string();
  folder.Write(running, Bytes(100, 1));
  const auto result =
      folder.Run({sf, tf, folder.Path("o.h3m"), "2", "3", "5", "1", "4", "5", "1", "0"});
  EXPECT_EQ(result.status, 0) << result.text;
  // The dead run's file is gone, the living one's kept and the output written.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{running, "o.h3m", "s.h3m", "t.h3m"}));
}

TEST_F(RunCopy, UnwritableOutputFailsInTheOpenWrapperNamingIt) {
  const auto sf = folder.Write("s.h3m", ScenarioSource());
  const auto tf = folder.Write("t.h3m", ScenarioTarget());
  const auto of = folder.Path("no/such/folder/o.h3m");
  // Only the tail is compared, since the full source's transcript includes the type-0 warning.
  const auto result = folder.Run({sf, tf, of, "2", "3", "5", "1", "4", "5", "1", "0"});
  EXPECT_EQ(result.status, 255);
  const std::string tail = "\nChecking the parameters ... Ok\nError:_open failed.\n  Filename:\"" +
                           of + "\"\n  Mode=33538\n  " + of + ": No such file or directory" +
                           kPress;
  ASSERT_GE(result.text.size(), tail.size()) << result.text;
  EXPECT_EQ(result.text.substr(result.text.size() - tail.size()), tail);
}

// A folder named as the output, also by a name that ends in a slash, is refused with its name
// and the system's reason, and leaves no work file behind.
TEST_F(RunCopy, OutputOverAFolderIsRefusedAndLeavesNoTemporaryFile) {
  const auto sf = folder.Write("s.h3m", ScenarioSource());
  const auto tf = folder.Write("t.h3m", ScenarioTarget());
  // A folder already occupies the output's name.
  std::filesystem::create_directory(folder.Path("o.h3m"));
  for (const auto& [of, stage] :
       {std::pair{folder.Path("o.h3m"), std::string("Checking the parameters ... Ok")},
        std::pair{folder.Path("o.h3m") + "/", std::string("Checking the parameters ... Ok")}}) {
    SCOPED_TRACE(of);
    const auto result = folder.Run({sf, tf, of, "2", "3", "5", "1", "4", "5", "1", "0"});
    EXPECT_EQ(result.status, 255);
    const std::string tail = "\n" + stage + "\nError:_open failed.\n  Filename:\"" + of +
                             "\"\n  Mode=33538\n  " + of + ": Is a directory" + kPress;
    ASSERT_GE(result.text.size(), tail.size()) << result.text;
    EXPECT_EQ(result.text.substr(result.text.size() - tail.size()), tail);
    // No work file is left beside the folder after either refusal.
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"o.h3m", "s.h3m", "t.h3m"}));
  }
}

}  // namespace
