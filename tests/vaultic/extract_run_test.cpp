// The runs of the extraction dialogs over archives opened by the readers: the extension of
// each type word, the destinations of the naming options, stored against packed entries,
// pending and deleted records, and names that must never reach outside the target.
#include "vaultic/extract_dialogs/extract_run.h"
#include "vaultic/extract_report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "formats/agg_fixture.h"
#include "formats/archive_opening.h"
#include "formats/file_size_limit.h"
#include "formats/h4r_fixture.h"
#include "support/lod_fixture.h"
#include "support/null_view.h"
#include "support/picture_fixture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using vaultic::H4rNaming;

// Each type word maps to an extension by exact comparison. Any other word, including a differently
// cased one or an empty one, falls back to "spr".
TEST(H4rNamingTest, TypeExtensions) {
  const std::pair<const char*, const char*> cases[] = {
      {"bink", "spr"},
      {"sound", "mp3"},
      {"game_maps", "spr"},
      {"strings", "txt"},
      {"table", "txt"},
      {"layers", "df2"},
      {"animation", "df2"},
      {"adv_object", "df2"},
      {"combat_object", "df2"},
      {"actor_sequence", "df2"},
      {"terrain", "df2"},
      {"battlefield_preset_map", "df2"},
      {"font", "fnt"},
      {"bitmap_raw", "h4u"},
      {"misc", "spr"},
      {"Sound", "spr"},  // compared exactly
      {"", "spr"},
  };
  for (const auto& [word, ext] : cases) EXPECT_EQ(vaultic::H4rTypeExtension(word), ext) << word;
}

// For each naming option, checks the folder and file name that DestinationOf gives for a record
// name under the target "/out".
TEST(H4rNamingTest, Destinations) {
  const fs::path t = "/out";
  struct Case {
    std::string name;
    H4rNaming naming;
    std::optional<std::string> where;  // folder / file name; nothing: refused
  } cases[] = {
      {"bitmap_raw.adventure.flag.h4d", H4rNaming::FullName, "/out/bitmap_raw.adventure.flag.h4d"},
      {"bitmap_raw.adventure.flag.h4d", H4rNaming::Catalogs,
       "/out/bitmap_raw/adventure/bitmap_raw.adventure.flag.h4d"},
      {"bitmap_raw.adventure.flag.h4d", H4rNaming::CatalogsSimpleName,
       "/out/bitmap_raw/adventure/flag.h4d"},
      {"sound.theme.h4d", H4rNaming::CatalogsSimpleName, "/out/sound/theme.h4d"},
      // A part beginning with "h4" ends the folders before it.
      {"bitmap_raw.h4x.flag.h4d", H4rNaming::Catalogs, "/out/bitmap_raw.h4x.flag.h4d"},
      // A name without "h4" is scanned to its end.
      {"plain.a.b", H4rNaming::Catalogs, "/out/plain/a/plain.a.b"},
      // Names too short for the fifth character from the end are their own simple name.
      {"ab", H4rNaming::CatalogsSimpleName, "/out/ab"},
      {"a.bc", H4rNaming::CatalogsSimpleName, "/out/a/a.bc"},
      // Parts that are no plain folder name are refused, never made.
      {"sound..x.h4d", H4rNaming::Catalogs, std::nullopt},
      {".sound.x.h4d", H4rNaming::Catalogs, std::nullopt},
      {"so/und.x.h4d", H4rNaming::Catalogs, std::nullopt},
      {"sound.a\\b.x.h4d", H4rNaming::Catalogs, std::nullopt},
  };
  // Worked example: "bitmap_raw.adventure.flag.h4d" under Catalogs splits its dotted parts before
  // the last two into the folders bitmap_raw/adventure and keeps the full name as the file.
  // CatalogsSimpleName instead keeps only "flag.h4d".
  for (const Case& c : cases) {
    const auto d = vaultic::DestinationOf(t, c.name, c.naming);
    // A refused name must give no destination at all. The joined path is compared only when one
    // exists.
    ASSERT_EQ(d.has_value(), c.where.has_value()) << c.name;
    if (d) EXPECT_EQ((d->folder / d->file_name).string(), *c.where) << c.name;
  }
}

