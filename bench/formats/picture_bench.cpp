// Game picture conversions on 800 x 600 pictures at both depths, each beside a plain copy of
// the same bytes (read the input, write it out unchanged) measured in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/bmp/bmp_writer.h"
#include "formats/pcx/bmp_to_pcx.h"
#include "formats/pcx/pcx_to_bmp.h"

namespace {

// Both depths use these sizes: an 8-bit row is 800 bytes, a 24-bit row 2400.
constexpr std::uint32_t kWidth = 800;
constexpr std::uint32_t kHeight = 600;

std::filesystem::path g_folder;

// The PCX bytes are made once in Setup from the same BMP, so PcxToBmp times only the conversion
// and the write.
struct Picture {
  std::filesystem::path bmp_path;  // the BMP on disk
  common::Bytes pcx;               // the same picture as a game PCX entry
};
// Benchmarks pick their picture with state.range(0), which Register sets to 0 for 8-bit and 1 for
// 24-bit.
Picture g_pictures[2];  // 8 and 24 bits

// Smooth gradients with a little noise, so the bytes look like a painted picture.
common::Bytes MakeBmp(unsigned bits) {
  auto w = formats::BmpWriter::Create(kWidth, kHeight, bits, {800, 600, 0, 0});
  // Seeding with the depth makes each picture the same from run to run.
  std::mt19937 rng(bits);
  for (std::size_t i = 0; i < 256; ++i)
    w->SetPaletteEntry(i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>(i * 3));
  const std::uint32_t bytes_per_pixel = bits / 8;
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    std::uint8_t* row = w->TopRow(y);
    // Each byte is a gradient x/3 + y/2 plus noise 0 to 7, truncated to 8 bits; at x = 30, y = 10
    // it is 15 plus noise.
    for (std::uint32_t x = 0; x < kWidth * bytes_per_pixel; ++x)
      row[x] = static_cast<std::uint8_t>((x / 3 + y / 2) + (rng() & 7));
  }
  return w->Take();
}

void Setup() {
  g_folder =
      std::filesystem::temp_directory_path() / ("picture_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder);
  for (int i = 0; i < 2; ++i) {
    const unsigned bits = i == 0 ? 8 : 24;
    const auto bmp = MakeBmp(bits);
    g_pictures[i].bmp_path = g_folder / ("picture" + std::to_string(bits) + ".bmp");
    common::WriteFileAtomic(g_pictures[i].bmp_path, bmp, false);
    // BmpToPcxBytes produces the entry that PcxToBmp later reads back.
    g_pictures[i].pcx = formats::BmpToPcxBytes(bmp).bytes;
  }
}

// Writes out.bmp again each iteration; bytes processed counts the PCX input size times the
// iterations.
void PcxToBmp(benchmark::State& state) {
  const Picture& p = g_pictures[state.range(0)];
  const auto out = g_folder / "out.bmp";
  for (auto _ : state)
    if (!formats::PcxToBmp(p.pcx, out).ok()) state.SkipWithError("PcxToBmp failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.pcx.size()));
}

// Baseline for PcxToBmp: the same entry bytes written with the same atomic write, so the ratio
// isolates the conversion cost.
void CopyPcxEntry(benchmark::State& state) {
  const Picture& p = g_pictures[state.range(0)];
  const auto out = g_folder / "copy.bin";
  for (auto _ : state)
    if (!common::WriteFileAtomic(out, p.pcx, false)) state.SkipWithError("write failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.pcx.size()));
}

// Reads the BMP from disk and writes its PCX into g_folder each iteration; no byte count is
// reported.
void BmpToPcx(benchmark::State& state) {
  const Picture& p = g_pictures[state.range(0)];
  for (auto _ : state)
    if (!formats::BmpToPcx(p.bmp_path, g_folder).ok()) state.SkipWithError("BmpToPcx failed");
}

// Baseline for BmpToPcx: a whole-file read and an atomic write of the unchanged bytes per
// iteration.
void CopyBmpFile(benchmark::State& state) {
  const Picture& p = g_pictures[state.range(0)];
  const auto out = g_folder / "copy.bin";
  for (auto _ : state) {
    auto bytes = common::ReadWholeFile(p.bmp_path);
    if (!bytes || !common::WriteFileAtomic(out, *bytes, false)) state.SkipWithError("copy failed");
  }
}

// One name per depth, as the ratio reporter keys its figures by name.
void Register() {
  const struct {
    const char* name;
    void (*run)(benchmark::State&);
  } runs[] = {{"PcxToBmp", PcxToBmp},
              {"CopyPcxEntry", CopyPcxEntry},
              {"BmpToPcx", BmpToPcx},
              {"CopyBmpFile", CopyBmpFile}};
  // Names such as "PcxToBmp8" must match the names passed to PrintRatio in main exactly, or those
  // ratios cannot be found.
  for (const auto& r : runs)
    for (int depth : {8, 24})
      benchmark::RegisterBenchmark((std::string(r.name) + std::to_string(depth)).c_str(), r.run)
          ->Arg(depth == 8 ? 0 : 1)
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  // Setup must come first, since every benchmark reads g_pictures and g_folder; Register must come
  // before RunSpecifiedBenchmarks.
  Setup();
  Register();
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("PcxToBmp 8-bit 800x600 vs copy of the entry", "PcxToBmp8", "CopyPcxEntry8");
  reporter.PrintRatio("PcxToBmp 24-bit 800x600 vs copy of the entry", "PcxToBmp24",
                      "CopyPcxEntry24");
  reporter.PrintRatio("BmpToPcx 8-bit 800x600 vs copy of the BMP", "BmpToPcx8", "CopyBmpFile8");
  reporter.PrintRatio("BmpToPcx 24-bit 800x600 vs copy of the BMP", "BmpToPcx24", "CopyBmpFile24");
  benchmark::Shutdown();
  // Removes the pictures and every output the benchmarks wrote.
  std::filesystem::remove_all(g_folder);
  return 0;
}
