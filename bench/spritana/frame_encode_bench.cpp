// A creature sprite of 100 frames the way the builder makes it: every frame's BMP gets its
// shadow and is encoded with compression 1, and every record is decoded back onto the
// canvas; both beside a plain copy of the same frames' pixels measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "common/bytes.h"
#include "common/ratio_reporter.h"
#include "formats/def/def_frame_decoder.h"
#include "spritana/encode/frame_record.h"
#include "support/picture_fixture.h"

namespace {

using common::Bytes;

constexpr std::uint32_t kWidth = 450, kHeight = 400;
constexpr int kFrames = 100;

std::vector<Bytes> g_bmps;
std::vector<Bytes> g_records;

// A figure of painted pixels (8 and above) with an outline of indices below 8 on index 0,
// moving a little from frame to frame.
Bytes Figure(int frame) {
  std::mt19937 rng(frame);
  Bytes rows(std::size_t{kWidth} * kHeight, 0);
  const double cx = kWidth / 2.0 + 10 * std::sin(frame * 0.3), cy = kHeight / 2.0 + 20;
  for (std::uint32_t y = 0; y < kHeight; ++y)
    for (std::uint32_t x = 0; x < kWidth; ++x) {
      const double d = std::hypot((x - cx) / 90.0, (y - cy) / 120.0);
      std::uint8_t& p = rows[std::size_t{y} * kWidth + x];
      if (d < 0.95)
        p = static_cast<std::uint8_t>(8 + ((x / 3 + y / 2 + rng() % 5) % 200));
      else if (d < 1.0)
        p = static_cast<std::uint8_t>(1 + (x + y) % 3);
    }
  return rows;
}

spritana::FrameSettings Settings() {
  return {.compression = formats::DefCompression::kSegments,
          .shadow = true,
          .light_border = false,
          .fixed_size = std::nullopt,
          .first_width = kWidth,
          .first_height = kHeight,
          .canvas = {kWidth, kHeight}};
}

bool Setup() {
  for (int f = 0; f < kFrames; ++f) {
    g_bmps.push_back(fixtures::MakeBmp({.width = kWidth, .height = kHeight}, Figure(f),
                                       fixtures::Pattern(1024)));
    spritana::EncodedFrame encoded = spritana::EncodeFrameRecord(g_bmps.back(), Settings(), "f");
    if (!encoded.ok()) return false;
    g_records.push_back(std::move(encoded.record));
  }
  return true;
}

void EncodeCreature(benchmark::State& state) {
  const spritana::FrameSettings settings = Settings();
  for (auto _ : state)
    for (const Bytes& bmp : g_bmps) {
      spritana::EncodedFrame encoded = spritana::EncodeFrameRecord(bmp, settings, "f");
      if (!encoded.ok()) state.SkipWithError("encoding failed");
      benchmark::DoNotOptimize(encoded.record.data());
    }
}

void DecodeCreature(benchmark::State& state) {
  formats::DefHeader header;
  header.width = kWidth;
  header.height = kHeight;
  Bytes canvas;
  for (auto _ : state)
    for (const Bytes& record : g_records) {
      if (!formats::DecodeDefFrame(record, header, 0, canvas).empty())
        state.SkipWithError("decoding failed");
      benchmark::DoNotOptimize(canvas.data());
    }
}

// The frames' pixels copied as they are, into storage of their own each time.
void CopyPixels(benchmark::State& state) {
  for (auto _ : state)
    for (const Bytes& bmp : g_bmps) {
      Bytes copy(bmp.begin() + 1078, bmp.end());
      benchmark::DoNotOptimize(copy.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (!Setup()) {
    std::fprintf(stderr, "frame_encode_bench: could not encode the frames\n");
    return 1;
  }
  benchmark::RegisterBenchmark("EncodeCreature", EncodeCreature)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("DecodeCreature", DecodeCreature)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("CopyPixels", CopyPixels)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Shadow and compression 1, 100 frames of 450x400 vs copying their pixels",
                      "EncodeCreature", "CopyPixels");
  reporter.PrintRatio("Decoding the 100 compression 1 records vs copying the frames' pixels",
                      "DecodeCreature", "CopyPixels");
  benchmark::Shutdown();
  return 0;
}
