// Extracting every entry of a LOD to a folder (game pictures converted to BMP), one row after
// another and spread over the machine's cores, beside the floor: raw inflate of every entry
// to memory plus a plain write of the same bytes.
//
//   extract_bench [--archive PATH] [--out DIR] [--runs N] [benchmark flags]
//   extract_bench --run serial|parallel|floor [--archive PATH] [--out DIR]
//   extract_bench --write-archive PATH
//
// Without --archive a synthetic 10000-entry archive is used. The first form runs the
// benchmarks in this process, then times each of the three as a whole process (this program
// started again with --run, N times each, into an emptied folder) and prints the ratios, the
// speedup, the core count and each process's peak memory. The second form does one pass and
// exits, for timing with `time`; it prints its peak memory. The third writes the synthetic archive
// to PATH, so that the time of a --run pass holds no archive making:
//
//   extract_bench --write-archive /tmp/a.lod
//   time extract_bench --run serial --archive /tmp/a.lod --out /tmp/x   (then rm -r /tmp/x)
// With --out (a new or empty folder),
// DIR is left holding what the last pass wrote.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "formats/lod_generator.h"
#include "formats/parallel_extraction.h"
#include "formats/raw_entry.h"
#include "formats/whole_process.h"
#include "support/null_view.h"

namespace {

std::filesystem::path g_archive;
std::filesystem::path g_out;

std::vector<formats::ExtractRow> AllRows(const formats::OpenArchive& archive) {
  std::vector<formats::ExtractRow> rows;
  for (std::uint32_t i = 0; i < archive.FileCount(); ++i) {
    const bool picture = common::LastFourUpper(archive.table[i].name) == ".PCX";
    rows.push_back({i, picture ? formats::kTypePicture : 0});
  }
  return rows;
}

// Every pass writes into an empty folder, as a first extraction does.
void EmptyOut() {
  std::filesystem::remove_all(g_out);
  std::filesystem::create_directories(g_out);
}

// One pass of extraction; the number of rows that failed, or -1 when the archive cannot be
// opened.
long ExtractPass(unsigned workers) {
  formats::OpenArchive archive;
  fixtures::NullView view;
  if (!formats::Opens(archive, view, g_archive, {})) return -1;
  const auto rows = AllRows(archive);
  const auto report = workers == 0
                          ? formats::ExtractRows(archive, rows, g_out, {}, {})
                          : formats::ExtractRowsInParallel(archive, rows, g_out, {}, workers, {});
  return static_cast<long>(report.failures.size());
}

// One pass of the floor: every entry inflated with zlib's one-call routine and written as it
// is, with one open, write and close.
void FloorPass() {
  formats::TLOD lod;
  lod.FileName = g_archive;
  lod.ReadDirectory();
  common::InputFile in(g_archive);
  std::vector<std::uint8_t> packed, out(formats::kLodWorkBufferSize);
  for (std::uint32_t i = 0; i < lod.header().count; ++i) {
    const auto& e = lod.directory()[i];
    if (e.size > out.size()) continue;
    benchutil::RawReadEntry(in, e.offset, e.size, e.packed_size, packed, out.data());
    const auto target = g_out / std::to_string(i);
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      benchmark::DoNotOptimize(::write(fd, out.data(), e.size));
      ::close(fd);
    }
  }
}

void Extract(benchmark::State& state, unsigned workers) {
  long failures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyOut();
    state.ResumeTiming();
    failures = ExtractPass(workers);
    if (failures < 0) {
      state.SkipWithError("cannot open the archive");
      return;
    }
  }
  state.counters["failed_rows"] = static_cast<double>(failures);
}

void ExtractAll(benchmark::State& state) {
  Extract(state, 0);
}
void ExtractAllParallel(benchmark::State& state) {
  Extract(state, formats::ExtractionWorkers());
}

void RawInflateAndWrite(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    EmptyOut();
    state.ResumeTiming();
    FloorPass();
  }
}

