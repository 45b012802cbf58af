// Archives with one entry that runs past the end of the file: they open, every other entry
// extracts exactly, the short one is written with the bytes that are there and reported, and
// "Make" refuses to rebuild from it without touching the archive.
#include <gtest/gtest.h>

#include <map>

#include "agg_fixture.h"
#include "archive_test_base.h"
#include "formats/agg/agg_sound.h"
#include "formats/extraction.h"
#include "formats/lod/Lod.h"
#include "formats/rebuild.h"
#include "h4r_fixture.h"
#include "snd_vid_fixture.h"
#include "support/picture_fixture.h"

namespace {

using formats::ArchiveKind;
using Bytes = std::vector<std::uint8_t>;

Bytes Tail(const Bytes& file, std::size_t from) {
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from), file.end());
}

struct Case {
  std::string file;
  Bytes bytes;
  ArchiveKind kind;
  std::vector<formats::ExtractRow> rows;
  std::map<std::string, Bytes> outputs;  // every file the rows write, and its bytes
  std::string short_name;                // the record that runs past the end
  std::uint32_t short_size = 0;          // as the directory lists it
  std::size_t short_held = 0;            // what the file holds of it
  bool made = true;                      // "Make" rebuilds this kind
};

Case Snd() {
  Case c{"sounds.snd", {}, ArchiveKind::akSND, {{0, 5}, {1, 5}}};
  c.bytes = fixtures::BuildSnd({{std::string("one\0wav", 7), {1, 2, 3}},
                                {std::string("two\0wav", 7), {4, 5, 6, 7}, {}, 90}});
  c.outputs = {{"ONE.WAV", {1, 2, 3}}, {"TWO.WAV", {4, 5, 6, 7}}};
  c.short_name = "TWO.WAV";
  c.short_size = 90;
  c.short_held = 4;
  return c;
}

Case Vid() {
  // B runs up to C's offset, which lies beyond the end; C itself is empty and lacks nothing.
  Case c{"clips.vid", {}, ArchiveKind::akVID, {{0, 13}, {1, 13}, {2, 13}}};
  c.bytes = fixtures::BuildVid({{"a.bik", {9, 9, 9}}, {"b.bik", {1, 2}}, {"c.bik", {}, 200}});
  const std::uint32_t b_offset = 4 + 3 * 44 + 3;
  c.outputs = {{"A.BIK", {9, 9, 9}}, {"B.BIK", {1, 2}}, {"C.BIK", {}}};
  c.short_name = "B.BIK";
  c.short_size = 200 - b_offset;
  c.short_held = 2;
  return c;
}

Case Agg() {
  // The sound claims 60 bytes more than lie between it and the names: its copy runs through
  // the names to the end of the file, and the WAV header counts what was copied.
  Case c{"heroes.agg", {}, ArchiveKind::akAggHMMI, {{0, 0}, {1, formats::kTypeSound}}};
  c.bytes = fixtures::BuildAgg({{"a.bin", {7, 8}}, {"b.82m", {1, 2, 3, 4}, {}, 4 + 2 * 15 + 60}});
  const std::size_t b_offset = 2 + 2 * 14 + 2;
  const Bytes held = Tail(c.bytes, b_offset);
  const auto header = formats::AggSoundWavHeader(static_cast<std::uint32_t>(held.size()),
                                                 formats::AggGeneration::kHMMI);
  Bytes wav(header.begin(), header.end());
  wav.insert(wav.end(), held.begin(), held.end());
  c.outputs = {{"A.BIN", {7, 8}}, {"B.wav", wav}};
  c.short_name = "B.82M";
  c.short_size = 4 + 2 * 15 + 60;
  c.short_held = held.size();
  c.made = false;  // AGG archives are only read
  return c;
}

