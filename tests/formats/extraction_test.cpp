#include "formats/extraction.h"

#include <gtest/gtest.h>

#include "fake_view.h"
#include "formats/archive_opening.h"
#include "gzip_fixture.h"
#include "support/lod_fixture.h"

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
    ASSERT_TRUE(formats::Opens(archive, view, p));
  }
};

TEST_F(ExtractionTest, PicturesBecomeBmpAndOtherEntriesStayUnchanged) {
  std::vector<std::uint8_t> text = {'a', '\t', 'b', '\r', '\n'};
  Open({{"VIEW.PCX", GamePicture8(5, 3), true}, {"NOTES.TXT", text, true}});
  const ExtractRow rows[] = {{0, formats::kTypePicture}, {1, 0}};
  auto out = dir / "out";
  std::vector<std::size_t> progress;
  auto report = formats::ExtractRows(
      archive, rows, out, [&](std::size_t done, std::size_t) { progress.push_back(done); });
  EXPECT_EQ(report.written, 2u);
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2}));
  auto bmp = fixtures::ReadFile(out / "VIEW.bmp");
  EXPECT_EQ(bmp.size(), 1078u + 8 * 3);
  EXPECT_EQ(fixtures::ReadFile(out / "NOTES.TXT"), text);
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
  ASSERT_TRUE(formats::Opens(archive, view, p));
  std::vector<ExtractRow> rows;
  for (std::uint32_t i = 0; i < 6; ++i) rows.push_back({i, 0});
  auto out = dir / "deep" / "out";
  auto report = formats::ExtractRows(archive, rows, out);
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
  ASSERT_TRUE(formats::SaveSNDVID(archive, src, dir / "big.wav", 0));
  EXPECT_EQ(fixtures::ReadFile(dir / "big.wav"),
            std::vector<std::uint8_t>(raw.begin() + 16, raw.end()));
  // An entry that runs past the end of the file: the copy stops there.
  ASSERT_TRUE(formats::SaveSNDVID(archive, src, dir / "past.wav", 1));
  EXPECT_EQ(fixtures::ReadFile(dir / "past.wav"), fixtures::ReadFile(dir / "big.wav"));
  // A prefix skip longer than the entry copies nothing rather than bytes after it.
  ASSERT_TRUE(formats::SaveH4r(archive, src, dir / "camp.h4c", 2, 16));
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
  auto report = formats::ExtractRows(archive, rows, out);
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(fixtures::ReadFile(out / "strings.names.txt"), text);
  EXPECT_EQ(fixtures::ReadFile(out / "sound.music.mp3"), mp3);  // not raw: no WAV header
  EXPECT_EQ(fixtures::ReadFile(out / "bink.intro.bik"), video);
  EXPECT_EQ(fixtures::ReadFile(out / "game_maps.first.h4c"),
            std::vector<std::uint8_t>({'m', 'a', 'p'}));
  // A stored table writes nothing: only videos and campaigns copy stored bytes.
  EXPECT_FALSE(std::filesystem::exists(out / "strings.stored.txt"));
}

}  // namespace
