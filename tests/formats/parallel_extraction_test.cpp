#include "formats/parallel_extraction.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <map>
#include <thread>

#include "fake_view.h"
#include "formats/archive_opening.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace {

using formats::ExtractRow;
using Bytes = std::vector<std::uint8_t>;

Bytes GamePicture8(std::uint32_t w, std::uint32_t h, std::uint8_t seed) {
  Bytes pcx(12 + w * h + 768);
  common::PutU32(pcx.data(), w * h);
  common::PutU32(pcx.data() + 4, w);
  common::PutU32(pcx.data() + 8, h);
  for (std::size_t i = 12; i < pcx.size(); ++i) pcx[i] = static_cast<std::uint8_t>(i * seed);
  return pcx;
}

// Everything under folder, hidden work files included: relative name -> bytes ("/" for a
// folder).
std::map<std::string, Bytes> FilesUnder(const std::filesystem::path& folder) {
  std::map<std::string, Bytes> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(e.path(), folder).string();
    files[name] = e.is_directory() ? Bytes{'/'} : fixtures::ReadFile(e.path());
  }
  return files;
}

struct Outcome {
  formats::ExtractReport report;
  std::vector<std::size_t> progress;
  bool progress_on_caller = true;
  std::map<std::string, Bytes> files;
};

class ParallelExtractionTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;
  std::vector<ExtractRow> rows;

  // A LOD of good, hostile and failing entries, with rows that select them all in a mixed
  // order, some twice, and rows whose files meet: later ones must win as one after another.
  void OpenMixedLod() {
    std::vector<fixtures::LodFixtureEntry> entries;
    std::vector<int> kinds;
    for (int i = 0; i < 40; ++i) {
      const std::string n = std::to_string(100 + i);
      entries.push_back({"TXT" + n + ".TXT", fixtures::Pattern(50 + i * 97, i), i % 3 != 0});
      kinds.push_back(0);
      entries.push_back({"PIC" + n + ".PCX", GamePicture8(3 + i, 2 + i % 7, i), true});
      kinds.push_back(formats::kTypePicture);
    }
    const std::vector<std::pair<fixtures::LodFixtureEntry, int>> odd = {
        {{"../ESCAPE.TXT", {'x'}, false}, 0},
        {{"..", {'d'}, false}, 0},
        {{"A\x01.TXT", {'c'}, false}, 0},
        {{"BROKEN.TXT", {'b'}, false}, 0},  // its offset is spoiled below
        {{"DAMAGED.PCX", fixtures::Pattern(20), true}, formats::kTypePicture},
        {{"DUP.TXT", {'f', 'i', 'r', 's', 't'}, true}, 0},
        {{"DUP.TXT", {'s', 'e', 'c', 'o', 'n', 'd'}, true}, 0},
        {{"SAME.PCX", GamePicture8(4, 4, 7), true}, formats::kTypePicture},
        {{"SAME.bmp", {'t', 'e', 'x', 't'}, true}, 0},
        {{"same.BMP", {'c', 'a', 's', 'e'}, true}, 0},
        {{"BLOCKED.TXT", {'n', 'o'}, true}, 0},  // a folder stands where it would go
        {{"BIG.TXT", fixtures::Pattern(300'000, 5), true}, 0},
    };
    for (const auto& [e, kind] : odd) {
      entries.push_back(e);
      kinds.push_back(kind);
    }
    auto bytes = fixtures::BuildLod(entries);
    const std::size_t broken = 80 + 3;
    common::PutU32(bytes.data() + 92 + broken * 32 + 16, 0xFFFFFF00u);
    const auto path = dir / "mixed.lod";
    fixtures::WriteFile(path, bytes);
    ASSERT_TRUE(formats::Opens(archive, view, path, {}));

    // A row waiting for "Make" and a deleted row.
    fixtures::WriteFile(dir / "drop.txt", {'n', 'e', 'w'});
    archive.table.push_back(
        {"NEW.TXT", (dir / "drop.txt").string(), 0, 0, 0, formats::FileState::fsNew});
    kinds.push_back(0);
    archive.table.push_back({"Deleted", "GONE.TXT", 0, 3, 3, formats::FileState::fsDeleted});
    kinds.push_back(0);

    // Every record, the odd ones spread among the good ones, the last ones first, a few
    // twice, and a record that does not exist.
    const auto count = static_cast<std::uint32_t>(archive.table.size());
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t r = (i * 37) % count;
      rows.push_back({r, kinds[r]});
    }
    rows.push_back({5, kinds[5]});
    rows.push_back({9999, 0});
    rows.push_back({1, kinds[1]});
  }

  Outcome Extract(unsigned workers) {
    const auto out = dir / "out";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out / "BLOCKED.TXT");
    Outcome run;
    const auto caller = std::this_thread::get_id();
    auto progress = [&](std::size_t done, std::size_t total) {
      run.progress.push_back(done);
      run.progress_on_caller &= std::this_thread::get_id() == caller && total == rows.size();
    };
    run.report = workers == 0
                     ? formats::ExtractRows(archive, rows, out, {}, progress)
                     : formats::ExtractRowsInParallel(archive, rows, out, {}, workers, progress);
    run.files = FilesUnder(out);
    return run;
  }

  static void ExpectSame(const Outcome& serial, const Outcome& parallel, unsigned workers) {
    EXPECT_EQ(parallel.report.written, serial.report.written) << workers;
    EXPECT_EQ(parallel.report.failures, serial.report.failures) << workers;
    EXPECT_EQ(parallel.report.short_rows, serial.report.short_rows) << workers;
    EXPECT_EQ(parallel.progress, serial.progress) << workers;
    EXPECT_TRUE(parallel.progress_on_caller) << workers;
    EXPECT_EQ(parallel.files, serial.files) << workers;
  }
};