// For a LOD, only an upper-case ".PCX" ending counts as a picture. AGG names are judged by their
// capitalised extension: "82M" is sound, "BKG" and "BMP" are pictures, and anything else is
// kTypeOther. An SND gives 0.
TEST(ExtractAllTypeCodeTest, LodByExactEndingAggByCapitals) {
  using formats::ArchiveKind;
  struct Case {
    ArchiveKind kind;
    const char* name;
    int code;
  } cases[] = {
      {ArchiveKind::akLOD, "ADVMAP.PCX", formats::kTypePicture},
      {ArchiveKind::akLOD, "advmap.pcx", 0},
      {ArchiveKind::akLOD, "A.TXT", 0},
      {ArchiveKind::akAggHMMI, "WATER.82M", formats::kTypeSound},
      {ArchiveKind::akAggHMMII, "water.82m", formats::kTypeSound},
      {ArchiveKind::akAggHMMI, "x.bkg", formats::kTypePicture},
      {ArchiveKind::akAggHMMI, "X.BMP", formats::kTypePicture},
      {ArchiveKind::akAggHMMI, "X.ICN", formats::kTypeOther},
      {ArchiveKind::akSND, "A.WAV", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vaultic::ExtractAllTypeCode(c.kind, c.name), c.code) << c.name;
}

// Bytes are divided by 1048576 and shown with two decimals and comma thousands. 1234 × 1048576 +
// 524288 is 1234.5 megabytes, so the text is "1,234.50Mb".
TEST(MegabytesTest, TwoDecimalsAndThousands) {
  EXPECT_EQ(vaultic::MegabytesText(0), "0.00Mb");
  EXPECT_EQ(vaultic::MegabytesText(1048576), "1.00Mb");
  EXPECT_EQ(vaultic::MegabytesText(1048576ull * 1234 + 524288), "1,234.50Mb");
  EXPECT_EQ(vaultic::MegabytesText(1048576ull * 1234567), "1,234,567.00Mb");
}

// Each test writes an archive into a fresh temporary folder, opens it into archive, and extracts
// into out below that folder.
class ExtractRunTest : public ::testing::Test {
 protected:
  void OpenFile(const std::string& file, const Bytes& bytes) {
    fixtures::WriteFile(dir / file, bytes);
    ASSERT_TRUE(formats::Opens(archive, view, dir / file, {}));
  }
  // Every file under the test's folder but the archive, relative to out.
  std::set<std::string> Written() const {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
      // Files lying directly in dir, the archive and any file waiting to be added, are skipped.
      // Only the output of the run is listed, relative to out.
      if (!e.is_regular_file() || e.path().parent_path() == dir.path()) continue;
      files.insert(fs::relative(e.path(), out).string());
    }
    return files;
  }
  formats::ExtractReport All(H4rNaming naming, const formats::AggPalettes& palettes = {}) {
    return vaultic::ExtractAll(archive, out, naming, palettes, {});
  }

  fixtures::TempDir dir;
  fs::path out = dir / "out";
  formats::OpenArchive archive;
  fixtures::NullView view;
};

