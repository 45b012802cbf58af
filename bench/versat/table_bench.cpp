// Loading and saving a 2000-row table in both formats through the editor's file routines,
// beside a plain read and a plain write of the same file's bytes.
//
//   table_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "versat/table_file.h"
#include "versat/table_generator.h"

namespace {

// Per-process folder holding both source files and the output; main removes it at the end.
std::filesystem::path g_dir;
// Built once in main; it is used to write both source files and is what every Save iteration
// writes.
versat::Table g_table;

// One source file per format, written in main before any benchmark runs; every write goes to the
// single Target path.
std::filesystem::path Source(versat::TableFormat f) {
  return g_dir / (f == versat::TableFormat::kHmm3 ? "hmm3.txt" : "hmm4.txt");
}
std::filesystem::path Target() {
  return g_dir / "out.txt";
}

// Each iteration parses the whole file through the editor's reader; a missing table marks the run
// as failed.
void Load(benchmark::State& state, versat::TableFormat f) {
  for (auto _ : state) {
    auto read = versat::ReadTableFile(Source(f));
    if (!read.table) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(read.table);
  }
}

// Baseline for Load: the same file read whole, with no parsing.
void PlainRead(benchmark::State& state, versat::TableFormat f) {
  for (auto _ : state) {
    auto data = common::ReadWholeFile(Source(f));
    if (!data) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(data);
  }
}

// WriteTableFile returns an empty value on success, so anything else counts as a failed save.
void Save(benchmark::State& state, versat::TableFormat f) {
  for (auto _ : state)
    if (!versat::WriteTableFile(Target(), g_table, f).empty()) state.SkipWithError("save failed");
}

// The same bytes through the same write-beside-and-rename, which syncs before the rename.
void AtomicWrite(benchmark::State& state, versat::TableFormat f) {
  // Read once outside the timed loop: these are the bytes WriteTableFile produced in main for the
  // same table and format.
  const auto bytes = common::ReadWholeFile(Source(f)).value();
  for (auto _ : state)
    if (!common::WriteFileAtomic(Target(), bytes)) state.SkipWithError("write failed");
}

// The same bytes written over the file in place, without a sync.
void PlainWrite(benchmark::State& state, versat::TableFormat f) {
  const auto bytes = common::ReadWholeFile(Source(f)).value();
  for (auto _ : state) {
    // Truncates and rewrites Target each iteration; a failed open or a short write marks the run
    // as failed, and the descriptor is closed whenever the open succeeded.
    const int fd = ::open(Target().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) ::close(fd);
    if (!ok) state.SkipWithError("write failed");
  }
}

constexpr auto kHmm3 = versat::TableFormat::kHmm3;
constexpr auto kHmm4 = versat::TableFormat::kHmm4;

// Each function is registered with the format bound as its extra argument, which gives names such
// as Load/Hmm3 that PrintRatio looks up below.
BENCHMARK_CAPTURE(Load, Hmm3, kHmm3)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(PlainRead, Hmm3, kHmm3)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Load, Hmm4, kHmm4)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(PlainRead, Hmm4, kHmm4)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Save, Hmm3, kHmm3)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(AtomicWrite, Hmm3, kHmm3)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(PlainWrite, Hmm3, kHmm3)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(Save, Hmm4, kHmm4)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(AtomicWrite, Hmm4, kHmm4)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(PlainWrite, Hmm4, kHmm4)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  g_dir = std::filesystem::temp_directory_path() / ("table_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(g_dir);
  // The 2000 rows and 12 columns here must be kept in step by hand with the counts in the printf
  // below.
  g_table = benchutil::MakeSyntheticTable(2000, 12);
  // Both source files must exist before the benchmarks run; a failed write exits with status 1
  // before Initialize.
  for (const auto f : {kHmm3, kHmm4}) {
    if (!versat::WriteTableFile(Source(f), g_table, f).empty()) {
      std::fprintf(stderr, "cannot write %s\n", Source(f).c_str());
      return 1;
    }
    std::printf("%s: 2000 rows x 12 columns, %ju bytes\n", Source(f).filename().c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(Source(f))));
  }

  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("HMMIII load vs plain read", "Load/Hmm3", "PlainRead/Hmm3");
  reporter.PrintRatio("HMMIV load vs plain read", "Load/Hmm4", "PlainRead/Hmm4");
  // Each save is measured against two floors: the synced write-and-rename and a plain overwrite
  // without a sync.
  reporter.PrintRatio("HMMIII save vs synced atomic write", "Save/Hmm3", "AtomicWrite/Hmm3");
  reporter.PrintRatio("HMMIII save vs plain write", "Save/Hmm3", "PlainWrite/Hmm3");
  reporter.PrintRatio("HMMIV save vs synced atomic write", "Save/Hmm4", "AtomicWrite/Hmm4");
  reporter.PrintRatio("HMMIV save vs plain write", "Save/Hmm4", "PlainWrite/Hmm4");
  benchmark::Shutdown();
  std::filesystem::remove_all(g_dir);
  return 0;
}
