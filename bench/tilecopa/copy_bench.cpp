// A whole Tilecopa run on two 144 x 144 two-Level maps with a few thousand Locations each,
// beside a plain copy of the same files (both read whole, the target written out).
//
//   tilecopa_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>

#include "common/ratio_reporter.h"
#include "map_generator.h"
#include "tilecopa/copy/run_copy.h"
#include "tilecopa/layout/map_layout.h"

namespace {

// Per-process scratch folder under the temporary directory, named with the pid so that two runs at
// once keep separate maps; main removes it after the benchmarks.
std::filesystem::path g_folder;
// Paths set once in main before any benchmark runs; both benchmarks write g_output, so each
// iteration overwrites the previous one's result.
std::string g_source, g_target, g_output;

// Discards everything while reporting success, so the copy's messages add no terminal or file
// output to the timing.
class NullBuffer : public std::streambuf {
 protected:
  // Returning c instead of EOF tells the stream the character was accepted, so out never enters a
  // failed state.
  int overflow(int c) override { return c; }
  // Reports all n characters as written, keeping bulk writes on the same no-op path.
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Sizes the buffer from the file size and then reads until it is full; a read returning 0 or an
// error ends the loop and leaves the unread tail zero-filled.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::size_t done = 0;
  // read may return fewer bytes than asked, so the loop continues from the offset already reached.
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

// Creates or truncates the file and then writes in a loop, for the same partial-transfer reason as
// ReadAll.
void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// Each iteration is one complete run_copy with the same twelve arguments; a nonzero return marks
// the benchmark as skipped with an error instead of ending the program.
void TilecopaRun(benchmark::State& state) {
  NullBuffer null;
  std::ostream out(&null);
  const std::vector<std::string> args = {"Tilecopa", g_source, g_target, g_output, "20", "30",
                                         "50",       "40",     "64",     "64",     "1",  "0"};
  for (auto _ : state) {
    if (tilecopa::run_copy(args, out, nullptr) != 0) state.SkipWithError("copy failed");
  }
}

void PlainCopy(benchmark::State& state) {
  for (auto _ : state) {
    const auto source = ReadAll(g_source);
    const auto target = ReadAll(g_target);
    // The source bytes are not used otherwise, so this keeps their read from being dropped.
    benchmark::DoNotOptimize(source.data());
    WriteAll(g_output, target);
  }
}

// Wall-clock time, because most of the work is file I/O that CPU time would not count.
BENCHMARK(TilecopaRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Walks each generated map with the tool's own layout reader and exits if the walk fails, so a
// generator that no longer matches the reader stops the program before any timing.
void Describe(const std::string& path) {
  const auto bytes = ReadAll(path);
  tilecopa::MapLayout layout;
  if (tilecopa::WalkMap(bytes, layout) != tilecopa::LayoutStatus::Ok) {
    std::fprintf(stderr, "generated map %s does not walk\n", path.c_str());
    std::exit(1);
  }
  std::printf("%s: %zu bytes, N %d, %d templates, %d Locations\n",
              std::filesystem::path(path).filename().c_str(), bytes.size(), layout.header.size,
              layout.templateCount, layout.locationCount);
}

}  // namespace

int main(int argc, char** argv) {
  g_folder =
      std::filesystem::temp_directory_path() / ("tilecopa_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder);
  g_source = (g_folder / "source.h3m").string();
  g_target = (g_folder / "target.h3m").string();
  g_output = (g_folder / "output.h3m").string();
  // The source keeps the spec defaults; the target changes only the Location count and the seed,
  // so the two maps differ in tiles, Locations and the even-numbered template names.
  WriteAll(g_source, tilecopa_bench::GenerateMap({.seed = 1}));
  WriteAll(g_target, tilecopa_bench::GenerateMap({.locations = 3500, .seed = 2}));
  Describe(g_source);
  Describe(g_target);

  // Called after the maps are written, so every benchmark finds its files; it also takes the
  // benchmark flags out of argv.
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Tilecopa run vs plain copy of the same files", "TilecopaRun", "PlainCopy");
  benchmark::Shutdown();
  // Runs only after every benchmark has finished, and removes both maps and the output.
  std::filesystem::remove_all(g_folder);
  return 0;
}