// Stored and packed entries of each kind: both are written; a video's and a campaign's stored
// bytes are copied as they lie, never running on into the next entry.
TEST_F(ExtractRunTest, StoredAndPackedEntries) {
  const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  const Bytes text = {'k', '\t', 'v'};
  const Bytes mp3 = {'I', 'D', '3', 4};
  const Bytes video(40, 'V');
  // The campaign holds 16 bytes of 0xCC followed by "map". The .h4c files below hold only the last
  // 3 bytes, so 16 leading bytes are dropped.
  Bytes campaign(16, 0xCC);
  campaign.insert(campaign.end(), {'m', 'a', 'p'});
  // Kept so the packed video's stored, still packed bytes can be compared with the .bik written
  // from it.
  const auto packed_video = fixtures::PackedEntry("bink.packed.h4d", video);
  const auto packed_campaign = fixtures::PackedEntry("game_maps.packed.h4d", campaign);
  OpenFile("data.h4r",
           fixtures::BuildH4r({
               fixtures::StoredEntry("strings.stored.h4d", text),
               fixtures::PackedEntry("strings.packed.h4d", text),
               fixtures::StoredEntry("sound.stored.h4d", mp3),
               fixtures::PackedEntry("sound.packed.h4d", mp3),
               fixtures::StoredEntry("bitmap_raw.stored.h4d", fixtures::RawBitmap(3, 2, pixels)),
               fixtures::PackedEntry("bitmap_raw.packed.h4d", fixtures::RawBitmap(3, 2, pixels)),
               fixtures::StoredEntry("bink.stored.h4d", video),
               packed_video,
               fixtures::StoredEntry("game_maps.stored.h4d", campaign),
               packed_campaign,
               fixtures::PackedEntry("terrain.grass.h4d", text),
               fixtures::StoredEntry("misc.thing.h4d", text),
           }));
  // Twelve records, but fourteen files. The packed bink and the packed game_maps record each also
  // give a .spr with the expanded bytes, so written counts records, not files.
  const auto report = All(H4rNaming::FullName);
  // The message is streamed only when the expectation fails, that is when failures is non-empty
  // and front() exists.
  EXPECT_TRUE(report.failures.empty()) << report.failures.front().reason;
  EXPECT_EQ(report.written, 12u);
  EXPECT_EQ(Written(), (std::set<std::string>{
                           "strings.stored.txt", "strings.packed.txt", "sound.stored.mp3",
                           "sound.packed.mp3", "bitmap_raw.stored.bmp", "bitmap_raw.packed.bmp",
                           "bink.stored.bik", "bink.packed.bik", "bink.packed.spr",
                           "game_maps.stored.h4c", "game_maps.packed.spr", "game_maps.packed.h4c",
                           "terrain.grass.df2", "misc.thing.spr"}));
  EXPECT_EQ(fixtures::ReadFile(out / "strings.stored.txt"), text);
  EXPECT_EQ(fixtures::ReadFile(out / "strings.packed.txt"), text);
  EXPECT_EQ(fixtures::ReadFile(out / "sound.packed.mp3"), mp3);
  EXPECT_EQ(fixtures::ReadFile(out / "bitmap_raw.stored.bmp"),
            fixtures::ReadFile(out / "bitmap_raw.packed.bmp"));
  EXPECT_EQ(fixtures::ReadFile(out / "bink.stored.bik"), video);
  // The .bik of a packed video holds its bytes as stored in the archive. The .spr beside it holds
  // them expanded.
  EXPECT_EQ(fixtures::ReadFile(out / "bink.packed.bik"), packed_video.stored);
  EXPECT_EQ(fixtures::ReadFile(out / "bink.packed.spr"), video);
  const Bytes map = {'m', 'a', 'p'};
  EXPECT_EQ(fixtures::ReadFile(out / "game_maps.stored.h4c"), map);
  EXPECT_EQ(fixtures::ReadFile(out / "game_maps.packed.h4c"), map);
  // The packed campaign's .spr keeps all 19 expanded bytes, while its .h4c keeps only the final
  // "map".
  EXPECT_EQ(fixtures::ReadFile(out / "game_maps.packed.spr"), campaign);
}

// A disk that takes no more: every record the run cannot write says the system's reason,
// whether its bytes are expanded, copied as they lie, converted to a BMP or come from the file
// that is to be added.
TEST_F(ExtractRunTest, RecordsTheDiskRefusesSayWhy) {
  // 20000 bytes per record, well above the 3500-byte limit set below.
  const Bytes text = fixtures::Pattern(20000, 3);
  OpenFile("data.h4r",
           fixtures::BuildH4r({
               fixtures::PackedEntry("strings.packed.h4d", text),
               fixtures::StoredEntry("strings.stored.h4d", text),
               fixtures::StoredEntry("bink.stored.h4d", text),
               fixtures::StoredEntry("game_maps.stored.h4d", text),
               // The raw bitmap fits on the disk; the BMP it becomes does not.
               fixtures::PackedEntry("bitmap_raw.packed.h4d",
                                     fixtures::RawBitmap(1, 1000, fixtures::Pattern(3000))),
           }));
  fixtures::WriteFile(dir / "new.txt", text);
  // A pending record whose bytes come from new.txt, with state fsNew.
  archive.table.push_back(
      {"strings.new.h4d", (dir / "new.txt").string(), 0, 0, 0, formats::FileState::fsNew});
  formats::ExtractReport report;
  {
    // Scoped, so the limit is lifted before the checks that follow the run.
    const fixtures::FileSizeLimit limit(3500);
    report = All(H4rNaming::FullName);
  }
  EXPECT_EQ(report.written, 0u);
  // One failure per table record, the pending one included: six in all.
  ASSERT_EQ(report.failures.size(), archive.table.size());
  for (const auto& f : report.failures)
    EXPECT_NE(f.reason.find(std::string(": ") + std::strerror(EFBIG)), std::string::npos)
        << f.name << ": " << f.reason;
}

