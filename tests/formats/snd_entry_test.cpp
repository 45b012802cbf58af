/*
 * Checks the 48-byte SND directory entry in both directions. One test parses raw 40-byte name
 * fields into upper-case record names. The other builds entries from record names, serializes
 * them, compares every byte and parses them back.
 */
#include "formats/snd_vid/snd_entry_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using formats::kSndEntrySize;

// Only the name field is filled, at most 40 bytes, so longer strings are cut and the offset and
// size fields parse as zero.
formats::SndEntry SndNamed(const std::string& bytes) {
  std::uint8_t raw[kSndEntrySize] = {};
  std::memcpy(raw, bytes.data(), std::min<std::size_t>(bytes.size(), 40));
  return formats::ParseSndEntry(std::span<const std::uint8_t, kSndEntrySize>(raw));
}

// A record name is the letters before the first zero byte, a dot, then the letters after it up to
// the next zero byte or the field's end, all upper-cased: "x.y\0wav" gives "X.Y.WAV".
TEST(SndEntryTest, RecordNames) {
  const std::string forty(40, 'q');
  struct {
    std::string bytes;
    std::string name;
  } cases[] = {
      {std::string("boom\0wav", 8), "BOOM.WAV"},
      {std::string("boom\0wavjunk", 12), "BOOM.WAV"},  // bytes after the letters are dropped
      {std::string("Boom\0wa", 7), "BOOM.WA"},         // a short extension brings no zero byte
      {std::string("x.y\0wav", 7), "X.Y.WAV"},
      {forty, std::string(40, 'Q')},  // no zero byte: the whole field
  };
  for (const auto& c : cases) EXPECT_EQ(formats::SndRecordName(SndNamed(c.bytes)), c.name);
}

// Whatever extension is given, the field holds the base name up to the first dot, a zero byte and
// "WAV". A 40-letter base is cut to 36, so the zero byte and "WAV" still fit in 40 bytes.
TEST(SndEntryTest, MadeEntriesHoldBaseNameZeroAndWav) {
  struct {
    std::string record;
    std::string field;
  } cases[] = {
      {"b.wav", std::string("b\0WAV", 5)},
      {"MUSIC.MP3", std::string("MUSIC\0WAV", 9)},
      {"A.B.WAV", std::string("A\0WAV", 5)},
      {"NODOT", std::string("NODOT\0WAV", 9)},
      {std::string(40, 'L') + ".WAV", std::string(36, 'L') + std::string("\0WAV", 4)},
  };
  for (const auto& c : cases) {
    const formats::SndEntry e = formats::MakeSndEntry(c.record, 0x01020304, 0xA0B0C0D0);
    std::uint8_t out[kSndEntrySize];
    formats::SerializeSndEntry(e, std::span<std::uint8_t, kSndEntrySize>(out));
    std::vector<std::uint8_t> expected(kSndEntrySize, 0);
    std::memcpy(expected.data(), c.field.data(), c.field.size());
    // Offset 0x01020304 and size 0xA0B0C0D0 stored least significant byte first at bytes 40 and
    // 44.
    const std::uint8_t numbers[8] = {0x04, 0x03, 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0};
    std::memcpy(expected.data() + 40, numbers, 8);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + kSndEntrySize), expected) << c.record;
    const formats::SndEntry back =
        formats::ParseSndEntry(std::span<const std::uint8_t, kSndEntrySize>(out));
    EXPECT_EQ(back.name, e.name);
    EXPECT_EQ(back.offset, 0x01020304u);
    EXPECT_EQ(back.size, 0xA0B0C0D0u);
  }
}

}  // namespace
