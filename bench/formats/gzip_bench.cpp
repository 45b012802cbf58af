// Expanding a gzip member from inside an archive file with the member component, beside raw
// zlib inflate of the same member bytes read from the same file, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/gzip/gzip_member.h"

namespace {

// 8u << 20 is 8,388,608 bytes, the exact expanded size that every benchmark expects.
constexpr std::size_t kMemberData = 8u << 20;  // a large generation IV entry
// The member starts at this offset: ExpandMember and both ReadAt calls use it.
constexpr std::size_t kLead = 4096;            // bytes of the archive before the member

std::filesystem::path g_folder;
std::filesystem::path g_archive;
// Set by Setup. Reading exactly this many bytes gives inflate the member alone, without the entry
// that follows it.
std::size_t g_member_size = 0;

// Text-like records with numbers and some noise: packs to about a quarter, as game data does.
common::Bytes MakeData(std::size_t n, std::uint32_t seed) {
  std::mt19937 rng(seed);
  static const char* kWords[] = {"tile ",  "object ", "castle ", "hero ",
                                 "spell ", "\r\n",    "0 ",      "255 "};
  common::Bytes out;
  out.reserve(n);
  while (out.size() < n) {
    const char* w = kWords[rng() % 8];
    out.insert(out.end(), w, w + std::char_traits<char>::length(w));
    if (rng() % 4 == 0) out.push_back(static_cast<std::uint8_t>(rng()));
  }
  // The last word can overshoot n, so the output is trimmed to exactly n bytes.
  out.resize(n);
  return out;
}

// windowBits 15 + 16 makes deflate write a gzip header and trailer. The buffer is sized by
// deflateBound, so a single Z_FINISH call fits the whole member, and the buffer is then trimmed to
// total_out.
common::Bytes Gzip(const common::Bytes& data) {
  z_stream zs{};
  deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  common::Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())));
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// The archive is laid out as 4096 lead bytes, the 8 MiB member, then a 1 MiB member, so the member
// under test is never the last thing in the file.
void Setup() {
  g_folder = std::filesystem::temp_directory_path() / ("gzip_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder);
  common::Bytes archive = MakeData(kLead, 7);
  const common::Bytes member = Gzip(MakeData(kMemberData, 1));
  g_member_size = member.size();
  archive.insert(archive.end(), member.begin(), member.end());
  const common::Bytes next = Gzip(MakeData(1u << 20, 2));  // the entry after it
  archive.insert(archive.end(), next.begin(), next.end());
  g_archive = g_folder / "archive.h4r";
  common::WriteFileAtomic(g_archive, archive, false);
  std::printf("member: %zu bytes packed, %zu expanded\n", g_member_size, kMemberData);
}

void ExpandMember(benchmark::State& state) {
  formats::TGzip gz;
  gz.FileSource = g_archive;
  gz.FileDestination = g_folder / "entry.bin";
  for (auto _ : state)
    if (gz.ExpandMember(kLead, kMemberData) != 0) state.SkipWithError(gz.ErrorText().c_str());
  // Throughput counts expanded bytes in all three benchmarks, so their rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMemberData));
}

// Reads the member's bytes and inflates them into memory.
void RawInflate(benchmark::State& state) {
  // The file is opened once; every iteration rereads the member, so the read cost falls inside
  // each timed loop.
  const common::InputFile in(g_archive);
  common::Bytes packed(g_member_size), out(kMemberData);
  for (auto _ : state) {
    in.ReadAt(kLead, packed.data(), packed.size());
    // A new stream each iteration; 15 + 16 accepts only a gzip wrapper.
    z_stream zs{};
    inflateInit2(&zs, 15 + 16);
    zs.next_in = packed.data();
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // The output buffer holds exactly kMemberData bytes, so Z_STREAM_END means the member expanded
    // to that size or less within this one call.
    if (inflate(&zs, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
    inflateEnd(&zs);
    // Keeps the inflated bytes in use so the work is not optimised away.
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMemberData));
}

// The same, then the expanded bytes written to a file.
void RawInflateAndWrite(benchmark::State& state) {
  const common::InputFile in(g_archive);
  common::Bytes packed(g_member_size), out(kMemberData);
  const auto target = g_folder / "raw.bin";
  for (auto _ : state) {
    in.ReadAt(kLead, packed.data(), packed.size());
    uLongf len = static_cast<uLongf>(out.size());
    z_stream zs{};
    inflateInit2(&zs, 15 + 16);
    zs.next_in = packed.data();
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(len);
    if (inflate(&zs, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
    inflateEnd(&zs);
    // The write covers the whole kMemberData-byte buffer, which matches what ExpandMember
    // produces.
    if (!common::WriteFileAtomic(target, out, false)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kMemberData));
}

// Real time is used because file I/O waits are part of what is compared.
BENCHMARK(ExpandMember)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawInflate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawInflateAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Setup has to run before the benchmarks, since they read g_archive and g_member_size.
int main(int argc, char** argv) {
  Setup();
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Member expansion to a file vs raw inflate in memory", "ExpandMember",
                      "RawInflate");
  reporter.PrintRatio("Member expansion to a file vs raw inflate and a plain write", "ExpandMember",
                      "RawInflateAndWrite");
  benchmark::Shutdown();
  std::filesystem::remove_all(g_folder);
  return 0;
}
