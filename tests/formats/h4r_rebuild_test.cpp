// "Make" on H4R archives: additions and deletions written, the archive reopened, the caches
// in step; failures leave the old directory and the pending records.
#include "formats/h4r/h4r_make.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "fake_view.h"
#include "file_size_limit.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "formats/gzip/gzip_member.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/rebuild.h"
#include "gzip_fixture.h"
#include "h4r_fixture.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using formats::FileState;
using formats::MakeStatus;

Bytes Counting(std::size_t n, std::uint8_t first = 1) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i);
  return b;
}

std::uint32_t U32At(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

class H4rRebuildTest : public ::testing::Test {
 public:  // the failure table's set-up steps reach in
  fixtures::TempDir dir;
  formats::OpenArchive archive;
  fixtures::RecordingView view;
  std::filesystem::path path = dir / "Data.h4r";
  std::filesystem::path config = dir / "config";

  void SetUp() override {
    std::filesystem::create_directories(config);
    fixtures::WriteFile(path, fixtures::BuildH4r({
                                  fixtures::PackedEntry("strings.a.h4d", Counting(50)),
                                  fixtures::PackedEntry("strings.b.h4d", Counting(60, 9)),
                                  fixtures::StoredEntry("bink.c.h4d", Counting(7)),
                                  fixtures::PackedEntry("sound.d.h4d", Counting(30, 3)),
                              }));
    ASSERT_TRUE(formats::Opens(archive, view, path, {config}));
  }

  void Delete(std::size_t i) {
    formats::FileRecord& r = archive.table[i];
    r.second_name = r.name;
    r.name = "Deleted";
    r.state = FileState::fsDeleted;
  }
  void Add(const std::string& name, const std::filesystem::path& file, const Bytes& bytes,
           FileState state = FileState::fsNew) {
    fixtures::WriteFile(file, bytes);
    archive.table.push_back({name, file.string(), 0, 0, 0, state});
  }
  formats::MakeOptions Options() const {
    formats::MakeOptions o;
    o.ConfigFolder = config;
    return o;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& r : archive.table) names.push_back(r.name);
    return names;
  }
};

TEST_F(H4rRebuildTest, DeletionsAndAdditionsReopenWithExactlyTheRemainingEntries) {
  const Bytes picture_rows = Counting(36);
  Delete(1);
  Delete(3);
  Add("bitmap_raw.new.h4d", dir / "pic.bmp", fixtures::Bmp(4, 3, 24, picture_rows));
  Add("game_maps.camp.h4d", dir / "camp.h4c", Counting(100));
  Add("strings.e.h4d", dir / "e.txt", Counting(300, 2));
  std::filesystem::create_directory(dir / "vaultic2-open-a");
  Add("strings.f.h4d", dir / "vaultic2-open-a" / "edited.tmp", Counting(20, 4),
      FileState::fsNewTemp);
  std::vector<formats::H4rTreeNode> tree = {{0, "strings"}, {0, "bink"}};
  auto options = Options();
  options.tree = tree;
  const auto before = std::filesystem::file_size(path);

  const auto result = formats::ToolButton2Click(archive, view, options);
  ASSERT_EQ(result.status, MakeStatus::kDone) << result.message;
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"strings.a.h4d", "bink.c.h4d", "bitmap_raw.new.h4d",
                                      "game_maps.camp.h4d", "strings.e.h4d", "strings.f.h4d"}));
  for (const auto& r : archive.table) EXPECT_EQ(r.state, FileState::fsNone);

  // Appended after the old data, the directory last, the header pointing at it.
  const Bytes file = fixtures::ReadFile(path);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{'H', '4', 'R', 5}));
  EXPECT_GE(archive.table[2].offset, before);
  EXPECT_EQ(U32At(file, U32At(file, 4)), 6u);
  // The campaign is stored with its prefix; everything else is a member.
  const formats::FileRecord& camp = archive.table[3];
  EXPECT_EQ(camp.size, 116u);
  EXPECT_EQ(camp.packed_size, 116u);
  EXPECT_EQ(Bytes(file.begin() + camp.offset + 16, file.begin() + camp.offset + 116),
            Counting(100));
  const formats::FileRecord& e = archive.table[4];
  EXPECT_EQ(e.packed_size, 300u);
  EXPECT_EQ(fixtures::Gunzip(Bytes(file.begin() + e.offset, file.begin() + e.offset + e.size)),
            Counting(300, 2));
  // The picture went in as a raw bitmap; extracted, it is the same picture again.
  const formats::ExtractRow rows[] = {{0, formats::kTypeTable}, {2, formats::kTypePicture}};
  ASSERT_TRUE(formats::ExtractRows(archive, rows, dir / "out", {}).failures.empty());
  EXPECT_EQ(fixtures::ReadFile(dir / "out" / "strings.a.txt"), Counting(50));
  const Bytes bmp = fixtures::ReadFile(dir / "out" / "bitmap_raw.new.bmp");
  const Bytes original = fixtures::ReadFile(dir / "pic.bmp");
  EXPECT_EQ(Bytes(bmp.begin() + 54, bmp.end()), Bytes(original.begin() + 54, original.end()));

  // The launcher's copy is gone with its folder, the user's own files stay, no work file is
  // left beside them.
  EXPECT_FALSE(std::filesystem::exists(dir / "vaultic2-open-a"));
  for (const char* f : {"pic.bmp", "camp.h4c", "e.txt"})
    EXPECT_TRUE(std::filesystem::exists(dir / f));
  for (const char* f : {"pic.bmp.tmp", "camp.h4c.tmp", "e.txt.Zg"})
    EXPECT_FALSE(std::filesystem::exists(dir / f));

  // The caches agree with the directory.
  const auto rek = formats::ReadH4rCacheFile(config / "Data.rek", 1 << 20);
  ASSERT_TRUE(rek);
  const auto records = formats::ParseH4rEntryCache(*rek);
  ASSERT_TRUE(records);
  EXPECT_EQ(*records, formats::H4rCacheRecords(archive.table));
  const auto saved = formats::ReadH4rCacheFile(config / "Data.tmp", 1 << 20);
  ASSERT_TRUE(saved);
  EXPECT_EQ(formats::ParseH4rTreeCache(*saved), tree);
}

