// Extracting every entry of a LOD to a folder (game pictures converted to BMP), beside raw
// inflate of every entry to memory plus a plain write of the same bytes.
//
//   extract_bench [--archive PATH] [--out DIR] [benchmark flags]
//
// Without --archive a synthetic 10000-entry archive is used. With --out, DIR is left holding
// exactly what extracting every row writes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/archive_opening.h"
#include "formats/extraction.h"
#include "formats/lod_generator.h"
#include "formats/raw_entry.h"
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

void ExtractAll(benchmark::State& state) {
  formats::OpenArchive archive;
  fixtures::NullView view;
  if (!formats::Opens(archive, view, g_archive, {})) {
    state.SkipWithError("cannot open the archive");
    return;
  }
  const auto rows = AllRows(archive);
  std::uint32_t failures = 0;
  for (auto _ : state) {
    auto report = formats::ExtractRows(archive, rows, g_out, {});
    failures = static_cast<std::uint32_t>(report.failures.size());
  }
  state.counters["failed_rows"] = failures;
}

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
      if (e.size > out.size()) continue;
      benchutil::RawReadEntry(in, e.offset, e.size, e.packed_size, packed, out.data());
      const auto target = raw_dir / std::to_string(i);
      int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0) {
        benchmark::DoNotOptimize(::write(fd, out.data(), e.size));
        ::close(fd);
      }
    }
  }
  std::filesystem::remove_all(raw_dir);
}

BENCHMARK(ExtractAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawInflateAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  std::string archive = benchutil::TakeOption(argc, argv, "--archive");
  std::string out = benchutil::TakeOption(argc, argv, "--out");
  const auto scratch = std::filesystem::temp_directory_path() / "extract_bench";
  std::filesystem::create_directories(scratch);
  if (archive.empty()) {
    archive = (scratch / "synthetic.lod").string();
    benchutil::WriteSyntheticLod(archive);
  }
  g_archive = archive;
  g_out = out.empty() ? scratch / "out" : std::filesystem::path(out);

  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Extract every entry vs raw inflate + plain write (aim <= 1.30)",
                      "ExtractAll", "RawInflateAndWrite");
  benchmark::Shutdown();
  std::filesystem::remove_all(scratch);
  return 0;
}
