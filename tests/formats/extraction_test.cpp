#include "formats/extraction.h"

#include <gtest/gtest.h>

#include <cstring>

#include "agg_fixture.h"
#include "fake_view.h"
#include "file_size_limit.h"
#include "formats/archive_opening.h"
#include "formats/new_archive.h"
#include "gzip_fixture.h"
#include "h4r_fixture.h"
#include "snd_vid_fixture.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace {

using formats::ExtractRow;

std::vector<std::uint8_t> GamePicture8(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> pcx(12 + w * h + 768);
  common::PutU32(pcx.data(), w * h);
  common::PutU32(pcx.data() + 4, w);
  common::PutU32(pcx.data() + 8, h);
  for (std::size_t i = 0; i < w * h + 768; ++i) pcx[12 + i] = static_cast<std::uint8_t>(i * 13);
  return pcx;
}

class ExtractionTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;

  void Open(const std::vector<fixtures::LodFixtureEntry>& entries) {
    auto p = dir / "game.lod";
    fixtures::WriteFile(p, fixtures::BuildLod(entries));
    ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  }
};

TEST_F(ExtractionTest, PicturesBecomeBmpAndOtherEntriesStayUnchanged) {
  std::vector<std::uint8_t> text = {'a', '\t', 'b', '\r', '\n'};
  Open({{"VIEW.PCX", GamePicture8(5, 3), true}, {"NOTES.TXT", text, true}});
  const ExtractRow rows[] = {{0, formats::kTypePicture}, {1, 0}};
  auto out = dir / "out";
  std::vector<std::size_t> progress;
  auto report = formats::ExtractRows(
      archive, rows, out, {}, [&](std::size_t done, std::size_t) { progress.push_back(done); });
  EXPECT_EQ(report.written, 2u);
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2}));
  auto bmp = fixtures::ReadFile(out / "VIEW.bmp");
  EXPECT_EQ(bmp.size(), 1078u + 8 * 3);
  EXPECT_EQ(fixtures::ReadFile(out / "NOTES.TXT"), text);
}