Case H4r() {
  // A stored video whose lengths run through the directory and past the end of the file.
  auto video = fixtures::StoredEntry("bink.intro.h4d", {'B', 'I', 'K'});
  video.stored_length = video.unpacked = 5000;
  Case c{"data.h4r", {}, ArchiveKind::akH4R, {{0, formats::kTypeTable}, {1, formats::kTypeVideo}}};
  const Bytes text = {'a', '\t', 'b'};
  const auto names = fixtures::PackedEntry("strings.names.h4d", text);
  c.bytes = fixtures::BuildH4r({names, video});
  const std::size_t video_offset = 8 + names.stored.size();
  c.outputs = {{"strings.names.txt", text}, {"bink.intro.bik", Tail(c.bytes, video_offset)}};
  c.short_name = "bink.intro.h4d";
  c.short_size = 5000;
  c.short_held = c.bytes.size() - video_offset;
  return c;
}

class ShortEntryTest : public fixtures::ArchiveTest<> {};

TEST_F(ShortEntryTest, OpensExtractsWhatIsThereAndMakeRefuses) {
  for (const Case& c : {Snd(), Vid(), Agg(), H4r()}) {
    SCOPED_TRACE(c.file);
    const auto config = dir / "config";
    std::filesystem::create_directories(config);
    const auto path = Write(c.file, c.bytes);
    ASSERT_TRUE(formats::Opens(archive, view, path, {config}));
    EXPECT_EQ(archive.kind, c.kind);
    ASSERT_EQ(archive.FileCount(), c.rows.size());

    const auto out = dir / ("out_" + c.file);
    const auto report = formats::ExtractRows(archive, c.rows, out, formats::AggPalettes{}, {});
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(report.written, c.rows.size());
    ASSERT_EQ(report.short_rows.size(), 1u);
    EXPECT_EQ(report.short_rows[0].name, c.short_name);
    EXPECT_NE(report.short_rows[0].reason.find("only " + std::to_string(c.short_held) + " of its " +
                                               std::to_string(c.short_size) + " bytes"),
              std::string::npos)
        << report.short_rows[0].reason;
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(out)) {
      ++files;
      const auto name = e.path().filename().string();
      ASSERT_TRUE(c.outputs.count(name)) << name;
      EXPECT_EQ(fixtures::ReadFile(e.path()), c.outputs.at(name)) << name;
    }
    EXPECT_EQ(files, c.outputs.size());

    if (!c.made) continue;
    const formats::FileTable table = archive.table;
    formats::MakeOptions options;
    options.ConfigFolder = config;
    const auto result = formats::ToolButton2Click(archive, view, options);
    EXPECT_EQ(result.status, formats::MakeStatus::kRefused);
    EXPECT_NE(result.message.find(c.short_name + " runs past the end of " + c.file),
              std::string::npos)
        << result.message;
    EXPECT_EQ(fixtures::ReadFile(path), c.bytes);
    ASSERT_EQ(archive.table.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(archive.table[i].name, table[i].name);
      EXPECT_EQ(archive.table[i].size, table[i].size);
    }
  }
}

// A gzip member cut off by the end of the file is expanded as far as the file holds it: the
// row is written with what inflates and reported among the short rows.
TEST_F(ShortEntryTest, PackedH4rEntryCutShortIsWrittenAsFarAsTheFileHoldsIt) {
  // The directory first, then the first half of the member at the very end of the file.
  const Bytes text = fixtures::Pattern(4000, 3);
  const Bytes member = fixtures::PackedEntry("x", text).stored;
  auto names = fixtures::PackedEntry("strings.names.h4d", {});
  names.stored.clear();
  names.unpacked = 4000;
  names.stored_length = static_cast<std::uint32_t>(member.size());
  names.offset = static_cast<std::uint32_t>(fixtures::BuildH4r({names}).size());
  Bytes file = fixtures::BuildH4r({names});
  file.insert(file.end(), member.begin(), member.begin() + member.size() / 2);
  const auto path = Write("data.h4r", file);
  ASSERT_TRUE(formats::Opens(archive, view, path, {dir / "config"}));
  const formats::ExtractRow rows[] = {{0, formats::kTypeTable}};
  const auto report = formats::ExtractRows(archive, rows, dir / "out", formats::AggPalettes{}, {});
  EXPECT_EQ(report.written, 1u);
  EXPECT_TRUE(report.failures.empty());
  ASSERT_EQ(report.short_rows.size(), 1u);
  EXPECT_EQ(report.short_rows[0].name, "strings.names.h4d");
  EXPECT_NE(report.short_rows[0].reason.find("only " + std::to_string(member.size() / 2) +
                                             " of its " + std::to_string(member.size()) + " bytes"),
            std::string::npos)
      << report.short_rows[0].reason;
  const Bytes out = fixtures::ReadFile(dir / "out" / "strings.names.txt");
  EXPECT_GT(out.size(), 0u);
  EXPECT_LT(out.size(), text.size());
  EXPECT_EQ(out, Bytes(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(out.size())));
}