TEST_F(ExtractRunTest, CatalogsLayTheEntriesOutInFolders) {
  const Bytes text = {'t'};
  OpenFile("data.h4r", fixtures::BuildH4r({
                           fixtures::PackedEntry("strings.heroes.names.h4d", text),
                           fixtures::PackedEntry("strings.h4x.odd.h4d", text),
                       }));
  // The "h4x" part stops the folders, so that record lands at the top under either catalog option.
  All(H4rNaming::Catalogs);
  EXPECT_EQ(Written(), (std::set<std::string>{"strings/heroes/strings.heroes.names.txt",
                                              "strings.h4x.odd.txt"}));
  fs::remove_all(out);
  All(H4rNaming::CatalogsSimpleName);
  EXPECT_EQ(Written(), (std::set<std::string>{"strings/heroes/names.txt", "odd.txt"}));
}

// Records waiting for "Make" are written from the files that are to be added; deleted ones
// are left out of the run and of the sums.
TEST_F(ExtractRunTest, PendingAndDeletedRecords) {
  OpenFile("data.h4r", fixtures::BuildH4r({fixtures::PackedEntry("strings.a.h4d", {'a'}),
                                           fixtures::PackedEntry("strings.b.h4d", {'b', 'b'})}));
  fixtures::WriteFile(dir / "new.txt", {'n', 'e', 'w'});
  archive.table.push_back(
      {"strings.c.h4d", (dir / "new.txt").string(), 0, 0, 0, formats::FileState::fsNew});
  // A deleted record keeps its old name in second_name, and "Deleted" takes the place of name.
  archive.table[1].second_name = archive.table[1].name;
  archive.table[1].name = "Deleted";
  archive.table[1].state = formats::FileState::fsDeleted;
  const vaultic::RecordSum sum = vaultic::SumOfAll(archive);
  // count 2 covers a and the pending c. bytes 1 is a's single byte: deleted b's two bytes are
  // excluded, and c adds none to bytes.
  EXPECT_EQ(sum.count, 2u);
  EXPECT_EQ(sum.bytes, 1u);
  const auto report = All(H4rNaming::FullName);
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(Written(), (std::set<std::string>{"strings.a.txt", "strings.c.txt"}));
  EXPECT_EQ(fixtures::ReadFile(out / "strings.c.txt"), (Bytes{'n', 'e', 'w'}));
}

// Names from a hostile archive are refused and reported; nothing lands outside the target.
TEST_F(ExtractRunTest, HostileNamesNeverLeaveTheTarget) {
  const Bytes evil = {'e'};
  OpenFile("evil.h4r", fixtures::BuildH4r({fixtures::PackedEntry("strings./../../evil.h4d", evil),
                                           fixtures::PackedEntry("strings\\..\\..\\evil.h4d", evil),
                                           fixtures::PackedEntry("..", evil),
                                           fixtures::PackedEntry("strings.good.h4d", evil)}));
  for (const H4rNaming naming :
       {H4rNaming::FullName, H4rNaming::Catalogs, H4rNaming::CatalogsSimpleName}) {
    fs::remove_all(out);
    const auto report = All(naming);
    // Every naming refuses the same three records and still writes the good one.
    EXPECT_EQ(report.failures.size(), 3u);
    // The good record's path under each naming: full name, catalog folder with full name, or
    // catalog folder with simple name.
    std::set<std::string> expected = {naming == H4rNaming::FullName   ? "strings.good.txt"
                                      : naming == H4rNaming::Catalogs ? "strings/strings.good.txt"
                                                                      : "strings/good.txt"};
    EXPECT_EQ(Written(), expected);
  }
  fs::remove_all(out);
  // In a LOD, "../EVIL.TXT" and ".." are refused. OK.TXT alone is written.
  OpenFile("evil.lod", fixtures::BuildLod({{"../EVIL.TXT", evil}, {"..", evil}, {"OK.TXT", evil}}));
  const auto report = All(H4rNaming::FullName);
  EXPECT_EQ(report.failures.size(), 2u);
  EXPECT_EQ(Written(), std::set<std::string>{"OK.TXT"});
}

