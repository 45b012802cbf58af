// Resolving the stand-in records of H4R archives made of little else, beside a plain read of
// the same file:
//   - the directory of a 50,000-record archive parsed and its stand-ins resolved (more
//     records than the editor opens, to show how resolution grows);
//   - the whole opening of a 20,000-record archive, the most the editor opens.
// Every stand-in names either the one real entry, listed last, or a name no record has.
//
//   h4r_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/h4r/h4r_header.h"
#include "formats/h4r/h4r_io.h"
#include "formats/h4r/h4r_opening.h"
#include "support/null_view.h"

namespace {

std::filesystem::path g_large;  // 50,000 records
std::filesystem::path g_full;   // 20,000 records

void WriteStandInArchive(const std::filesystem::path& path, std::uint32_t records) {
  const std::string real = "sound.real.h4d";
  common::Bytes file = {'H', '4', 'R', 5, 0, 0, 0, 0};
  const std::uint32_t data_offset = static_cast<std::uint32_t>(file.size());
  file.insert(file.end(), {1, 2, 3, 4});
  common::PutU32(file.data() + 4, static_cast<std::uint32_t>(file.size()));
  common::AppendU32(file, records);
  for (std::uint32_t i = 0; i + 1 < records; ++i) {
    formats::H4rEntry e;
    e.name = "sound.alias" + std::to_string(i) + ".h4d";
    e.second_string = i % 2 ? real : "sound.missing" + std::to_string(i) + ".h4d";
    formats::SerializeH4rEntry(e, file);
  }
  formats::SerializeH4rEntry(formats::MakeH4rEntry(real, data_offset, 4, 4), file);
  common::WriteFileAtomic(path, file, /*sync=*/false, nullptr);
}

common::Bytes ReadWhole(const std::filesystem::path& path) {
  const common::InputFile in(path);
  common::Bytes bytes(static_cast<std::size_t>(in.size()));
  in.ReadAt(0, bytes.data(), bytes.size());
  return bytes;
}

// The directory as the opener reads it, then the stand-ins resolved.
void ResolveStandIns50000(benchmark::State& state) {
  for (auto _ : state) {
    const common::Bytes file = ReadWhole(g_large);
    std::size_t pos = common::GetU32(file.data() + 4);
    const std::uint32_t count = common::GetU32(file.data() + pos);
    pos += 4;
    formats::FileTable table(count);
    for (formats::FileRecord& r : table) {
      auto e = formats::ParseH4rEntry(file, &pos);
      if (!e) {
        state.SkipWithError("the directory does not read back");
        return;
      }
      r.name = std::move(e->name);
      r.second_name = std::move(e->second_string);
      r.offset = e->offset;
      r.size = e->stored_length;
      r.packed_size = e->unpacked_length;
    }
    benchmark::DoNotOptimize(formats::H4rCacheRecords(table));
  }
}

void PlainRead50000(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(g_large));
}

void OpenH4r20000(benchmark::State& state) {
  for (auto _ : state) {
    formats::OpenArchive archive;
    fixtures::NullView view;
    if (!formats::OpenH4r(archive, view, g_full, {})) {
      state.SkipWithError("the archive does not open");
      return;
    }
    benchmark::DoNotOptimize(archive.table.data());
  }
}

void PlainRead20000(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(g_full));
}

BENCHMARK(ResolveStandIns50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainRead50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenH4r20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainRead20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const auto scratch = std::filesystem::temp_directory_path() / "h4r_bench";
  std::filesystem::create_directories(scratch);
  g_large = scratch / "stand_ins_50000.h4r";
  g_full = scratch / "stand_ins_20000.h4r";
  WriteStandInArchive(g_large, 50000);
  WriteStandInArchive(g_full, 20000);

  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Parse and resolve 50,000 stand-ins vs plain read", "ResolveStandIns50000",
                      "PlainRead50000");
  reporter.PrintRatio("Open a 20,000-record stand-in archive vs plain read", "OpenH4r20000",
                      "PlainRead20000");
  benchmark::Shutdown();
  std::filesystem::remove_all(scratch);
  return 0;
}
