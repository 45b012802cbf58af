// The quick viewer's pictures: 1000 game pictures and 1000 DEF frames decoded for preview as
// the viewer asks for them (each entry read afresh from the archive), beside reading the same
// entries' bytes in the same run: the ratio is what decoding adds to reading.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/ratio_reporter.h"
#include "formats/archive_opening.h"
#include "formats/def_fixture.h"
#include "support/lod_fixture.h"
#include "support/null_view.h"
#include "support/picture_fixture.h"
#include "vaultic/viewer/entry_bytes.h"
#include "vaultic/viewer/entry_preview.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The archive holds the pictures first and then the sprites, so sprite s sits at table index
// kPictures + s.
constexpr int kPictures = 1000;
constexpr int kSprites = 20;
constexpr int kFramesPerSprite = 50;  // 1000 frames in all

// Per-process folder holding the archive and the work folder; main removes it at the end.
std::filesystem::path g_folder;
// Opened once in Setup and shared by all four benchmarks, so opening time stays outside every
// measurement.
formats::OpenArchive g_archive;
// Work folder passed to every RenderPreview call.
std::filesystem::path g_work;

// Game pictures of the sizes the game uses most: portraits, small icons, panels.
Bytes Picture(int i, std::mt19937& rng) {
  // Sizes are taken in turn by i % 4, so P0 and P4 are 58 x 64 and P3 is 200 x 150; s[0] is the
  // row length in the pixel pattern.
  static constexpr std::uint32_t kSizes[][2] = {{58, 64}, {82, 93}, {32, 32}, {200, 150}};
  const auto* s = kSizes[i % 4];
  Bytes pixels(std::size_t{s[0]} * s[1]);
  for (std::size_t p = 0; p < pixels.size(); ++p)
    pixels[p] = static_cast<std::uint8_t>((p % s[0]) / 4 + (p / s[0]) / 3 + rng() % 3);
  Bytes palette(768);
  // c * 7 wraps in the cast: entry 40 gives 280, stored as 24.
  for (std::size_t c = 0; c < palette.size(); ++c) palette[c] = static_cast<std::uint8_t>(c * 7);
  return fixtures::MakePcx(static_cast<std::uint32_t>(pixels.size()), s[0], s[1], pixels, palette);
}

// A creature of 150 x 120 with 50 frames of compression 1: a moving blob over index 0, its
// rows as runs of 0 and literal segments.
Bytes Sprite(int s) {
  constexpr std::uint32_t w = 150, h = 120;
  fixtures::DefFixture def{.width = w, .height = h};
  fixtures::DefFixtureGroup group{.id = 0};
  for (int f = 0; f < kFramesPerSprite; ++f) {
    std::vector<Bytes> rows;
    // The centre moves along x by up to 20 pixels with sin(f + s), so every frame of every sprite
    // differs.
    const double cx = w / 2.0 + 20 * std::sin(f + s), cy = h / 2.0;
    for (std::uint32_t y = 0; y < h; ++y) {
      Bytes row;
      std::uint32_t x = 0;
      // Splits each row into maximal runs that lie all inside or all outside an ellipse of
      // half-axes 50 and 45; the cap of 256 keeps n - 1 within one byte.
      while (x < w) {
        const bool inside = std::hypot((x - cx) / 50.0, (y - cy) / 45.0) < 1.0;
        std::uint32_t n = 1;
        while (x + n < w && n < 256 &&
               (std::hypot((x + n - cx) / 50.0, (y - cy) / 45.0) < 1.0) == inside)
          ++n;
        // An inside run is 0xFF, the length minus one and n literal indices from 8 to 207; an
        // outside run is 0 and the length minus one, with no pixel data.
        if (inside) {
          row.push_back(0xFF);
          row.push_back(static_cast<std::uint8_t>(n - 1));
          for (std::uint32_t k = 0; k < n; ++k)
            row.push_back(static_cast<std::uint8_t>(8 + (x + k + y + f) % 200));
        } else {
          row.push_back(0);
          row.push_back(static_cast<std::uint8_t>(n - 1));
        }
        x += n;
      }
      rows.push_back(std::move(row));
    }
    // The group refers to frames by position in def.frames; it is recorded before the push, so it
    // is the index of the new frame.
    group.frames.push_back(def.frames.size());
    def.frames.push_back({.name = "f" + std::to_string(f) + ".pcx",
                          .compression = 1,
                          .width = w,
                          .height = h,
                          .data = fixtures::SegmentData(rows)});
  }
  def.groups.push_back(group);
  return fixtures::BuildDef(def);
}

