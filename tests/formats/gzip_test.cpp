/*
 * Tests TGzip against zlib-built fixtures, plus GzOpenAt. CompressFile turns FileSource into one
 * gzip member at a start offset in FileDestination, honouring header flags, level, strategy,
 * progress callbacks and DeleteSource. ExpandMember inflates from an offset up to a byte limit,
 * continuing into following members and copying data that has no gzip member as it stands. It also
 * gives raw sounds a WAV header and renames other sounds to .mp3. Failure cases check the returned
 * code, ErrorText, and that no partial destination remains.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "common/bytes.h"
#include "file_size_limit.h"
#include "formats/gzip/gz_open_at.h"
#include "formats/gzip/gzip_member.h"
#include "gzip_fixture.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

using common::GetU16;
using common::GetU32;
using fixtures::ByteVector;
using fixtures::FileSizeLimit;
using fixtures::GzipMember;
using fixtures::Pattern;
using formats::TCompressionType;
using formats::TGzip;

namespace {

ByteVector Cat(std::initializer_list<ByteVector> parts) {
  ByteVector out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Clamped to v.size(), so asking for more than there is returns the whole vector.
ByteVector Head(const ByteVector& v, std::size_t n) {
  return ByteVector(v.begin(), v.begin() + std::min(n, v.size()));
}

// Text-like data that packs well, as game files do.
ByteVector Compressible(std::size_t n, std::uint8_t seed = 0) {
  ByteVector v(n);
  for (std::size_t i = 0; i < n; ++i)
    v[i] = static_cast<std::uint8_t>("abcdefgh"[(i / 3 + seed) % 8]);
  return v;
}

class GzipTest : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
  TGzip gz;

  std::filesystem::path Write(const char* name, const ByteVector& bytes) {
    fixtures::WriteFile(dir / name, bytes);
    return dir / name;
  }
  // Both paths are set on the shared gz before each call, so one TGzip object is reused across
  // every case in a test.
  std::int32_t Expand(const std::filesystem::path& source, std::int64_t offset, std::int64_t n,
                      const char* destination) {
    gz.FileSource = source;
    gz.FileDestination = dir / destination;
    return gz.ExpandMember(offset, n);
  }
};

TEST_F(GzipTest, CompressFileWritesOneMemberWithFlagEightAndTheSourceName) {
  const auto data = Compressible(100000);
  gz.FileSource = Write("source.dat", data);
  gz.FileDestination = dir / "source.dat.Zg";
  ASSERT_EQ(gz.CompressFile(0), formats::kGzOk) << gz.ErrorText();
  EXPECT_TRUE(gz.ErrorText().empty());
  const auto member = fixtures::ReadFile(gz.FileDestination);
  // ID1 0x1F, ID2 0x8B, method 8 (deflate), flags 8 (file name only), then mtime, extra flags and
  // OS all zero.
  const std::uint8_t header[10] = {0x1F, 0x8B, 8, 8, 0, 0, 0, 0, 0, 0};
  ASSERT_GT(member.size(), 30u);
  EXPECT_EQ(std::memcmp(member.data(), header, 10), 0);
  // The name field starts right after the 10-byte header and ends at its NUL.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&member[10])), "source.dat");
  EXPECT_EQ(fixtures::Gunzip(member), data);
  EXPECT_TRUE(std::filesystem::exists(gz.FileSource));
}

TEST_F(GzipTest, CompressFileWritesTheCommentAndHonoursLevelAndStrategy) {
  const auto data = Compressible(50000, 3);
  gz.FileSource = Write("in.bin", data);
  gz.FileDestination = dir / "out.gz";
  gz.GzipHeader = {.filename = true, .comment = true};
  gz.Comments = "made here";
  struct Case {
    int level;
    TCompressionType type;
    int strategy;
  } cases[] = {{1, TCompressionType::Standard, Z_DEFAULT_STRATEGY},
               {9, TCompressionType::Filtered, Z_FILTERED},
               {6, TCompressionType::HuffmanOnly, Z_HUFFMAN_ONLY}};
  for (const auto& c : cases) {
    gz.CompressionLevel = c.level;
    gz.CompressionType = c.type;
    ASSERT_EQ(gz.CompressFile(0), 0) << gz.ErrorText();
    const auto member = fixtures::ReadFile(gz.FileDestination);
    // 24 = file name flag (8) + comment flag (16).
    EXPECT_EQ(member[3], 24);
    // The 17 bytes are "in.bin" (6) + NUL + "made here" (9) + NUL. The deflate body therefore
    // starts at 10 + 17 = 27 and ends before the 8-byte trailer.
    const std::string fields(reinterpret_cast<const char*>(&member[10]), 17);
    EXPECT_EQ(fields, std::string("in.bin\0made here\0", 17));
    const ByteVector body(member.begin() + 27, member.end() - 8);
    // Matching zlib's raw deflate at the same level and strategy shows that both the level and the
    // TCompressionType-to-strategy mapping reach deflate.
    EXPECT_EQ(body, fixtures::RawDeflate(data, c.level, c.strategy)) << c.level;
    // The trailer holds the CRC-32 of the uncompressed data, then its length, both little-endian.
    EXPECT_EQ(common::GetU32(&member[member.size() - 8]),
              crc32(0, data.data(), static_cast<uInt>(data.size())));
    EXPECT_EQ(common::GetU32(&member[member.size() - 4]), data.size());
  }
}

TEST_F(GzipTest, CompressFileReportsWhatCouldNotBeOpened) {
  gz.FileSource = dir / "missing.dat";
  gz.FileDestination = dir / "out.gz";
  EXPECT_EQ(gz.CompressFile(0), formats::kGzSourceNotOpened);
  EXPECT_EQ(gz.ErrorText(), "Can't open: " + gz.FileSource.string());
  gz.FileSource = Write("in.dat", Pattern(10));
  gz.FileDestination = dir / "no folder" / "out.gz";
  EXPECT_EQ(gz.CompressFile(0), formats::kGzDestinationNotOpened);
  // Destination failures append strerror, whereas the missing source above is reported with the
  // path alone.
  EXPECT_EQ(gz.ErrorText(),
            "Can't open: " + gz.FileDestination.string() + ": " + std::strerror(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(dir / "out.gz"));
}

// A disk that takes no more: the codes, the system's reason, and nothing half-written.
TEST_F(GzipTest, WriteFailuresReturnCodesAndLeaveNoMember) {
  gz.FileSource = Write("in.dat", Pattern(400000));
  // The destination already holds three bytes, which must survive the failed compression.
  gz.FileDestination = Write("out.gz", {1, 2, 3});
  std::int32_t code;
  {
    FileSizeLimit limit(4096);
    code = gz.CompressFile(0);
  }
  // Depending on buffering, the limit can be hit while writing or while closing, so either code is
  // accepted.
  EXPECT_TRUE(code == formats::kGzMemberWriteFailed || code == formats::kGzMemberCloseFailed)
      << code;
  EXPECT_EQ(gz.ErrorText(),
            "Can't write: " + gz.FileDestination.string() + ": " + std::strerror(EFBIG));
  EXPECT_EQ(fixtures::ReadFile(gz.FileDestination), (ByteVector{1, 2, 3}));

  const auto archive = Write("a.h4r", GzipMember(Pattern(400000)));
  std::int32_t expand_code;
  {
    FileSizeLimit limit(4096);
    expand_code = Expand(archive, 0, 400000, "big.bin");
  }
  EXPECT_EQ(expand_code, formats::kGzDestinationWriteFailed);
  // For expansion, the same disk failure is reported as a close error with the system's reason.
  EXPECT_EQ(gz.ErrorText(),
            "Can't close file " + (dir / "big.bin").string() + ": " + std::strerror(EFBIG));
  EXPECT_FALSE(std::filesystem::exists(dir / "big.bin"));
  // Only in.dat, out.gz and a.h4r remain, so no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(GzipTest, DeleteSourceOnlyAfterSuccess) {
  gz.DeleteSource = true;
  gz.FileSource = Write("in.dat", Pattern(10));
  gz.FileDestination = dir / "no folder" / "out.gz";
  // The first attempt fails on the missing folder, and the source must not be deleted.
  EXPECT_NE(gz.CompressFile(0), 0);
  EXPECT_TRUE(std::filesystem::exists(gz.FileSource));
  gz.FileDestination = dir / "out.gz";
  EXPECT_EQ(gz.CompressFile(0), 0);
  EXPECT_FALSE(std::filesystem::exists(gz.FileSource));
}

TEST_F(GzipTest, ProgressRisesInStepsToAHundredEvenForAnEmptySource) {
  std::vector<int> seen;
  gz.ProgressStep = 10;
  gz.OnProgress = [&](TGzip& sender) { seen.push_back(sender.Progress()); };
  gz.FileSource = Write("in.dat", Pattern(200000));
  gz.FileDestination = dir / "out.gz";
  ASSERT_EQ(gz.CompressFile(0), 0);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
  // Between the first and last reports, each value must exceed the previous one by at least
  // ProgressStep (10).
  for (std::size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_GE(seen[i] - seen[i - 1], 10);

  seen.clear();
  gz.FileSource = Write("empty.dat", {});
  ASSERT_EQ(gz.CompressFile(0), 0);
  // An empty source still reports 0 and then 100, and its member expands to nothing.
  EXPECT_EQ(seen, (std::vector<int>{0, 100}));
  EXPECT_TRUE(fixtures::Gunzip(fixtures::ReadFile(gz.FileDestination)).empty());
}

TEST_F(GzipTest, MemberAtAStartOffsetRoundTrips) {
  const auto data = Pattern(3000);
  gz.FileSource = Write("in.dat", data);
  gz.FileDestination = dir / "out.gz";
  ASSERT_EQ(gz.CompressFile(100), 0);
  const auto file = fixtures::ReadFile(gz.FileDestination);
  // The member is placed after 100 zero bytes, and its magic byte sits at offset 100.
  EXPECT_EQ(Head(file, 100), ByteVector(100, 0));
  EXPECT_EQ(file[100], 0x1F);
  ASSERT_EQ(Expand(gz.FileDestination, 100, 3000, "back.dat"), 0) << gz.ErrorText();
  EXPECT_EQ(fixtures::ReadFile(dir / "back.dat"), data);
}

TEST_F(GzipTest, ExpandMemberStopsAtTheLimitAndGoesOnIntoTheNextMember) {
  const auto a = Compressible(40000, 1), b = Compressible(30000, 5);
  const auto lead = Pattern(77);
  const auto rich =
      GzipMember(a, {.name = "a.txt", .comment = "c", .extra = "xy", .header_crc = true});
  struct Case {
    const char* what;
    ByteVector file;
    std::int64_t offset, n;
    ByteVector expected;
  } cases[] = {
      {"limit below the member", Cat({lead, GzipMember(a)}), 77, 1000, Head(a, 1000)},
      {"limit at the member", Cat({lead, GzipMember(a)}), 77, 40000, a},
      {"into the next member", Cat({GzipMember(a), GzipMember(b)}), 0, 50000,
       Cat({a, Head(b, 10000)})},
      {"both members", Cat({GzipMember(a), GzipMember(b), lead}), 0, 1 << 20, Cat({a, b})},
      {"end of the file", GzipMember(a), 0, 1 << 20, a},
      {"trailing bytes", Cat({GzipMember(a), Pattern(5, 3)}), 0, 1 << 20, a},
      {"all header fields", Cat({lead, rich}), 77, 1 << 20, a},
      {"empty member first", Cat({GzipMember({}), GzipMember(b)}), 0, 1 << 20, b},
      {"zero limit", GzipMember(a), 0, 0, {}},
      {"no member: copied", Cat({lead, Pattern(500, 4)}), 77, 300, Head(Pattern(500, 4), 300)},
  };
  // The final case has no gzip magic at offset 77, so 300 bytes are copied unchanged.
  for (const auto& c : cases) {
    const auto archive = Write("a.h4r", c.file);
    ASSERT_EQ(Expand(archive, c.offset, c.n, "out.bin"), 0) << c.what << ": " << gz.ErrorText();
    EXPECT_EQ(fixtures::ReadFile(dir / "out.bin"), c.expected) << c.what;
  }
}

TEST_F(GzipTest, DamagedMembersAreErrorsAndLeaveNoFile) {
  const auto a = Compressible(40000, 1);
  auto bad_crc = GzipMember(a);
  // size - 6 lies inside the 4-byte CRC that starts at size - 8, so only the check value is wrong.
  bad_crc[bad_crc.size() - 6] ^= 0x55;
  auto bad_header = GzipMember(a);
  // 0xE0 sets bits 5 to 7 of the flag byte, which gzip reserves.
  bad_header[3] = 0xE0;  // reserved flag bits
  struct Case {
    const char* what;
    ByteVector file;
    std::int64_t n;
  } cases[] = {
      {"check value wrong", bad_crc, 40000},
      {"check value wrong, longer limit", bad_crc, 50000},
      {"reserved header flags", bad_header, 40000},
      {"second member damaged", Cat({GzipMember(a), bad_crc}), 80000},
  };
  for (const auto& c : cases) {
    const auto archive = Write("a.h4r", c.file);
    // A wrong check value fails the whole expansion even when the limit lies beyond the data, and
    // the output file is removed.
    EXPECT_EQ(Expand(archive, 0, c.n, "out.bin"), formats::kGzMemberDamaged) << c.what;
    EXPECT_EQ(gz.ErrorText(), "Can't read: " + archive.string()) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bin")) << c.what;
  }
  // The damage lies past the limit: the wanted bytes are whole.
  const auto archive = Write("b.h4r", Cat({GzipMember(a), bad_crc}));
  // The limit of 40000 is reached at the end of the first, intact member, so the damaged second
  // member does not make this call fail.
  EXPECT_EQ(Expand(archive, 0, 40000, "out.bin"), 0) << gz.ErrorText();
  EXPECT_EQ(fixtures::ReadFile(dir / "out.bin"), a);
}

// Reading stops cleanly where the archive file ends: what inflates of a member cut off there is
// written, and a raw sound's header still announces the length asked for.
TEST_F(GzipTest, MemberCutShortByTheEndOfTheFileWritesWhatInflates) {
  auto sound = Pattern(40000, 5);
  sound[0] = 0;
  // Byte 0 = 0 and byte 3 = 16 are the same marks that make the WAV test below treat data as raw
  // 16-bit sound, which is why "a.wav" gets a header.
  sound[3] = 16;
  const auto member = GzipMember(sound);
  struct Case {
    const char* what;
    std::size_t kept;  // bytes of the member left in the file
    bool whole;        // all the data is there, only the trailer is missing
  } cases[] = {
      {"half the member", member.size() / 2, false},
      {"a few bytes after the header", 14, false},
      {"the trailer missing", member.size() - 8, true},
      {"half the trailer missing", member.size() - 4, true},
  };
  for (const auto& c : cases) {
    const auto archive = Write("a.h4r", Cat({Pattern(9), Head(member, c.kept)}));
    // A limit of 50000, above the 40000 data bytes, lets the end of the file rather than the limit
    // stop reading.
    ASSERT_EQ(Expand(archive, 9, 50000, "out.bin"), 0) << c.what << ": " << gz.ErrorText();
    const auto out = fixtures::ReadFile(dir / "out.bin");
    if (c.whole) {
      EXPECT_EQ(out, sound) << c.what;
    } else {
      EXPECT_LT(out.size(), sound.size()) << c.what;
      EXPECT_EQ(out, Head(sound, out.size())) << c.what;
    }
  }
  const auto archive = Write("a.h4r", Head(member, member.size() / 2));
  ASSERT_EQ(Expand(archive, 0, 40000, "a.wav"), 0) << gz.ErrorText();
  const auto wav = fixtures::ReadFile(dir / "a.wav");
  // The header is 59 bytes. Its data length at offset 54 still says 40000, the amount asked for,
  // although fewer bytes follow.
  ASSERT_GT(wav.size(), 59u + 1000);
  EXPECT_LT(wav.size(), 59u + 40000);
  EXPECT_EQ(GetU32(&wav[54]), 40000u);
  EXPECT_EQ(ByteVector(wav.begin() + 59, wav.end()), Head(sound, wav.size() - 59));
}

TEST_F(GzipTest, ExpandMemberReportsWhatCouldNotBeOpened) {
  const auto archive = Write("a.h4r", GzipMember(Pattern(10)));
  EXPECT_EQ(Expand(dir / "missing.h4r", 0, 10, "out.bin"), formats::kGzMemberNotOpened);
  EXPECT_EQ(gz.ErrorText(), "Can't open: " + (dir / "missing.h4r").string());
  // An offset past the end of the file is refused with the same code as a missing file.
  EXPECT_EQ(Expand(archive, 100000, 10, "out.bin"), formats::kGzMemberNotOpened);
  EXPECT_EQ(Expand(archive, 0, -1, "out.bin"), formats::kGzMemberNotOpened);  // a pending record
  // A negative offset is refused with the same code.
  EXPECT_EQ(Expand(archive, -5, 10, "out.bin"), formats::kGzMemberNotOpened);
  EXPECT_EQ(Expand(archive, 0, 10, "no folder/out.bin"), formats::kGzDestinationNotCreated);
  // Destination errors carry strerror, as in CompressFile.
  EXPECT_EQ(gz.ErrorText(),
            "Can't create: " + (dir / "no folder/out.bin").string() + ": " + std::strerror(ENOENT));
  EXPECT_FALSE(std::filesystem::exists(dir / "out.bin"));
}

TEST_F(GzipTest, RawSoundsGetAWavHeaderAndOtherSoundsBecomeMp3) {
  auto raw16 = Pattern(5000, 2), raw8 = Pattern(5000, 3), other = Pattern(5000, 4);
  raw16[0] = 0;
  raw16[3] = 16;
  raw8[0] = 0;
  raw8[3] = 8;
  other[0] = 'I';
  for (bool sixteen : {true, false}) {
    const auto& data = sixteen ? raw16 : raw8;
    const auto archive = Write("s.h4r", Cat({Pattern(9), GzipMember(data)}));
    ASSERT_EQ(Expand(archive, 9, 6000, "a.wav"), 0) << gz.ErrorText();
    const auto wav = fixtures::ReadFile(dir / "a.wav");
    ASSERT_EQ(wav.size(), 59u + 5000);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // 6050 = 6000 + 50, the requested length plus the 58 header bytes after the first 8. Byte 58
    // is a zero byte ahead of the data, which starts at 59.
    EXPECT_EQ(common::GetU32(&wav[4]), 6050u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(common::GetU32(&wav[16]), 18u);
    EXPECT_EQ(common::GetU16(&wav[20]), 1);
    EXPECT_EQ(common::GetU16(&wav[22]), 2);
    EXPECT_EQ(common::GetU32(&wav[24]), 16000u);
    // Byte rate = 16000 Hz * 2 channels * 2 bytes = 64000 for 16-bit, or * 1 byte = 32000 for
    // 8-bit. The block align below is 4 or 2 for the same reason.
    EXPECT_EQ(common::GetU32(&wav[28]), sixteen ? 64000u : 32000u);
    EXPECT_EQ(common::GetU16(&wav[32]), sixteen ? 4 : 2);
    EXPECT_EQ(common::GetU16(&wav[34]), sixteen ? 16 : 8);
    EXPECT_EQ(common::GetU16(&wav[36]), 0);
    EXPECT_EQ(std::string(wav.begin() + 38, wav.begin() + 42), "fact");
    EXPECT_EQ(common::GetU32(&wav[42]), 4u);
    EXPECT_EQ(common::GetU32(&wav[46]), 0u);
    EXPECT_EQ(std::string(wav.begin() + 50, wav.begin() + 54), "data");
    // The data length is the requested 6000, not the 5000 bytes actually present.
    EXPECT_EQ(common::GetU32(&wav[54]), 6000u);
    EXPECT_EQ(wav[58], 0);
    EXPECT_EQ(ByteVector(wav.begin() + 59, wav.end()), data);
  }

  // The named destination is what gets renamed: the "a.wav" of the run above does not stay
  // beside the new "a.mp3".
  const auto archive = Write("s.h4r", GzipMember(other));
  ASSERT_TRUE(std::filesystem::exists(dir / "a.wav"));
  // Data starting with 'I' lacks the raw marks, so the output is renamed to .mp3 with no header
  // added.
  ASSERT_EQ(Expand(archive, 0, 5000, "a.wav"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.wav"));
  EXPECT_EQ(fixtures::ReadFile(dir / "a.mp3"), other);

  // A destination ending in "3" is taken as it is.
  const auto raw = Write("r.h4r", GzipMember(raw16));
  ASSERT_EQ(Expand(raw, 0, 5000, "b.mp3"), 0);
  EXPECT_EQ(fixtures::ReadFile(dir / "b.mp3"), raw16);
}

TEST(GzOpenAtTest, WritesTheCallersFlagByteAndReadsFromTheOffset) {
  fixtures::TempDir dir;
  const auto path = dir / "m.gz";
  const auto data = Pattern(1000);
  {
    // "w9 " writes at level 9. The caller's flag byte 0x10 is the gzip comment flag, and the
    // member starts at offset 5.
    auto w = formats::GzOpenAt(path, "w9 ", 0x10, 5);
    ASSERT_TRUE(w);
    // "note" with its NUL (5 bytes) is written uncompressed as the comment field. Gunzip accepting
    // the member below confirms the field is well formed.
    ASSERT_TRUE(w->WriteRaw("note", 5));
    ASSERT_EQ(w->Write(data.data(), data.size()), 1000);
    // Raw bytes are refused once compressed data has been written.
    EXPECT_FALSE(w->WriteRaw("late", 5));
    ASSERT_EQ(w->Close(), Z_OK);
  }
  const auto file = fixtures::ReadFile(path);
  const std::uint8_t header[10] = {0x1F, 0x8B, 8, 0x10, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(&file[5], header, 10), 0);
  EXPECT_EQ(fixtures::Gunzip(ByteVector(file.begin() + 5, file.end())), data);

  auto r = formats::GzOpenAt(path, "r", 0, 5);
  ASSERT_TRUE(r);
  ByteVector back(2000);
  std::int64_t got = 0, n;
  while ((n = r->Read(back.data() + got, back.size() - got)) > 0) got += n;
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Head(back, static_cast<std::size_t>(got)), data);
  EXPECT_EQ(r->Close(), Z_OK);

  EXPECT_FALSE(formats::GzOpenAt(path, "9", 0, 0));  // neither read nor write
  // A read offset beyond the file's size is refused.
  EXPECT_FALSE(formats::GzOpenAt(path, "r", 0, file.size() + 1));
  // An abandoned write leaves the old file alone.
  { auto w = formats::GzOpenAt(path, "w", 0, 0); }
  EXPECT_EQ(fixtures::ReadFile(path), file);
}

}  // namespace
