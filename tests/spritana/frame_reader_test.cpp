#include "spritana/frame/frame_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frame_fixture.h"
#include "support/lod_fixture.h"

namespace {

using common::Bytes;
using spritana_fixtures::Figure;
using spritana_fixtures::FrameBmp;

constexpr std::size_t kHeaders = 54;

// The first bytes of a 300 x 200 frame, with the changes of a case.
Bytes Headers(void (*change)(Bytes&)) {
  const Bytes frame = FrameBmp(300, 200, Figure(300, 200, 3));
  Bytes head(frame.begin(), frame.begin() + kHeaders);
  if (change) change(head);
  return head;
}

struct SizeCase {
  const char* name;
  void (*change)(Bytes&);
  std::uint64_t length;  // the file is made this long, sparse; 0: as written
  std::uint32_t width;
  std::uint32_t height;
  std::string error;
};

class FrameFileSizeTest : public testing::TestWithParam<SizeCase> {};

// Only the headers are read: a file of several GiB, stored sparse, gives its size at once.
TEST_P(FrameFileSizeTest, ComesFromTheHeadersAlone) {
  const SizeCase& c = GetParam();
  fixtures::TempDir dir;
  const auto path = dir / "frame.bmp";
  fixtures::WriteFile(path, Headers(c.change));
  if (c.length) std::filesystem::resize_file(path, c.length);
  const spritana::FrameFileSize size = spritana::ReadFrameFileSize(path.string());
  EXPECT_EQ(size.error, c.error);
  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FrameFileSizeTest,
    testing::Values(SizeCase{"HugeFile", nullptr, std::uint64_t{5} << 30, 300, 200, ""},
                    SizeCase{"TopRowFirst",
                             [](Bytes& b) { b[22] = 0x38, b[23] = b[24] = b[25] = 0xFF; }, 0, 300,
                             200, ""},
                    SizeCase{"TwentyFourBits", [](Bytes& b) { b[28] = 24; }, 0, 0, 0,
                             "Unsupported BMP: 24 bits per pixel (sprite frames have 8)"},
                    SizeCase{"NoWidth", [](Bytes& b) { b[18] = b[19] = 0; }, 0, 0, 0,
                             "Damaged BMP: invalid picture size"},
                    SizeCase{"ShortHeaders", [](Bytes& b) { b.resize(kHeaders - 1); }, 0, 0, 0,
                             "Not a BMP picture"}),
    [](const auto& info) { return info.param.name; });

TEST(FrameFileSizeTest, MissingFileCannotBeRead) {
  fixtures::TempDir dir;
  EXPECT_EQ(spritana::ReadFrameFileSize((dir / "gone.bmp").string()).error, "cannot be read");
}

// A frame is read whole only up to 1 GiB; a larger file is refused before anything is read.
TEST(ReadFrameFileTest, RefusesFilesBeyondTheLimit) {
  fixtures::TempDir dir;
  const auto path = dir / "frame.bmp";
  fixtures::WriteFile(path, Headers(nullptr));
  std::filesystem::resize_file(path, (std::uint64_t{1} << 30) + 1);
  EXPECT_FALSE(spritana::ReadFrameFile(path.string()));
  std::filesystem::resize_file(path, kHeaders);
  EXPECT_EQ(spritana::ReadFrameFile(path.string()), Headers(nullptr));
}

}  // namespace