TEST_F(ExtractRunTest, EveryOtherKindOfArchive) {
  const Bytes picture =
      fixtures::MakePcx(6, 3, 2, fixtures::Pattern(6, 3), fixtures::Pattern(768, 5));
  OpenFile("game.lod", fixtures::BuildLod({{"ADVMAP.PCX", picture}, {"NOTES.TXT", {'n'}}}));
  auto lod = All(H4rNaming::Catalogs);
  for (const auto& f : lod.failures) ADD_FAILURE() << f.name << ": " << f.reason;
  // LOD names get no catalog folders. The PCX is converted to a BMP that keeps its base name, and
  // the text file is copied.
  EXPECT_EQ(Written(), (std::set<std::string>{"ADVMAP.bmp", "NOTES.TXT"}));
  // The reader lists LOD names in capitals; one in small letters is no game picture.
  fs::remove_all(out);
  // A lower-case name is no picture for a LOD, so the PCX bytes are copied unchanged under that
  // name.
  archive.table[0].name = "advmap.pcx";
  lod = All(H4rNaming::Catalogs);
  for (const auto& f : lod.failures) ADD_FAILURE() << f.name << ": " << f.reason;
  EXPECT_EQ(Written(), (std::set<std::string>{"advmap.pcx", "NOTES.TXT"}));
  EXPECT_EQ(fixtures::ReadFile(out / "advmap.pcx"), picture);

  fs::remove_all(out);
  formats::AggPalettes palettes;
  // The parsed palette is passed to the run, which writes the pictures below as BMPs.
  palettes.hmmi = formats::ParseAggPalette(fixtures::TestAggPalette());
  OpenFile("heroes.agg", fixtures::BuildAgg({{"WATER.82M", {1, 2, 3, 4}},
                                             {"x.bkg", fixtures::AggPictureEntry(2, 1, {1, 2})},
                                             {"KNIGHT.BMP", fixtures::AggPictureEntry(1, 1, {3})},
                                             {"DATA.BIN", {9, 9}}}));
  // The reader lists the names in capitals: the picture of x.bkg comes out as X.bmp.
  const auto report = All(H4rNaming::FullName, palettes);
  EXPECT_TRUE(report.failures.empty()) << report.failures.front().reason;
  // 82M becomes a WAV, BKG and BMP become BMPs, and the unknown BIN is copied under its own name.
  EXPECT_EQ(Written(), (std::set<std::string>{"WATER.wav", "X.bmp", "KNIGHT.bmp", "DATA.BIN"}));
}

TEST_F(ExtractRunTest, FolderRun) {
  OpenFile("data.h4r", fixtures::BuildH4r({fixtures::PackedEntry("sound.heroes.knight.h4d", {1}),
                                           fixtures::PackedEntry("sound.heroes.mage.h4d", {2, 2}),
                                           fixtures::PackedEntry("sound.other.h4d", {3})}));
  // The sum counts only records whose names begin with the prefix: knight and mage, 1 + 2 = 3
  // bytes. "sound.other.h4d" is excluded.
  const auto heroes = vaultic::SumOfFolder(archive, "sound.heroes.");
  EXPECT_EQ(heroes.count, 2u);
  EXPECT_EQ(heroes.bytes, 3u);
  std::vector<std::size_t> seen;
  const auto report =
      vaultic::ExtractFolder(archive, "sound.heroes.", "sound", out, H4rNaming::CatalogsSimpleName,
                             [&](std::size_t done, std::size_t) { seen.push_back(done); });
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(Written(), (std::set<std::string>{"sound/heroes/knight.mp3", "sound/heroes/mage.mp3"}));

  // A folder that holds no records writes nothing and reports nothing.
  fs::remove_all(out);
  EXPECT_EQ(vaultic::SumOfFolder(archive, "sound.empty.").count, 0u);
  const auto none =
      vaultic::ExtractFolder(archive, "sound.empty.", "sound", out, H4rNaming::FullName,
                             [](std::size_t, std::size_t) { FAIL(); });
  EXPECT_EQ(none.written, 0u);
  EXPECT_TRUE(none.failures.empty());
  // A report with nothing written and no failures gives an empty text.
  EXPECT_EQ(vaultic::ExtractReportText(none, 0, "files"), "");
}

}  // namespace