TEST_F(ParallelExtractionTest, WritesTheFilesReportAndProgressOfTheSerialRun) {
  OpenMixedLod();
  const Outcome serial = Extract(0);
  // The fixture is what it claims: good rows written, bad ones reported, later rows winning.
  ASSERT_GT(serial.report.written, 80u);
  ASSERT_GE(serial.report.failures.size(), 8u);
  EXPECT_EQ(serial.files.at("DUP.TXT"), Bytes({'s', 'e', 'c', 'o', 'n', 'd'}));
  EXPECT_EQ(serial.progress.size(), rows.size());
  for (unsigned workers : {1u, 2u, 4u, 16u}) ExpectSame(serial, Extract(workers), workers);
}

// Writes that fail half-way (the file size limit cuts the large entry): the failing row
// leaves neither its file nor a work file, and every other row is written as one after
// another.
TEST_F(ParallelExtractionTest, AFailedWriteLeavesNoPartialFileAndTheOtherRowsGoOn) {
  OpenMixedLod();
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit cut = old;
  cut.rlim_cur = 200'000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
  const Outcome serial = Extract(0);
  const Outcome parallel = Extract(4);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(serial.files.contains("BIG.TXT"));
  for (const auto& [name, bytes] : parallel.files) EXPECT_NE(name.front(), '.') << name;
  bool big_reported = false;
  for (const auto& f : parallel.report.failures) big_reported |= f.name == "BIG.TXT";
  EXPECT_TRUE(big_reported);
  ExpectSame(serial, parallel, 4);
}

// An archive whose rows run past its end: the short rows are reported in row order.
TEST_F(ParallelExtractionTest, ShortRowsAreReportedInRowOrder) {
  Bytes file(16 + 40 * 100);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7);
  archive.path = dir / "sounds.snd";
  archive.kind = formats::ArchiveKind::akSND;
  fixtures::WriteFile(archive.path, file);
  for (std::uint32_t i = 0; i < 40; ++i) {
    const std::uint32_t size = i % 5 == 0 ? 100'000 : 100;  // every fifth runs past the end
    archive.table.push_back({"S" + std::to_string(i) + ".WAV", "", 16 + i * 100, size, size, {}});
    rows.push_back({39 - i, 0});
  }
  const Outcome serial = Extract(0);
  ASSERT_EQ(serial.report.short_rows.size(), 8u);
  ExpectSame(serial, Extract(8), 8);
}

TEST(WriteGroupKeyTest, EveryFileOfARowStartsWithItsKey) {
  const std::pair<const char*, const char*> cases[] = {
      {"PIC00001.PCX", "pic00001"},
      {"AB.TXT", "ab"},
      {"ABCD", ""},
      {"A.B.C.TXT", "a"},
      {"sound.x.h4d", "sound"},
      {"\xC0\xDF.TXT", "\xE0\xFF"},
      {"", ""},
      {"NODOT12345", "nodot1"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(formats::WriteGroupKey(name), key) << name;
}

}  // namespace