TEST_F(H4rRebuildTest, RebuiltArchiveReadsNoneAndAnEmptySecondName) {
  Add("strings.z.h4d", dir / "z.txt", Counting(5));
  ASSERT_EQ(formats::ToolButton2Click(archive, view, Options()).status, MakeStatus::kDone);
  for (const auto& r : archive.table) EXPECT_EQ(r.second_name, "");
  const Bytes file = fixtures::ReadFile(path);
  const std::string text(file.begin(), file.end());
  EXPECT_NE(text.find(std::string("\x04\x00None\x00\x00\x03\x00\x00\x00", 12)), std::string::npos);
  // Without the window's tree the saved one is dropped, so the reopening built the tree.
  EXPECT_FALSE(std::filesystem::exists(config / "Data.tmp"));
}

TEST_F(H4rRebuildTest, FailuresLeaveTheArchiveAndThePendingRecords) {
  struct Case {
    const char* what;
    MakeStatus status;
    std::function<void(H4rRebuildTest&)> setup;
  };
  const Case cases[] = {
      {"a pending file that is gone", MakeStatus::kRefused,
       [](H4rRebuildTest& t) {
         t.archive.table.push_back(
             {"strings.g.h4d", (t.dir / "gone.txt").string(), 0, 0, 0, FileState::fsNew});
       }},
      {"an 8-bit picture", MakeStatus::kFailed,
       [](H4rRebuildTest& t) {
         t.Add("strings.ok.h4d", t.dir / "ok.txt", Counting(10));
         t.Add("bitmap_raw.grey.h4d", t.dir / "grey.bmp", fixtures::Bmp(4, 2, 8, Counting(8)));
       }},
      {"an entry beyond the end of the archive", MakeStatus::kRefused,
       [](H4rRebuildTest& t) { t.archive.table[0].offset = 0xFFFFFF00; }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(formats::Opens(archive, view, path, {config}));
    const Bytes file = fixtures::ReadFile(path);
    const Bytes rek = fixtures::ReadFile(config / "Data.rek");
    c.setup(*this);
    const formats::FileTable table = archive.table;
    const auto result = formats::ToolButton2Click(archive, view, Options());
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_FALSE(result.message.empty()) << c.what;
    EXPECT_EQ(fixtures::ReadFile(path), file) << c.what;
    EXPECT_EQ(fixtures::ReadFile(config / "Data.rek"), rek) << c.what;
    ASSERT_EQ(archive.table.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(archive.table[i].state, table[i].state) << c.what;
      EXPECT_EQ(archive.table[i].second_name, table[i].second_name) << c.what;
    }
  }
}

// A disk that takes no more: whichever file "Make" cannot write, its message ends with the
// system's reason, and the archive and the pending records stay as they were.
TEST_F(H4rRebuildTest, AFullDiskSaysWhy) {
  const Bytes big = fixtures::Pattern(400000);
  // The gzip member "Make" prepares of big, to find a limit that takes it but not the
  // archive grown by it.
  formats::TGzip gzip;
  gzip.FileSource = dir / "big.txt";
  gzip.FileDestination = dir / "big.txt.gz";
  fixtures::WriteFile(gzip.FileSource, big);
  ASSERT_EQ(gzip.CompressFile(0), formats::kGzOk);
  const std::uint64_t member = std::filesystem::file_size(gzip.FileDestination);
  const std::uint64_t archive_size = std::filesystem::file_size(path);
  struct Case {
    const char* what;
    std::string name;
    std::string file;
    Bytes bytes;
    std::uint64_t limit;
    std::string starts;
  };
  const Case cases[] = {
      {"the packed file", "strings.big.h4d", "big.txt", big, 4096, "Can't write: "},
      {"a picture", "bitmap_raw.big.h4d", "big.bmp",
       fixtures::Bmp(200, 200, 24, Counting(200 * 200 * 3)), 4096, "Cannot open file "},
      {"a campaign", "game_maps.big.h4d", "big.h4c", big, 4096, "Cannot open file "},
      {"the archive", "strings.big.h4d", "big.txt", big, archive_size + member - 1,
       "Cannot append " + (dir / "big.txt").string() + " to the archive: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(formats::Opens(archive, view, path, {config}));
    const Bytes file = fixtures::ReadFile(path);
    Add(c.name, dir / c.file, c.bytes);
    const formats::FileTable table = archive.table;
    formats::MakeResult result;
    {
      const fixtures::FileSizeLimit limit(c.limit);
      result = formats::ToolButton2Click(archive, view, Options());
    }
    EXPECT_EQ(result.status, MakeStatus::kFailed);
    EXPECT_EQ(result.message.rfind(c.starts, 0), 0u) << result.message;
    const std::string why = std::string(": ") + std::strerror(EFBIG);
    EXPECT_TRUE(result.message.ends_with(why) || result.message.ends_with(why + "."))
        << result.message;
    EXPECT_EQ(fixtures::ReadFile(path), file);
    ASSERT_EQ(archive.table.size(), table.size());
    EXPECT_EQ(archive.table.back().state, FileState::fsNew);
  }
}

TEST_F(H4rRebuildTest, EmptyTableWritesNothing) {
  fixtures::WriteFile(path, fixtures::BuildH4r({}));
  ASSERT_TRUE(formats::Opens(archive, view, path, {config}));
  const Bytes file = fixtures::ReadFile(path);
  EXPECT_EQ(formats::ToolButton2Click(archive, view, Options()).status, MakeStatus::kNoFiles);
  EXPECT_EQ(fixtures::ReadFile(path), file);
}

}  // namespace

namespace {

// A tree whose folder names hold a tab or a line break cannot be saved in the cache's line
// format: "Make" writes none, and drops the one saved before, so the reopening builds the
// tree from the names instead of reading it back wrong.
TEST_F(H4rRebuildTest, ATreeTheCacheCannotCarryIsNotSaved) {
  const auto cache = config / "Data.tmp";
  for (const char* bad : {"a\tb", "a\nb", "a\rb"}) {
    SCOPED_TRACE(testing::PrintToString(bad));
    fixtures::WriteFile(cache, {'o', 'l', 'd', '\r', '\n'});
    Add("strings.z.h4d", dir / "z.txt", Counting(5));
    auto options = Options();
    options.tree = std::vector<formats::H4rTreeNode>{{0, "strings"}, {1, bad}};
    ASSERT_EQ(formats::ToolButton2Click(archive, view, options).status, MakeStatus::kDone);
    EXPECT_FALSE(std::filesystem::exists(cache));
  }
}

}  // namespace
