// "Extract All" of the extraction dialog on a LOD (game pictures converted to BMP), beside
// the main window's extraction of every row and beside the floor: raw inflate of every entry
// to memory plus a plain write of the same bytes.
//
//   extract_all_bench [--archive PATH] [benchmark flags]
//
// Without --archive a synthetic 10000-entry archive is used.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/archive_opening.h"
#include "formats/lod_generator.h"
#include "formats/raw_entry.h"
#include "support/null_view.h"
#include "vaultic/extract_dialogs/extract_run.h"

namespace {

// Either the --archive path or the synthetic LOD that main writes; set before any benchmark runs.
std::filesystem::path g_archive;
// Root of the extracted output; each benchmark writes into its own subfolder (all, rows, raw), so
// none of them overwrites another's files.
std::filesystem::path g_out;

// Opens through the ordinary opening path with a view that draws nothing; on failure it marks the
// benchmark as skipped, and the caller returns before its timed loop.
bool OpenArchive(formats::OpenArchive& archive, benchmark::State& state) {
  fixtures::NullView view;
  if (formats::Opens(archive, view, g_archive, {})) return true;
  state.SkipWithError("cannot open the archive");
  return false;
}

// The archive is opened once, outside the timed loop, so only extraction is measured; the progress
// callback does nothing.
void ExtractAllDialog(benchmark::State& state) {
  formats::OpenArchive archive;
  if (!OpenArchive(archive, state)) return;
  std::size_t failures = 0;
  for (auto _ : state) {
    const auto report = vaultic::ExtractAll(archive, g_out / "all", vaultic::H4rNaming::FullName,
                                            {}, [](std::size_t, std::size_t) {});
    // Only the last iteration's count is kept, and it is reported as the failed_rows counter.
    failures = report.failures.size();
  }
  state.counters["failed_rows"] = static_cast<double>(failures);
}

// The row list is built once, outside the timing; each row pairs an entry index with the code
// ExtractAllTypeCode returns for the archive kind and the entry name.
void ExtractEveryRow(benchmark::State& state) {
  formats::OpenArchive archive;
  if (!OpenArchive(archive, state)) return;
  std::vector<formats::ExtractRow> rows;
  for (std::uint32_t i = 0; i < archive.FileCount(); ++i)
    rows.push_back({i, vaultic::ExtractAllTypeCode(archive.kind, archive.table[i].name)});
  for (auto _ : state) formats::ExtractRows(archive, rows, g_out / "rows", {});
}

// Reads the LOD directory directly, bypassing the application's opening, then inflates each entry
// into one reused buffer and writes it to a file named by its index.
void RawInflateAndWrite(benchmark::State& state) {
  formats::TLOD lod;
  lod.FileName = g_archive;
  lod.ReadDirectory();
  common::InputFile in(g_archive);
  const auto raw_dir = g_out / "raw";
  std::filesystem::create_directories(raw_dir);
  std::vector<std::uint8_t> packed, out(formats::kLodWorkBufferSize);
  for (auto _ : state) {
    for (std::uint32_t i = 0; i < lod.header().count; ++i) {
      const auto& e = lod.directory()[i];
      // An entry larger than the work buffer is neither inflated nor written in this floor.
      if (e.size > out.size()) continue;
      benchutil::RawReadEntry(in, e.offset, e.size, e.packed_size, packed, out.data());
      const auto target = raw_dir / std::to_string(i);
      const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0) {
        benchmark::DoNotOptimize(::write(fd, out.data(), e.size));
        ::close(fd);
      }
    }
  }
}

BENCHMARK(ExtractAllDialog)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExtractEveryRow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawInflateAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::string archive = benchutil::TakeOption(argc, argv, "--archive");
  const auto scratch = std::filesystem::temp_directory_path() / "extract_all_bench";
  std::filesystem::create_directories(scratch);
  // An empty result means no --archive was given, so a synthetic LOD is written into the scratch
  // folder.
  if (archive.empty()) {
    archive = (scratch / "synthetic.lod").string();
    benchutil::WriteSyntheticLod(archive);
  }
  g_archive = archive;
  g_out = scratch / "out";

  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Both ratios use ExtractAllDialog as the numerator; the aims appear only in the printed
  // captions.
  reporter.PrintRatio("\"Extract All\" vs raw inflate + plain write (aim <= 1.30)",
                      "ExtractAllDialog", "RawInflateAndWrite");
  reporter.PrintRatio("\"Extract All\" vs the extraction command on every row (aim <= 1.00)",
                      "ExtractAllDialog", "ExtractEveryRow");
  benchmark::Shutdown();
  // Removes the synthetic archive and all extracted output; an --archive file outside this folder
  // is left in place.
  std::filesystem::remove_all(scratch);
  return 0;
}