BENCHMARK(ExtractAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExtractAllParallel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawInflateAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The --run form: one pass, then the peak memory.
int RunOnce(const std::string& mode) {
  EmptyOut();
  long failures = 0;
  if (mode == "serial") {
    failures = ExtractPass(0);
  } else if (mode == "parallel") {
    failures = ExtractPass(formats::ExtractionWorkers());
  } else if (mode == "floor") {
    FloorPass();
  } else {
    std::fprintf(stderr, "--run takes serial, parallel or floor\n");
    return 2;
  }
  if (failures < 0) {
    std::fprintf(stderr, "cannot open %s\n", g_archive.c_str());
    return 1;
  }
  std::printf("%s: %ld rows failed; peak resident memory %.1f MB\n", mode.c_str(), failures,
              benchutil::PeakResidentMb());
  return 0;
}

// Each mode as a whole process, the modes taking turns so that the machine's load falls on
// all alike; the median of runs.
void WholeProcesses(int runs) {
  const char* modes[] = {"serial", "parallel", "floor"};
  std::vector<double> seconds[3], peak[3];
  bool ok = true;
  for (int r = 0; r < runs; ++r) {
    for (int m = 0; m < 3; ++m) {
      EmptyOut();
      std::fflush(stdout);
      const auto run = benchutil::RunSelf(
          {"--run", modes[m], "--archive", g_archive.string(), "--out", g_out.string()});
      ok &= run.ok;
      seconds[m].push_back(run.seconds);
      // The child's last line names its peak memory.
      const auto at = run.output.rfind("memory ");
      peak[m].push_back(at == std::string::npos ? 0 : std::stod(run.output.substr(at + 7)));
    }
  }
  if (!ok) std::printf("a whole-process run failed: its figures are not to be trusted\n");
  const double serial = benchutil::Median(seconds[0]);
  const double parallel = benchutil::Median(seconds[1]);
  const double floor = benchutil::Median(seconds[2]);
  std::printf("\nWhole processes, median of %d runs each:\n", runs);
  for (int m = 0; m < 3; ++m)
    std::printf("  %-8s %8.1f ms   peak resident memory %6.1f MB\n", modes[m],
                benchutil::Median(seconds[m]) * 1000, benchutil::Median(peak[m]));
  std::printf(
      "Whole process: extract every entry vs raw inflate + plain write (aim <= 1.15): %.3f\n",
      serial / floor);
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores >= 4)
    std::printf("Whole process: extract in parallel vs the serial floor (aim < 1.00): %.3f\n",
                parallel / floor);
  else
    std::printf("Whole process: extract in parallel vs the serial floor: %.3f\n", parallel / floor);
  std::printf("Whole process: speedup of %u workers over one: %.2fx on %u cores\n",
              formats::ExtractionWorkers(), serial / parallel, cores);
  std::printf("archive: %.1f MB; every worker holds one entry (at most %.1f MB) at a time\n",
              std::filesystem::file_size(g_archive) / 1048576.0,
              formats::kLodWorkBufferSize / 1048576.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string archive = benchutil::TakeOption(argc, argv, "--archive");
  std::string out = benchutil::TakeOption(argc, argv, "--out");
  const std::string run = benchutil::TakeOption(argc, argv, "--run");
  const std::string runs = benchutil::TakeOption(argc, argv, "--runs");
  const std::string write_archive = benchutil::TakeOption(argc, argv, "--write-archive");
  if (!write_archive.empty()) {
    benchutil::WriteSyntheticLod(write_archive);
    return 0;
  }
  const auto scratch =
      std::filesystem::temp_directory_path() / ("extract_bench." + std::to_string(::getpid()));
  const bool synthetic = archive.empty();
  if (synthetic) {
    std::filesystem::create_directories(scratch);
    archive = (scratch / "synthetic.lod").string();
    benchutil::WriteSyntheticLod(archive);
  }
  g_archive = archive;
  g_out = out.empty() ? scratch / "out" : std::filesystem::path(out);
  // The passes empty the folder before each run: it must hold nothing but what they write.
  std::error_code ec;
  if (!out.empty() && std::filesystem::exists(g_out) && !std::filesystem::is_empty(g_out, ec)) {
    std::fprintf(stderr, "%s is not empty: give a new or empty folder to --out\n", out.c_str());
    std::filesystem::remove_all(scratch);
    return 2;
  }

  int rc = 0;
  if (!run.empty()) {
    rc = RunOnce(run);
  } else {
    benchmark::Initialize(&argc, argv);
    benchutil::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Extract every entry vs raw inflate + plain write (aim <= 1.15)",
                        "ExtractAll", "RawInflateAndWrite");
    const unsigned cores = std::thread::hardware_concurrency();
    reporter.PrintRatio(cores >= 4 ? "Extract in parallel vs the serial floor (aim < 1.00)"
                                   : "Extract in parallel vs the serial floor",
                        "ExtractAllParallel", "RawInflateAndWrite");
    const double slower = reporter.PrintRatio("Serial vs parallel extraction (the speedup)",
                                              "ExtractAll", "ExtractAllParallel");
    std::printf("speedup %.2fx with %u workers on %u cores\n", slower, formats::ExtractionWorkers(),
                cores);
    benchmark::Shutdown();
    WholeProcesses(runs.empty() ? 5 : std::max(1, std::stoi(runs)));
  }
  if (out.empty()) std::filesystem::remove_all(g_out);
  std::filesystem::remove_all(scratch);
  return rc;
}