// Returns true only if the archive opens and its table has exactly kPictures + kSprites entries,
// which the benchmarks' index arithmetic depends on.
bool Setup() {
  g_folder =
      std::filesystem::temp_directory_path() / ("preview_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder / "work");
  g_work = g_folder / "work";
  // Fixed seed, so every run times the same pictures.
  std::mt19937 rng(7);
  std::vector<fixtures::LodFixtureEntry> entries;
  for (int i = 0; i < kPictures; ++i)
    entries.push_back({"P" + std::to_string(i) + ".PCX", Picture(i, rng)});
  for (int s = 0; s < kSprites; ++s)
    entries.push_back({"S" + std::to_string(s) + ".DEF", Sprite(s)});
  fixtures::WriteFile(g_folder / "preview.lod", fixtures::BuildLod(entries));
  fixtures::NullView view;
  return formats::Opens(g_archive, view, g_folder / "preview.lod", {}) &&
         g_archive.table.size() == kPictures + kSprites;
}

void PreviewPictures(benchmark::State& state) {
  for (auto _ : state)
    for (std::uint32_t i = 0; i < kPictures; ++i) {
      const auto p = vaultic::RenderPreview(g_archive, {i, 4, 1, true}, {}, g_work);
      // SkipWithError does not leave the inner loop, so the rest of this pass's pictures are still
      // rendered.
      if (!p.picture.ok()) state.SkipWithError(p.picture.message.c_str());
      benchmark::DoNotOptimize(p.picture.bytes.data());
    }
}

void ReadPictures(benchmark::State& state) {
  common::Bytes bytes;
  for (auto _ : state)
    for (std::uint32_t i = 0; i < kPictures; ++i) {
      // An empty return means success, so any text marks the read as failed.
      if (!vaultic::ReadEntryBytes(g_archive, i, bytes).empty()) state.SkipWithError("read");
      benchmark::DoNotOptimize(bytes.data());
    }
}

void PreviewDefFrames(benchmark::State& state) {
  for (auto _ : state)
    for (std::uint32_t s = 0; s < kSprites; ++s)
      for (std::uint32_t f = 1; f <= kFramesPerSprite; ++f) {
        const auto p = vaultic::RenderPreview(g_archive, {kPictures + s, 7, f, false}, {}, g_work);
        if (!p.picture.ok()) state.SkipWithError(p.picture.message.c_str());
        benchmark::DoNotOptimize(p.picture.bytes.data());
      }
}

// The viewer reads the sprite again for every frame; so does the baseline.
void ReadDefFrames(benchmark::State& state) {
  common::Bytes bytes;
  for (auto _ : state)
    for (std::uint32_t s = 0; s < kSprites; ++s)
      for (std::uint32_t f = 1; f <= kFramesPerSprite; ++f) {
        if (!vaultic::ReadEntryBytes(g_archive, kPictures + s, bytes).empty())
          state.SkipWithError("read");
        benchmark::DoNotOptimize(bytes.data());
      }
}

}  // namespace

int main(int argc, char** argv) {
  if (!Setup()) {
    std::fprintf(stderr, "preview_bench: could not build the archive\n");
    return 1;
  }
  using Bench = void (*)(benchmark::State&);
  // Registered at run time, after Setup has succeeded, under the same names PrintRatio is given
  // below.
  const std::pair<const char*, Bench> benches[] = {{"PreviewPictures", PreviewPictures},
                                                   {"ReadPictures", ReadPictures},
                                                   {"PreviewDefFrames", PreviewDefFrames},
                                                   {"ReadDefFrames", ReadDefFrames}};
  for (const auto& [name, fn] : benches)
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Preview of 1000 game pictures vs reading their bytes", "PreviewPictures",
                      "ReadPictures");
  reporter.PrintRatio("Preview of 1000 DEF frames (20 sprites of 50, 150x120) vs reading them",
                      "PreviewDefFrames", "ReadDefFrames");
  benchmark::Shutdown();
  // Removes the archive and the work folder after every benchmark has finished.
  std::filesystem::remove_all(g_folder);
  return 0;
}
