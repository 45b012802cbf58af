#include "formats/snd_vid/vid_entry_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using formats::kVidEntrySize;

formats::VidEntry VidNamed(const std::string& bytes) {
  std::uint8_t raw[kVidEntrySize] = {};
  std::memcpy(raw, bytes.data(), std::min<std::size_t>(bytes.size(), 40));
  return formats::ParseVidEntry(std::span<const std::uint8_t, kVidEntrySize>(raw));
}

TEST(VidEntryTest, RecordNames) {
  struct {
    std::string bytes;
    std::string name;
  } cases[] = {
      {"intro.bik", "INTRO.BIK"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},  // 20 characters: the first 16
      {"ABCDEFGHIJKL.BIKXYZ", "ABCDEFGHIJKL.BIK"},   // cut after the third past the dot
      {"AB.SMKEXTRA", "AB.SMK"},
      {"ABCDEFGHIJKLMN.BIK", "ABCDEFGHIJKLMN.B"},  // the dot near the end of the 16
      {std::string("short\0garbage", 13), "SHORT"},
  };
  for (const auto& c : cases) EXPECT_EQ(formats::VidRecordName(VidNamed(c.bytes)), c.name);
}

TEST(VidEntryTest, MadeEntriesHoldAtMostSixteenCharacters) {
  for (const std::string record : {"A.BIK", "ABCDEFGHIJKLMNOPQRST.BIK"}) {
    const formats::VidEntry e = formats::MakeVidEntry(record, 77);
    std::uint8_t out[kVidEntrySize];
    formats::SerializeVidEntry(e, std::span<std::uint8_t, kVidEntrySize>(out));
    const std::size_t kept = std::min<std::size_t>(record.size(), 16);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), kept), record.substr(0, kept));
    for (std::size_t i = kept; i < 40; ++i) EXPECT_EQ(out[i], 0) << record << " byte " << i;
    EXPECT_EQ(formats::ParseVidEntry(std::span<const std::uint8_t, kVidEntrySize>(out)).offset,
              77u);
  }
}

}  // namespace
