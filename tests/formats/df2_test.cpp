#include "formats/h4r/df2_to_bmp.h"

#include <gtest/gtest.h>

#include "formats/h4r/df2_reader.h"
#include "h4r_fixture.h"
#include "support/lod_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using fixtures::Df2FixtureRecord;

std::uint32_t U32At(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

Bytes U16s(std::initializer_list<std::uint16_t> values) {
  Bytes out;
  for (auto v : values) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  return out;
}

// A frame of width w and height 2 whose two rows are filled with the byte fill, palette
// entry 1 = {fill, 2, 3}. Six colours, so that no count of frames before it reads as the
// numbers of a leading header.
Df2FixtureRecord Frame(std::uint8_t fill, std::uint32_t w = 3) {
  Df2FixtureRecord r;
  r.palette = {0, 0, 0, fill, 2, 3};
  r.palette.resize(18, 0);
  r.width = w;
  r.height = 2;
  r.rows = {{0, static_cast<std::uint16_t>(w), 0}, {0, static_cast<std::uint16_t>(w), 0}};
  r.pixels = Bytes(2 * w, fill);
  return r;
}

// A file without leading header: the count, then the records.
Bytes Plain(const std::vector<Df2FixtureRecord>& records) {
  Bytes out = U16s({static_cast<std::uint16_t>(records.size())});
  for (const auto& r : records) Append(out, fixtures::Df2Record(r));
  return out;
}

class Df2Test : public ::testing::Test {
 protected:
  fixtures::TempDir dir;

  formats::Df2BmpResult Convert(const Bytes& file, std::uint32_t n) {
    fixtures::WriteFile(dir / "a.df2", file);
    std::filesystem::remove(dir / "a.bmp");
    return formats::HMMIV_Df2_2_BMP(dir / "a.df2", dir / "a.bmp", n);
  }
  Bytes Bmp() { return fixtures::ReadFile(dir / "a.bmp"); }
};

TEST_F(Df2Test, FrameOfWidthTenGivesPaddedRowsAndItsSizeAsResolution) {
  Df2FixtureRecord r;
  r.palette = {10, 20, 30, 40, 50, 60, 0, 0, 0};  // 1 frame of 2 colours would read as a header
  r.width = 10;
  r.height = 3;
  r.top = 1;
  r.left = 2;
  r.rows = {{1, 4, 0}, {0, 2, 0}};  // canvas rows 1 and 2
  r.pixels = {1, 1, 1, 1, 1};
  const auto result = Convert(Plain({r}), 1);
  ASSERT_TRUE(result.picture.ok()) << result.picture.message;
  const Bytes bmp = Bmp();
  ASSERT_EQ(bmp.size(), 1078u + 12 * 3);
  EXPECT_EQ(U32At(bmp, 2), 1078u + 36);
  EXPECT_EQ(U32At(bmp, 10), 1078u);
  EXPECT_EQ(U32At(bmp, 18), 10u);
  EXPECT_EQ(U32At(bmp, 22), 3u);
  EXPECT_EQ(U32At(bmp, 38), 10u);  // resolution fields hold width and height
  EXPECT_EQ(U32At(bmp, 42), 3u);
  // Palette entries keep the stored byte order in blue, green, red; the rest are zero.
  EXPECT_EQ(Bytes(bmp.begin() + 54, bmp.begin() + 62), (Bytes{10, 20, 30, 0, 40, 50, 60, 0}));
  EXPECT_EQ(Bytes(bmp.begin() + 62, bmp.begin() + 1078), Bytes(1016, 0));
  // Bottom row (canvas row 2) first, then rows 1 and 0, each 10 bytes and 2 zero bytes.
  EXPECT_EQ(Bytes(bmp.begin() + 1078, bmp.begin() + 1090),
            (Bytes{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(bmp.begin() + 1090, bmp.begin() + 1102),
            (Bytes{0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(bmp.begin() + 1102, bmp.end()), Bytes(12, 0));
}

TEST_F(Df2Test, FrameBeyondTheCountShowsTheFirstAndMovesTheScrollBar) {
  const Bytes file = Plain({Frame(7), Frame(8), Frame(9)});
  auto third = Convert(file, 3);
  ASSERT_TRUE(third.picture.ok()) << third.picture.message;
  EXPECT_FALSE(third.scroll_to_first);
  EXPECT_EQ(Bmp()[1078], 9);
  auto fifth = Convert(file, 5);
  ASSERT_TRUE(fifth.picture.ok());
  EXPECT_TRUE(fifth.scroll_to_first);
  EXPECT_EQ(fifth.frame, 1u);
  EXPECT_EQ(Bmp()[1078], 7);
  EXPECT_FALSE(Convert(Plain({}), 1).picture.ok());
}

TEST_F(Df2Test, LeadingHeadersAreRecognisedByTheirFirstNumbers) {
  EXPECT_FALSE(formats::Df2HasLeadingHeader(3, 300));  // records start at position 2
  EXPECT_TRUE(formats::Df2HasLeadingHeader(1, 2));
  EXPECT_TRUE(formats::Df2HasLeadingHeader(0, 0));
  EXPECT_TRUE(formats::Df2HasLeadingHeader(5, 257));
  EXPECT_FALSE(formats::Df2HasLeadingHeader(5, 256));
  EXPECT_TRUE(formats::Df2HasLeadingHeader(2, 300));
  EXPECT_FALSE(formats::Df2HasLeadingHeader(2, 5));
  // K = 1, V = 2: the count is read at position 4862.
  Bytes file = U16s({1, 2});
  file.resize(4862, 0xEE);
  Append(file, U16s({2}));
  Append(file, fixtures::Df2Record(Frame(4)));
  Append(file, fixtures::Df2Record(Frame(5)));
  auto result = Convert(file, 2);
  ASSERT_TRUE(result.picture.ok()) << result.picture.message;
  EXPECT_EQ(Bmp()[1078], 5);
}

TEST_F(Df2Test, SizeCodePairsInEitherOrderAndUnknownPairsAreRefused) {
  EXPECT_EQ(formats::Df2SizeCode(4, 3), 25u);
  EXPECT_EQ(formats::Df2SizeCode(3, 4), 25u);
  EXPECT_EQ(formats::Df2SizeCode(9, 9), 172u);
  EXPECT_FALSE(formats::Df2SizeCode(8, 3));

  // K = 5 with V > 256: a byte, a u16, the pair (4, 3) -> a = 25, b = 4, so the strings start
  // at 39; three empty strings (L1, L2 = 0 steps back), c = 8 bytes, two bytes, 7 bytes.
  auto header = [](std::uint16_t n, std::uint16_t m) {
    Bytes file = U16s({5, 300});
    file.push_back(0);  // the u16 at 3 ends here
    Append(file, U16s({n, m}));
    file.resize(39, 0);
    Append(file, U16s({0, 0}));  // u16, L1 = 0
    Append(file, U16s({0, 0}));  // u16, L2 = 0: back 4 bytes
    file.resize(file.size() - 4);
    file.resize(file.size() + 8 + 2 + 7, 0);
    Append(file, U16s({1}));
    Append(file, fixtures::Df2Record(Frame(6)));
    return file;
  };
  auto known = Convert(header(4, 3), 1);
  ASSERT_TRUE(known.picture.ok()) << known.picture.message;
  EXPECT_EQ(Bmp()[1078], 6);
  auto unknown = Convert(header(8, 3), 1);
  EXPECT_FALSE(unknown.picture.ok());
  EXPECT_NE(unknown.picture.message.find("8 3"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.bmp"));
}

TEST_F(Df2Test, KindFourTailIsSkippedToTheNextRecord) {
  Df2FixtureRecord first = Frame(1);
  first.kind = 4;
  first.flag = 1;
  first.rows[1].offset = 253;  // T = 256: skip 128, and 2 more for the flag
  first.tail = Bytes(130, 0xFF);
  Append(first.tail, Bytes{0xAA, 0xBB, 0xCC, 0xDD, 0xEE});  // searched past: above 0x10100
  // A following record with flag 1 keeps every position before it above 0x10100.
  Df2FixtureRecord second = Frame(2);
  second.flag = 1;
  const Bytes file = Plain({first, second});
  auto result = Convert(file, 2);
  ASSERT_TRUE(result.picture.ok()) << result.picture.message;
  EXPECT_EQ(Bmp()[1078], 2);
}

TEST_F(Df2Test, FramesThatCannotBeShownWriteNothing) {
  Df2FixtureRecord hidden = Frame(1);
  hidden.height = 1300;
  Df2FixtureRecord huge = Frame(1);
  huge.width = 0xFFFFFFFF;
  Df2FixtureRecord backwards = Frame(1);
  backwards.rows[0] = {5, 2, 0};
  Df2FixtureRecord below = Frame(1);
  below.top = 3;
  Df2FixtureRecord flat = Frame(1);
  flat.height = 0;
  flat.rows.clear();
  Df2FixtureRecord colours = Frame(1);
  colours.palette = Bytes(257 * 3, 1);
  Bytes cut = Plain({Frame(1)});
  cut.pop_back();
  const std::pair<const char*, Bytes> cases[] = {
      {"hidden", Plain({hidden})},
      {"huge canvas", Plain({huge})},
      {"row backwards", Plain({backwards})},
      {"top below height", Plain({below})},
      {"height 0", Plain({flat})},
      {"257 colours", Plain({colours})},
      {"cut short", cut},
      {"two bytes", Bytes{1, 0}},
  };
  for (const auto& [what, file] : cases) {
    EXPECT_FALSE(Convert(file, 1).picture.ok()) << what;
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bmp")) << what;
  }
  EXPECT_FALSE(formats::HMMIV_Df2_2_BMP(dir / "missing.df2", dir / "a.bmp", 1).picture.ok());
}

}  // namespace
