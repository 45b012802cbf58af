/*
 * Tests how an archive entry is handed to an outside program and taken back after an edit.
 * PlanLaunch picks a program path and a prepared form from the archive kind, the type code and the
 * Settings paths; PrepareEntry writes the entry into a run folder in that form. StampOf records a
 * file's state so that a later edit can be noticed, and Reimport puts an edited file back into the
 * table as a record waiting for Make. LaunchCoreTest opens a fixture LOD in SetUp, and Origin
 * records the archive, record, name and type code a launch came from.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "formats/archive_opening.h"
#include "preview_fixtures.h"
#include "support/lod_fixture.h"
#include "support/null_view.h"
#include "vaultic/launcher/file_stamp.h"
#include "vaultic/launcher/launch_plan.h"
#include "vaultic/launcher/prepare_entry.h"
#include "vaultic/launcher/reimport.h"

namespace {

using formats::ArchiveKind;
using vaultic::PreparedForm;

// form is checked only when program is set; cases with no program leave it default.
struct PlanCase {
  ArchiveKind kind;
  int type_code;
  const char* program;  // nullptr: no program opens it
  PreparedForm form;
};

TEST(LaunchPlanTest, TheKindAndTypeCodeChooseTheProgram) {
  vaultic::Settings s;
  s.VersatPath = "/v";
  s.GraphEditPath = "/g";
  s.MusicPlayPath = "/m";
  s.HMMIIIDefEditPath = "/d3";
  s.HMMIVDefEditPath = "/d4";
  // The kind can change the program for a type code: 7 goes to the HMMIV editor for H4R, the
  // HMMIII one for LOD, and nothing for AggHMMI. H4R entries are expanded, while LOD and SND
  // entries under these codes pass as stored, apart from LOD's code 4 picture.
  const PlanCase cases[] = {
      {ArchiveKind::akH4R, 10, "/v", PreparedForm::kH4rExpand},
      {ArchiveKind::akH4R, 7, "/d4", PreparedForm::kH4rExpand},
      {ArchiveKind::akLOD, 4, "/g", PreparedForm::kPicture},
      {ArchiveKind::akSND, 4, "/g", PreparedForm::kAsStored},
      {ArchiveKind::akSND, 5, "/m", PreparedForm::kAsStored},
      {ArchiveKind::akLOD, 7, "/d3", PreparedForm::kAsStored},
      {ArchiveKind::akLOD, 10, "/v", PreparedForm::kAsStored},
      {ArchiveKind::akAggHMMII, 5, "/m", PreparedForm::kSound},
      {ArchiveKind::akAggHMMI, 4, "/g", PreparedForm::kPicture},
      {ArchiveKind::akLOD, 9, nullptr, {}},
      {ArchiveKind::akAggHMMI, 7, nullptr, {}},
      {ArchiveKind::akClosed, 4, nullptr, {}},
  };
  for (const PlanCase& c : cases) {
    const auto plan = vaultic::PlanLaunch(c.kind, c.type_code, s);
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.type_code);
    ASSERT_EQ(plan.has_value(), c.program != nullptr);
    if (!plan) continue;
    EXPECT_EQ(plan->program, c.program);
    EXPECT_EQ(plan->form, c.form);
  }
}

// Of the two editor files present, the plan names H3CCMPED.EXE, spelled in another case than the
// lowercase one. With both gone a plan is still returned, but its program is empty.
TEST(LaunchPlanTest, TheLastCampaignEditorThatExistsWinsWhateverItsCase) {
  fixtures::TempDir dir;
  fixtures::WriteFile(dir / "h3wcmped.exe", {1});
  fixtures::WriteFile(dir / "H3CCMPED.EXE", {1});
  vaultic::Settings s;
  s.HMMIIIPath = dir.path().string() + "/";
  const auto plan = vaultic::PlanLaunch(ArchiveKind::akLOD, 6, s);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->program, (dir / "H3CCMPED.EXE").string());
  std::filesystem::remove(dir / "H3CCMPED.EXE");
  std::filesystem::remove(dir / "h3wcmped.exe");
  EXPECT_EQ(vaultic::PlanLaunch(ArchiveKind::akLOD, 6, s)->program, "");
}

TEST(FileStampTest, AnEditWithinTheSameSecondAndOfTheSameSizeCounts) {
  fixtures::TempDir dir;
  const auto file = dir / "a.txt";
  fixtures::WriteFile(file, {'a', 'b'});
  // Both stamps share the whole second and the size; only the nanoseconds, 100 then 900, and the
  // two bytes differ, and this must still count as a change.
  timespec times[2] = {{1000, 100}, {1000, 100}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  const vaultic::FileStamp before = vaultic::StampOf(file);
  EXPECT_EQ(vaultic::StampOf(file), before);
  fixtures::WriteFile(file, {'c', 'd'});
  times[0].tv_nsec = times[1].tv_nsec = 900;
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_NE(vaultic::StampOf(file), before);
  // A missing file gives a stamp whose exists is false.
  EXPECT_FALSE(vaultic::StampOf(dir / "missing").exists);
}

class LaunchCoreTest : public ::testing::Test {
 protected:
  // archive is opened from the preview LOD through the null view; run is the empty folder
  // PrepareEntry writes into.
  void SetUp() override {
    fixtures::WritePreviewLod(dir / "game.lod");
    ASSERT_TRUE(formats::Opens(archive, view, dir / "game.lod", {}));
    std::filesystem::create_directories(dir / "run");
  }
  vaultic::LaunchOrigin Origin(std::uint32_t record, int type_code) {
    return {archive.path, archive.kind, record, archive.table[record].name, type_code};
  }

  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::NullView view;
};

TEST_F(LaunchCoreTest, TheProgramGetsTheExactFileWritten) {
  // Record 2 written as stored becomes run/NOTE.TXT holding exactly hi; record 0 in picture form
  // gets a .bmp name and begins with B.
  const auto text = vaultic::PrepareEntry(archive, 2, 10, PreparedForm::kAsStored, dir / "run", {});
  ASSERT_TRUE(text.ok()) << text.error;
  EXPECT_EQ(text.file, dir / "run" / "NOTE.TXT");
  EXPECT_EQ(fixtures::ReadFile(text.file), (std::vector<std::uint8_t>{'h', 'i'}));
  const auto picture =
      vaultic::PrepareEntry(archive, 0, 4, PreparedForm::kPicture, dir / "run", {});
  ASSERT_TRUE(picture.ok()) << picture.error;
  EXPECT_EQ(picture.file, dir / "run" / "PIC.bmp");
  EXPECT_EQ(fixtures::ReadFile(picture.file)[0], 'B');
}

TEST_F(LaunchCoreTest, ANameThatIsNoPlainFileNameWritesNothing) {
  // A name that climbs out with ../ is refused: nothing lands in run or in its parent.
  archive.table[2].name = "../NOTE.TXT";
  const auto r = vaultic::PrepareEntry(archive, 2, 10, PreparedForm::kAsStored, dir / "run", {});
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(std::filesystem::is_empty(dir / "run"));
  EXPECT_FALSE(std::filesystem::exists(dir / "NOTE.TXT"));
}

TEST_F(LaunchCoreTest, AnEditedPictureReplacesItsEntryAsABmpWaitingForMake) {
  const auto origin = Origin(0, 4);
  const auto file = dir / "run" / "PIC.bmp";
  // The picture record is renamed PIC.BMP, marked fsNewTemp and pointed at the edited file; the
  // second call keeps the same origin, whose name is the old one.
  ASSERT_EQ(vaultic::Reimport(archive, origin, file), vaultic::ReimportResult::kTaken);
  EXPECT_EQ(archive.table[0].name, "PIC.BMP");
  EXPECT_EQ(archive.table[0].state, formats::FileState::fsNewTemp);
  EXPECT_EQ(archive.table[0].second_name, file.string());
  // A second run on the same picture finds its record under the new name.
  EXPECT_EQ(vaultic::Reimport(archive, origin, file), vaultic::ReimportResult::kTaken);
}

// Two runs on one entry: the later edit taken back replaces the earlier one, whose file and
// folder go. A file the user dropped on the entry is never removed.
TEST_F(LaunchCoreTest, ANewerEditOfTheSameEntryReplacesTheEarlierOnesFile) {
  const auto origin = Origin(2, 10);
  std::vector<std::filesystem::path> files;
  for (const char* run : {"first", "second"}) {
    std::filesystem::create_directories(dir / run);
    files.push_back(dir / run / "NOTE.TXT");
    fixtures::WriteFile(files.back(), {'e'});
  }
  ASSERT_EQ(vaultic::Reimport(archive, origin, files[0]), vaultic::ReimportResult::kTaken);
  ASSERT_EQ(vaultic::Reimport(archive, origin, files[1]), vaultic::ReimportResult::kTaken);
  EXPECT_EQ(archive.table[2].second_name, files[1].string());
  // The earlier run's whole folder is removed, not just its file, and the newer file stays.
  EXPECT_FALSE(std::filesystem::exists(files[0].parent_path()));
  EXPECT_TRUE(std::filesystem::exists(files[1]));

  std::filesystem::create_directories(dir / "mine");
  const auto dropped = dir / "mine" / "NOTE.TXT";
  fixtures::WriteFile(dropped, {'u'});
  // A record marked fsNew that points at the user's own file counts as dropped, so taking an edit
  // back over it must leave that file in place.
  archive.table[2].state = formats::FileState::fsNew;
  archive.table[2].second_name = dropped.string();
  ASSERT_EQ(vaultic::Reimport(archive, origin, files[1]), vaultic::ReimportResult::kTaken);
  EXPECT_TRUE(std::filesystem::exists(dropped));
}

TEST_F(LaunchCoreTest, NothingIsTakenBackIntoAnotherArchiveOrAnEntryGoneMeanwhile) {
  const auto origin = Origin(2, 10);
  const auto file = dir / "run" / "NOTE.TXT";
  fixtures::WriteSecondLod(dir / "other.lod");
  formats::OpenArchive other;
  ASSERT_TRUE(formats::Opens(other, view, dir / "other.lod", {}));
  // Copying other's first record to index 2 gives a record at the origin's place, so only the
  // archive in origin tells them apart; the record is left fsNone.
  other.table.resize(3, other.table[0]);  // a record at the same place
  EXPECT_EQ(vaultic::Reimport(other, origin, file), vaultic::ReimportResult::kArchiveChanged);
  EXPECT_EQ(other.table[2].state, formats::FileState::fsNone);

  // The record is marked deleted in the same way DeleteH4rFolder leaves a record, so the entry is
  // gone by the time the edit comes back.
  archive.table[2].second_name = archive.table[2].name;
  archive.table[2].name = "Deleted";
  archive.table[2].state = formats::FileState::fsDeleted;
  EXPECT_EQ(vaultic::Reimport(archive, origin, file), vaultic::ReimportResult::kArchiveChanged);
  EXPECT_EQ(archive.table[2].state, formats::FileState::fsDeleted);
}

TEST_F(LaunchCoreTest, SoundVideoAndAggArchivesTakeNothingBack) {
  // Record 2 with a reimport from each of these kinds is refused as kNotTakenBack, and its state
  // stays fsNone.
  for (ArchiveKind kind : {ArchiveKind::akSND, ArchiveKind::akVID, ArchiveKind::akAggHMMI}) {
    auto origin = Origin(2, 10);
    origin.kind = kind;
    archive.kind = kind;
    EXPECT_EQ(vaultic::Reimport(archive, origin, dir / "run" / "NOTE.TXT"),
              vaultic::ReimportResult::kNotTakenBack);
    EXPECT_EQ(archive.table[2].state, formats::FileState::fsNone);
  }
}

}  // namespace