// A disk that takes no more says so for every row it refuses: the system's reason is in the
// report, whether the row is an entry, a picture converted on the way, or a file to add, and
// whichever kind of archive it comes from.
TEST_F(ExtractionTest, RowsTheDiskRefusesSayWhy) {
  struct Case {
    std::string file;
    std::vector<std::uint8_t> bytes;
    std::vector<ExtractRow> rows;
  };
  const auto text = fixtures::Pattern(3000, 4);
  const Case cases[] = {
      {"game.lod",
       fixtures::BuildLod({{"VIEW.PCX", GamePicture8(40, 30), true}, {"NOTES.TXT", text, true}}),
       {{0, formats::kTypePicture}, {1, 0}, {2, 0}}},
      {"sounds.snd", fixtures::BuildSnd({{std::string("one\0wav", 7), text}}), {{0, 0}, {1, 0}}},
      // A raw bitmap that the disk takes, but not the larger BMP it becomes.
      {"data.h4r",
       fixtures::BuildH4r(
           {fixtures::StoredEntry("bink.v.h4d", text),
            fixtures::StoredEntry("game_maps.c.h4d", text),
            fixtures::PackedEntry("strings.t.h4d", text),
            fixtures::PackedEntry("bitmap_raw.p.h4d",
                                  fixtures::RawBitmap(1, 300, fixtures::Pattern(900)))}),
       {{0, formats::kTypeVideo},
        {1, formats::kTypeCampaign},
        {2, formats::kTypeTable},
        {3, formats::kTypePicture},
        {4, 0}}},
      {"heroes.agg", fixtures::BuildAgg({{"DATA.BIN", text}}), {{0, formats::kTypeOther}, {1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fixtures::WriteFile(dir / c.file, c.bytes);
    ASSERT_TRUE(formats::Opens(archive, view, dir / c.file, {}));
    fixtures::WriteFile(dir / "added.txt", text);
    archive.table.push_back(
        {"ADDED.TXT", (dir / "added.txt").string(), 0, 0, 0, formats::FileState::fsNew});
    formats::ExtractReport report;
    {
      const fixtures::FileSizeLimit limit(1000);
      report = formats::ExtractRows(archive, c.rows, dir / ("out_" + c.file), {});
    }
    EXPECT_EQ(report.written, 0u);
    ASSERT_EQ(report.failures.size(), c.rows.size());
    for (const auto& f : report.failures)
      EXPECT_NE(f.reason.find(std::strerror(EFBIG)), std::string::npos)
          << f.name << ": " << f.reason;
  }
}

// Names that could reach outside the folder, and entries that cannot be read, are reported
// and skipped; every other row is still written.
TEST_F(ExtractionTest, BadRowsAreReportedAndTheRestGoOn) {
  auto spoiled = fixtures::BuildLod({{"../ESCAPE.TXT", {'x'}, false},
                                     {"GOOD1.TXT", {'1'}, false},
                                     {"BROKEN.TXT", {'b'}, false},
                                     {"..", {'d'}, false},
                                     {"A\x01.TXT", {'c'}, false},
                                     {"GOOD2.TXT", {'2'}, false}});
  common::PutU32(spoiled.data() + 92 + 2 * 32 + 16, 0xFFFFFF00u);  // BROKEN points nowhere
  auto p = dir / "bad.lod";
  fixtures::WriteFile(p, spoiled);
  ASSERT_TRUE(formats::Opens(archive, view, p, {}));
  std::vector<ExtractRow> rows;
  for (std::uint32_t i = 0; i < 6; ++i) rows.push_back({i, 0});
  auto out = dir / "deep" / "out";
  auto report = formats::ExtractRows(archive, rows, out, {});
  EXPECT_EQ(report.written, 2u);
  ASSERT_EQ(report.failures.size(), 4u);
  EXPECT_EQ(fixtures::ReadFile(out / "GOOD1.TXT"), std::vector<std::uint8_t>{'1'});
  EXPECT_EQ(fixtures::ReadFile(out / "GOOD2.TXT"), std::vector<std::uint8_t>{'2'});
  EXPECT_FALSE(std::filesystem::exists(dir / "deep" / "ESCAPE.TXT"));
  EXPECT_FALSE(std::filesystem::exists(out / "BROKEN.TXT"));
  std::size_t files = 0;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir / "deep"))
    files += e.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST_F(ExtractionTest, CopiesGoThroughTheBufferInBlocks) {
  // 5,000,001 bytes take two blocks; the copy must still be whole.
  std::vector<std::uint8_t> raw(16 + 5'000'001);
  for (std::size_t i = 0; i < raw.size(); ++i)
    raw[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
  auto src = dir / "sounds.snd";
  fixtures::WriteFile(src, raw);
  archive.table = {{"BIG.WAV", "", 16, 5'000'001, 5'000'001, formats::FileState::fsNone},
                   {"PAST.WAV", "", 16, 5'000'002, 5'000'002, formats::FileState::fsNone},
                   {"CAMP.H4C", "", 16, 10, 10, formats::FileState::fsNone}};
  ASSERT_TRUE(formats::SaveSNDVID(archive, src, dir / "big.wav", 0, nullptr));
  EXPECT_EQ(fixtures::ReadFile(dir / "big.wav"),
            std::vector<std::uint8_t>(raw.begin() + 16, raw.end()));
  // An entry that runs past the end of the file: the copy stops there.
  ASSERT_TRUE(formats::SaveSNDVID(archive, src, dir / "past.wav", 1, nullptr));
  EXPECT_EQ(fixtures::ReadFile(dir / "past.wav"), fixtures::ReadFile(dir / "big.wav"));
  // A prefix skip longer than the entry copies nothing rather than bytes after it.
  ASSERT_TRUE(formats::SaveH4r(archive, src, dir / "camp.h4c", 2, 16, nullptr));
  EXPECT_EQ(std::filesystem::file_size(dir / "camp.h4c"), 0u);
}

// H4R entries: gzip members expanded under the extension of their type, videos and campaigns
// copied from their stored bytes.
TEST_F(ExtractionTest, H4rEntriesAreExpandedByTheirType) {
  const std::vector<std::uint8_t> text = {'a', '\t', 'b'};
  const std::vector<std::uint8_t> mp3 = {'I', 'D', '3', 4, 0};
  const std::vector<std::uint8_t> video = {'B', 'I', 'K', 'i', 1, 2};
  std::vector<std::uint8_t> campaign(16, 0xCC);
  campaign.insert(campaign.end(), {'m', 'a', 'p'});
  std::vector<std::uint8_t> file = {'H', '4', 'R', 0};
  auto add = [&](const std::string& name, const std::vector<std::uint8_t>& data, bool packed) {
    const auto stored = packed ? fixtures::GzipMember(data) : data;
    archive.table.push_back({name, "", static_cast<std::uint32_t>(file.size()),
                             static_cast<std::uint32_t>(stored.size()),
                             static_cast<std::uint32_t>(data.size()), formats::FileState::fsNone});
    file.insert(file.end(), stored.begin(), stored.end());
  };
  add("strings.names.h4d", text, true);
  add("sound.music.h4d", mp3, true);
  add("bink.intro.h4d", video, false);
  add("game_maps.first.h4d", campaign, false);
  add("strings.stored.h4d", text, false);
  archive.path = dir / "data.h4r";
  archive.kind = formats::ArchiveKind::akH4R;
  fixtures::WriteFile(archive.path, file);

  const ExtractRow rows[] = {{0, formats::kTypeTable},
                             {1, formats::kTypeSound},
                             {2, formats::kTypeVideo},
                             {3, formats::kTypeCampaign},
                             {4, formats::kTypeTable}};
  auto out = dir / "out";
  auto report = formats::ExtractRows(archive, rows, out, {});
  EXPECT_EQ(report.written, 5u);
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(fixtures::ReadFile(out / "strings.names.txt"), text);
  EXPECT_EQ(fixtures::ReadFile(out / "sound.music.mp3"), mp3);  // not raw: no WAV header
  EXPECT_EQ(fixtures::ReadFile(out / "bink.intro.bik"), video);
  EXPECT_EQ(fixtures::ReadFile(out / "game_maps.first.h4c"),
            std::vector<std::uint8_t>({'m', 'a', 'p'}));
  // A table kept unpacked is written from its stored bytes, like a packed one.
  EXPECT_EQ(fixtures::ReadFile(out / "strings.stored.txt"), text);
}

// Whenever the open archive changes, the LOD component follows it: a new archive made after
// another was open never hands out the old archive's entries, and a closed one none at all.
TEST_F(ExtractionTest, TheLodComponentFollowsTheOpenArchive) {
  Open({{"OLD.TXT", {'o', 'l', 'd'}, true}});
  const auto fresh = dir / "fresh.lod";
  ASSERT_TRUE(formats::CreateEmptyArchive(fresh, formats::ArchiveKind::akLOD));
  archive.StartNew(fresh, formats::ArchiveKind::akLOD);
  EXPECT_EQ(archive.FileCount(), 0u);
  EXPECT_EQ(archive.LOD1.FileName, fresh);
  EXPECT_EQ(archive.LOD1.header().count, 0u);
  EXPECT_FALSE(archive.LOD1.ExtractEntry(0, 0, {}));

  // A new archive over the very file that was open is read anew.
  Open({{"OLD.TXT", {'o', 'l', 'd'}, true}});
  ASSERT_TRUE(formats::CreateEmptyArchive(dir / "game.lod", formats::ArchiveKind::akLOD));
  archive.StartNew(dir / "game.lod", formats::ArchiveKind::akLOD);
  EXPECT_FALSE(archive.LOD1.ExtractEntry(0, 0, {}));

  for (auto kind : {formats::ArchiveKind::akSND, formats::ArchiveKind::akClosed}) {
    Open({{"OLD.TXT", {'o', 'l', 'd'}, true}});
    if (kind == formats::ArchiveKind::akClosed) {
      archive.Close();
    } else {
      ASSERT_TRUE(formats::CreateEmptyArchive(dir / "new.snd", kind));
      archive.StartNew(dir / "new.snd", kind);
    }
    EXPECT_TRUE(archive.LOD1.FileName.empty());
    EXPECT_EQ(archive.LOD1.header().count, 0u);
    EXPECT_FALSE(archive.LOD1.ExtractEntry(0, 0, {}));
  }
}

// A row still waiting for "Make" is written from the file that is to be added, in every kind
// of archive; a deleted row writes nothing and is reported.
TEST_F(ExtractionTest, PendingRowsComeFromTheirFilesAndDeletedRowsAreReported) {
  const auto bmp = fixtures::MakeBmp({.width = 2, .height = 1}, {5, 6}, fixtures::Pattern(1024));
  struct Case {
    formats::ArchiveKind kind;
    const char* archive_file;
    std::string name;
    const char* source;
    int type_code;
    const char* written;
  };
  const Case cases[] = {
      {formats::ArchiveKind::akLOD, "new.lod", "NEW.TXT", "new.txt", 0, "NEW.TXT"},
      {formats::ArchiveKind::akLOD, "new.lod", "VIEW.PCX", "view.bmp", formats::kTypePicture,
       "VIEW.bmp"},
      {formats::ArchiveKind::akSND, "new.snd", "HIT.WAV", "hit.wav", 0, "HIT.WAV"},
      {formats::ArchiveKind::akVID, "new.vid", "INTRO.BIK", "intro.bik", 0, "INTRO.BIK"},
      {formats::ArchiveKind::akH4R, "new.h4r", "strings.names.h4d", "names.txt",
       formats::kTypeTable, "strings.names.txt"},
  };
  // The archive open before holds an entry at the same index, which must not come back.
  Open({{"OLD.TXT", {'o', 'l', 'd'}, true}});
  for (const Case& c : cases) {
    const auto path = dir / c.archive_file;
    ASSERT_TRUE(formats::CreateEmptyArchive(path, c.kind));
    archive.StartNew(path, c.kind);
    const auto source = dir / "drop" / c.source;
    std::filesystem::create_directories(source.parent_path());
    const std::vector<std::uint8_t> bytes =
        c.type_code == formats::kTypePicture ? bmp : std::vector<std::uint8_t>{'n', 'e', 'w'};
    fixtures::WriteFile(source, bytes);
    archive.table.push_back({c.name, source.string(), 0, 0, 0, formats::FileState::fsNew});
    archive.table.push_back({"Deleted", "GONE.TXT", 0, 3, 3, formats::FileState::fsDeleted});
    const auto out = dir / "out" / c.written;
    const ExtractRow rows[] = {{0, c.type_code}, {1, 0}};
    const auto report = formats::ExtractRows(archive, rows, out, {});
    EXPECT_EQ(report.written, 1u) << c.name;
    EXPECT_EQ(fixtures::ReadFile(out / c.written), bytes) << c.name;
    ASSERT_EQ(report.failures.size(), 1u) << c.name;
    EXPECT_EQ(report.failures[0].name, "GONE.TXT");
    EXPECT_EQ(report.failures[0].reason, "the entry is deleted");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1) << c.name;
  }
}

}  // namespace
