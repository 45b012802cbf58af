// A sprite of 200 frames built from BMP files on disk into a DEF file, beside reading the
// same files and writing a file of the DEF's bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "spritana/assemble/def_assembly.h"
#include "support/lod_fixture.h"
#include "support/picture_fixture.h"

namespace {

using common::Bytes;

constexpr std::uint32_t kWidth = 160, kHeight = 120;
constexpr int kFrames = 200;

std::filesystem::path g_dir;
spritana::AssemblyRequest g_request;
Bytes g_def;

// A round figure of painted indices on index 0, moving from frame to frame.
Bytes Figure(int frame) {
  Bytes rows(std::size_t{kWidth} * kHeight, 0);
  const double cx = kWidth / 2.0 + 8 * std::sin(frame * 0.3), cy = kHeight / 2.0;
  for (std::uint32_t y = 0; y < kHeight; ++y)
    for (std::uint32_t x = 0; x < kWidth; ++x)
      if (std::hypot((x - cx) / 50.0, (y - cy) / 40.0) < 1.0)
        rows[std::size_t{y} * kWidth + x] =
            static_cast<std::uint8_t>(8 + (x / 3 + y + frame) % 200);
  return rows;
}

bool Setup() {
  g_request.format_index = 7;
  g_request.type_index = 0;
  for (int f = 0; f < kFrames; ++f) {
    const auto path = g_dir / ("f" + std::to_string(f) + ".bmp");
    fixtures::WriteFile(path, fixtures::MakeBmp({.width = kWidth, .height = kHeight}, Figure(f),
                                                fixtures::Pattern(1024)));
    g_request.lines.push_back(path.string());
    if (f % 20 == 19) g_request.lines.push_back(spritana::SeparatorLine());
  }
  if (!spritana::BuildDefFile(
           g_request, g_dir / "out.def", [](int) {}, nullptr)
           .empty())
    return false;
  const auto def = common::ReadWholeFile(g_dir / "out.def");
  if (!def) return false;
  g_def = *def;
  return true;
}

void AssembleSprite(benchmark::State& state) {
  for (auto _ : state)
    if (!spritana::BuildDefFile(
             g_request, g_dir / "out.def", [](int) {}, nullptr)
             .empty())
      state.SkipWithError("assembly failed");
}

// The frames read and a file of the DEF's size written the same way.
void ReadAndWrite(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& line : g_request.lines)
      if (!spritana::IsSeparatorLine(line)) {
        const auto bmp = common::ReadWholeFile(line);
        benchmark::DoNotOptimize(bmp->data());
      }
    if (!common::WriteFileAtomic(g_dir / "copy.def", g_def)) state.SkipWithError("write failed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  fixtures::TempDir dir;
  g_dir = dir.path();
  if (!Setup()) {
    std::fprintf(stderr, "def_assembly_bench: could not build the sprite\n");
    return 1;
  }
  benchmark::RegisterBenchmark("AssembleSprite", AssembleSprite)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("ReadAndWrite", ReadAndWrite)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("A 200-frame DEF from its BMP files vs reading them and writing its bytes",
                      "AssembleSprite", "ReadAndWrite");
  benchmark::Shutdown();
  return 0;
}