// LOD entries whose packed size runs past the end of the file: one whose stream is whole is
// written whole and is not short; one whose stream the file cuts off is written as far as it
// inflates and reported among the short rows.
TEST_F(ShortEntryTest, PackedLodEntriesPastTheEndAreInflatedFromWhatTheFileHolds) {
  const Bytes text = fixtures::Pattern(4000, 5);
  Bytes file = fixtures::BuildLod({{"HUGEPS.TXT", text}, {"CUT.TXT", text}});
  const std::size_t entry = formats::kLodHeaderSize + formats::kLodEntrySize;
  const std::size_t cut_offset = common::GetU32(file.data() + entry + 16);
  const std::uint32_t cut_packed = common::GetU32(file.data() + entry + 28);
  common::PutU32(file.data() + formats::kLodHeaderSize + 28, 0x7FFFFFFFu);
  file.resize(cut_offset + cut_packed / 2);
  const auto path = Write("game.lod", file);
  ASSERT_TRUE(formats::Opens(archive, view, path, {dir / "config"}));
  const formats::ExtractRow rows[] = {{0, formats::kTypeTable}, {1, formats::kTypeTable}};
  const auto report = formats::ExtractRows(archive, rows, dir / "out", formats::AggPalettes{}, {});
  EXPECT_EQ(report.written, 2u);
  EXPECT_TRUE(report.failures.empty());
  ASSERT_EQ(report.short_rows.size(), 1u);
  EXPECT_EQ(report.short_rows[0].name, "CUT.TXT");
  EXPECT_NE(report.short_rows[0].reason.find("only " + std::to_string(cut_packed / 2) + " of its " +
                                             std::to_string(cut_packed) + " bytes"),
            std::string::npos)
      << report.short_rows[0].reason;
  EXPECT_EQ(fixtures::ReadFile(dir / "out" / "HUGEPS.TXT"), text);
  const Bytes out = fixtures::ReadFile(dir / "out" / "CUT.TXT");
  EXPECT_GT(out.size(), 0u);
  EXPECT_LT(out.size(), text.size());
  EXPECT_EQ(out, Bytes(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(out.size())));
}

TEST_F(ShortEntryTest, StoredLodEntriesPastTheEndAreWrittenAsFarAsTheFileHoldsThem) {
  const Bytes text = fixtures::Pattern(4000, 7);
  Bytes file = fixtures::BuildLod({{"CUT.TXT", text, false}});
  file.resize(file.size() - 1000);
  const auto path = Write("game.lod", file);
  ASSERT_TRUE(formats::Opens(archive, view, path, {dir / "config"}));
  const formats::ExtractRow rows[] = {{0, formats::kTypeTable}};
  const auto report = formats::ExtractRows(archive, rows, dir / "out", formats::AggPalettes{}, {});
  EXPECT_EQ(report.written, 1u);
  EXPECT_TRUE(report.failures.empty());
  ASSERT_EQ(report.short_rows.size(), 1u);
  EXPECT_NE(report.short_rows[0].reason.find("only 3000 of its 4000 bytes"), std::string::npos)
      << report.short_rows[0].reason;
  EXPECT_EQ(fixtures::ReadFile(dir / "out" / "CUT.TXT"), Bytes(text.begin(), text.end() - 1000));
}

}  // namespace
