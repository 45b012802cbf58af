// "Make" adding 1000 new 8-bit BMPs to a LOD of 9000 entries, beside two floors:
// - the old one: raw zlib level-1 deflate of the already converted game-picture bytes plus
//   appending them to the same archive;
// - the honest one, the work "Make" cannot avoid: read each BMP, convert it, write the game
//   picture into the game folder (a plain open, write, close), deflate it at level 1 and
//   append it, then bring the archive to the disk.
// The old floor leaves out the pictures "Make" must write, so its ratio compares unlike work;
// it is printed for comparison with earlier runs.
//
//   make_bench [--archive PATH] [benchmark flags]
//
// --archive names a LOD to start from (it is copied, never changed); it must leave room for
// the 1000 additions under the directory's 10000 entries.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/archive_opening.h"
#include "formats/lod_generator.h"
#include "formats/pcx/bmp_to_pcx.h"
#include "formats/rebuild.h"
#include "support/lod_fixture.h"
#include "support/null_view.h"
#include "support/picture_fixture.h"

namespace {

constexpr int kAdded = 1000;

std::filesystem::path g_scratch;
std::filesystem::path g_base;
std::vector<std::filesystem::path> g_bmps;
std::vector<std::vector<std::uint8_t>> g_pcx;  // the game pictures of g_bmps
long g_peak_before = 0;

// An 8-bit picture of flat runs with some noise, as the game's pictures are.
std::vector<std::uint8_t> Bmp8(std::mt19937& rng, std::int32_t w, std::int32_t h) {
  fixtures::ByteVector pixels(static_cast<std::size_t>(w) * h), palette(1024);
  for (auto& b : palette) b = static_cast<std::uint8_t>(rng());
  std::uint8_t colour = 0;
  for (auto& p : pixels) {
    if (rng() % 16 == 0) colour = static_cast<std::uint8_t>(rng());
    p = colour;
  }
  return fixtures::MakeBmp({.width = w, .height = h}, pixels, palette);
}

void Prepare() {
  g_scratch = std::filesystem::temp_directory_path() / "make_bench";
  std::filesystem::remove_all(g_scratch);
  std::filesystem::create_directories(g_scratch / "bmp");
  std::filesystem::create_directories(g_scratch / "game");
  std::mt19937 rng(3);
  for (int i = 0; i < kAdded; ++i) {
    auto bmp = Bmp8(rng, 32 + static_cast<int>(rng() % 200), 32 + static_cast<int>(rng() % 200));
    char name[32];
    std::snprintf(name, sizeof name, "new%04d.bmp", i);
    g_bmps.push_back(g_scratch / "bmp" / name);
    fixtures::WriteFile(g_bmps.back(), bmp);
    g_pcx.push_back(formats::BmpToPcxBytes(bmp).bytes);
  }
}

void CopyBase(const std::filesystem::path& to) {
  std::filesystem::copy_file(g_base, to, std::filesystem::copy_options::overwrite_existing);
}

void Make(benchmark::State& state) {
  const auto work = g_scratch / "work.lod";
  fixtures::NullView view;
  formats::MakeOptions options{g_scratch / "game", {}};
  for (auto _ : state) {
    state.PauseTiming();
    CopyBase(work);
    formats::OpenArchive archive;
    formats::Opens(archive, view, work, {});
    for (const auto& bmp : g_bmps)
      archive.table.push_back(
          {bmp.filename().string(), bmp.string(), 0, 0, 0, formats::FileState::fsNew});
    state.ResumeTiming();
    auto result = formats::ToolButton2Click(archive, view, options);
    if (result.status != formats::MakeStatus::kDone) {
      state.SkipWithError(result.message.c_str());
      break;
    }
  }
}

void RawDeflateAndAppend(benchmark::State& state) {
  const auto work = g_scratch / "raw.lod";
  std::vector<std::uint8_t> packed;
  for (auto _ : state) {
    state.PauseTiming();
    CopyBase(work);
    state.ResumeTiming();
    auto out = common::OutputFile::OpenExisting(work);
    std::uint64_t end = std::filesystem::file_size(work);
    for (const auto& pcx : g_pcx) {
      uLongf len = compressBound(static_cast<uLong>(pcx.size()));
      packed.resize(len);
      compress2(packed.data(), &len, pcx.data(), static_cast<uLong>(pcx.size()), 1);
      out.WriteAt(end, packed.data(), len);
      end += len;
    }
    out.Sync();
  }
}

// The game pictures under the names "Make" gives them.
std::filesystem::path GamePicture(const std::filesystem::path& bmp) {
  return formats::PcxOutputPath(bmp, g_scratch / "floor_game");
}

void ConvertWriteDeflateAndAppend(benchmark::State& state) {
  const auto work = g_scratch / "floor.lod";
  std::filesystem::create_directories(g_scratch / "floor_game");
  std::vector<std::uint8_t> packed;
  for (auto _ : state) {
    state.PauseTiming();
    CopyBase(work);
    state.ResumeTiming();
    auto out = common::OutputFile::OpenExisting(work);
    std::uint64_t end = std::filesystem::file_size(work);
    for (const auto& path : g_bmps) {
      const auto bmp = common::ReadWholeFile(path);
      const auto pcx = formats::BmpToPcxBytes(*bmp).bytes;
      const int fd =
          ::open(GamePicture(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0) {
        benchmark::DoNotOptimize(::write(fd, pcx.data(), pcx.size()));
        ::close(fd);
      }
      uLongf len = compressBound(static_cast<uLong>(pcx.size()));
      packed.resize(len);
      compress2(packed.data(), &len, pcx.data(), static_cast<uLong>(pcx.size()), 1);
      out.WriteAt(end, packed.data(), len);
      end += len;
    }
    out.Sync();
  }
}

BENCHMARK(Make)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(RawDeflateAndAppend)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ConvertWriteDeflateAndAppend)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  std::string archive = benchutil::TakeOption(argc, argv, "--archive");
  Prepare();
  if (archive.empty()) {
    g_base = g_scratch / "base.lod";
    benchutil::WriteSyntheticLod(g_base, {.entries = 10000 - kAdded});
  } else {
    g_base = archive;
  }
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  g_peak_before = before.ru_maxrss;
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Make with 1000 BMPs vs deflate + append (old floor)", "Make",
                      "RawDeflateAndAppend");
  reporter.PrintRatio(
      "Make with 1000 BMPs vs read + convert + write picture + deflate + append (aim <= 1.30)",
      "Make", "ConvertWriteDeflateAndAppend");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory of the whole run: %.1f MB (before the runs: %.1f MB)\n",
              usage.ru_maxrss / 1024.0, g_peak_before / 1024.0);
  benchmark::Shutdown();
  std::filesystem::remove_all(g_scratch);
  return 0;
}
