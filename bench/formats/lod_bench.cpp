// Reading a LOD's directory and every entry through the archive component, beside raw zlib
// inflate of the same packed bytes read straight from the file.
//
//   lod_bench [--archive PATH] [benchmark flags]
//
// Without --archive a synthetic 10000-entry archive is written to the temporary folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/lod/Lod.h"
#include "formats/lod_generator.h"
#include "formats/raw_entry.h"

namespace {

// Set once in main before LoadEntries, either to the --archive path or to the synthetic file
// written to the temporary folder.
std::filesystem::path g_archive;

// The directory fields RawInflate needs. As RawReadEntry uses them, size is the entry's unpacked
// length and packed_size its length on disk, with 0 meaning the bytes are stored unpacked.
struct RawEntry {
  std::uint32_t offset, size, packed_size;
};

std::vector<RawEntry> g_entries;

// Reads the directory once, outside any timing, so the raw baseline never goes through the archive
// component; on failure the process exits, since neither benchmark can run.
void LoadEntries() {
  formats::TLOD lod;
  lod.FileName = g_archive;
  if (!lod.ReadDirectory()) {
    std::fprintf(stderr, "cannot read %s\n", g_archive.c_str());
    std::exit(1);
  }
  for (std::uint32_t i = 0; i < lod.header().count; ++i) {
    const auto& e = lod.directory()[i];
    g_entries.push_back({e.offset, e.size, e.packed_size});
  }
}

// Each iteration reads the directory again and extracts every entry into the reused lod object;
// bytes sums the extracted sizes of successful extractions over all iterations.
void ArchivePath(benchmark::State& state) {
  formats::TLOD lod;
  lod.FileName = g_archive;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    if (!lod.ReadDirectory()) state.SkipWithError("ReadDirectory failed");
    for (std::uint32_t i = 0; i < lod.header().count; ++i) {
      if (lod.ExtractEntry(i, 0, {})) bytes += static_cast<std::int64_t>(lod.data().size());
      benchmark::DoNotOptimize(lod.data().data());
    }
  }
  state.SetBytesProcessed(bytes);
}

void RawInflate(benchmark::State& state) {
  common::InputFile in(g_archive);
  std::vector<std::uint8_t> packed, out(formats::kLodWorkBufferSize);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& e : g_entries) {
      // Entries larger than the work buffer are skipped, so uncompress never writes past out; they
      // are also left out of bytes.
      if (e.size > out.size()) continue;
      benchutil::RawReadEntry(in, e.offset, e.size, e.packed_size, packed, out.data());
      bytes += e.size;
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(bytes);
}

BENCHMARK(ArchivePath)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawInflate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::string archive = benchutil::TakeOption(argc, argv, "--archive");
  std::filesystem::path temp;
  if (archive.empty()) {
    temp = std::filesystem::temp_directory_path() / "lod_bench_synthetic.lod";
    benchutil::WriteSyntheticLod(temp);
    archive = temp.string();
  }
  g_archive = archive;
  LoadEntries();
  std::printf("archive: %s, %zu entries, %ju bytes\n", g_archive.c_str(), g_entries.size(),
              static_cast<std::uintmax_t>(std::filesystem::file_size(g_archive)));

  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The ratio is ArchivePath time over RawInflate time, so 1.10 means the component is 10% slower
  // than reading and inflating directly.
  reporter.PrintRatio("LOD read and extract vs raw inflate (aim <= 1.10)", "ArchivePath",
                      "RawInflate");
  benchmark::Shutdown();
  // Only the synthetic archive is removed; an archive named with --archive is left in place.
  if (!temp.empty()) std::filesystem::remove(temp);
  return 0;
}
