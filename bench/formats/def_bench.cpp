// DEF frames to BMP as the quick viewer asks for them (frame after frame of a sprite in the
// LOD component's buffer), beside a plain write of the same BMP bytes measured in the same
// run: the ratio is what decoding adds to writing the pictures out.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "common/file_io.h"
#include "common/ratio_reporter.h"
#include "formats/def/def_frame_table.h"
#include "formats/def/def_frame_to_bmp.h"
#include "formats/lod/Lod.h"
#include "support/lod_fixture.h"

namespace {

using common::Bytes;

struct Sprite {
  const char* name;
  std::uint32_t width, height;  // canvas
  std::uint32_t frame_width, frame_height;
  int compression;
  int frames;
};
// A creature of the usual size with compression 1, and a map object with compression 3.
constexpr Sprite kSprites[] = {{"Creature", 450, 400, 160, 180, 1, 60},
                               {"MapObject", 96, 64, 96, 64, 3, 8}};

std::filesystem::path g_folder;
struct Loaded {
  formats::TLOD lod;
  std::vector<Bytes> bmps;  // every frame's BMP, for the baseline
};
Loaded g_loaded[2];

// A blob of painted pixels (8 and above) with a shadow (4) and an edge (5) on index 0.
std::vector<Bytes> Picture(const Sprite& s, int frame) {
  std::mt19937 rng(frame);
  std::vector<Bytes> rows(s.frame_height, Bytes(s.frame_width, 0));
  const double cx = s.frame_width / 2.0 + 6 * std::sin(frame), cy = s.frame_height / 2.0;
  for (std::uint32_t y = 0; y < s.frame_height; ++y)
    for (std::uint32_t x = 0; x < s.frame_width; ++x) {
      const double d =
          std::hypot((x - cx) / (s.frame_width * 0.4), (y - cy) / (s.frame_height * 0.45));
      if (d < 0.95)
        rows[y][x] = static_cast<std::uint8_t>(8 + ((x / 3 + y / 2 + rng() % 5) % 200));
      else if (d < 1.0)
        rows[y][x] = 5;
      else if (d < 1.15 && x > cx)
        rows[y][x] = 4;
    }
  return rows;
}

// Compression 1: runs of indices below 8, literals of the rest, up to 256 pixels a segment.
Bytes Segments(const std::vector<Bytes>& rows) {
  Bytes table, body;
  for (const Bytes& row : rows) {
    common::AppendU32(table, static_cast<std::uint32_t>(4 * rows.size() + body.size()));
    for (std::size_t x = 0; x < row.size();) {
      std::size_t n = 1;
      const bool literal = row[x] >= 8;
      while (x + n < row.size() && n < 256 && (literal ? row[x + n] >= 8 : row[x + n] == row[x]))
        ++n;
      body.push_back(literal ? 0xFF : row[x]);
      body.push_back(static_cast<std::uint8_t>(n - 1));
      if (literal) body.insert(body.end(), row.begin() + x, row.begin() + x + n);
      x += n;
    }
  }
  table.insert(table.end(), body.begin(), body.end());
  return table;
}

// Compression 3: 32-pixel blocks of runs of indices 0 to 6 and literals of 7 and above.
Bytes Blocks(const std::vector<Bytes>& rows) {
  const std::size_t blocks = rows.size() * (rows[0].size() / 32);
  Bytes table, body;
  const std::size_t table_bytes = 2 * (blocks + 1);
  for (const Bytes& row : rows)
    for (std::size_t b = 0; b < row.size(); b += 32) {
      common::AppendU16(table, static_cast<std::uint16_t>(table_bytes + body.size()));
      for (std::size_t x = b; x < b + 32;) {
        std::size_t n = 1;
        const bool literal = row[x] >= 7;
        while (x + n < b + 32 && (literal ? row[x + n] >= 7 : row[x + n] == row[x])) ++n;
        body.push_back(static_cast<std::uint8_t>(((literal ? 7 : row[x]) << 5) | (n - 1)));
        if (literal) body.insert(body.end(), row.begin() + x, row.begin() + x + n);
        x += n;
      }
    }
  common::AppendU16(table, static_cast<std::uint16_t>(table_bytes + body.size()));
  table.insert(table.end(), body.begin(), body.end());
  return table;
}

// A sprite of one group holding the frames' data, every frame the same rectangle.
Bytes DefOf(std::uint32_t width, std::uint32_t height, int compression, std::uint32_t frame_width,
            std::uint32_t frame_height, std::uint32_t left, std::uint32_t top,
            const std::vector<Bytes>& data) {
  const auto frames = static_cast<std::uint32_t>(data.size());
  Bytes def;
  for (std::uint32_t v : {0x42u, width, height, 1u}) common::AppendU32(def, v);
  for (int i = 0; i < 768; ++i) def.push_back(static_cast<std::uint8_t>(i * 5));
  for (std::uint32_t v : {0u, frames, 0u, 0u}) common::AppendU32(def, v);
  for (std::uint32_t f = 0; f < frames; ++f) {
    std::string name = "frame" + std::to_string(f) + ".pcx";
    name.resize(13, '\0');
    def.insert(def.end(), name.begin(), name.end());
  }
  std::uint32_t at = static_cast<std::uint32_t>(def.size() + 4 * frames);
  for (const Bytes& d : data) {
    common::AppendU32(def, at);
    at += static_cast<std::uint32_t>(32 + d.size());
  }
  for (const Bytes& d : data) {
    for (std::uint32_t v :
         {static_cast<std::uint32_t>(d.size()), static_cast<std::uint32_t>(compression), width,
          height, frame_width, frame_height, left, top})
      common::AppendU32(def, v);
    def.insert(def.end(), d.begin(), d.end());
  }
  return def;
}

Bytes MakeDef(const Sprite& s) {
  std::vector<Bytes> data;
  for (int f = 0; f < s.frames; ++f) {
    const auto rows = Picture(s, f);
    data.push_back(s.compression == 1 ? Segments(rows) : Blocks(rows));
  }
  return DefOf(s.width, s.height, s.compression, s.frame_width, s.frame_height,
               (s.width - s.frame_width) / 2, (s.height - s.frame_height) / 2, data);
}

// A frame whose rows are clipped to a 256 x 256 canvas, beside a plain frame of that canvas.
// The clipped one is 32768 pixels wide and 30000 rows high, every row pointing at the same
// 1024 codes: read over its whole width it would cost a billion stores from 60 KB; clipped,
// no more than the canvas. The plain one is the usual blob in compression 2.
constexpr std::uint32_t kClipCanvas = 256;
constexpr Sprite kPlainFrame = {
    "PlainFrame", kClipCanvas, kClipCanvas, kClipCanvas, kClipCanvas, 2, 1};

// Compression 2: per row, runs of indices 0 to 6 and literals of 7 and above, 32 at most.
Bytes RowCodes(const std::vector<Bytes>& rows) {
  Bytes table, body;
  for (const Bytes& row : rows) {
    common::AppendU16(table, static_cast<std::uint16_t>(2 * rows.size() + body.size()));
    for (std::size_t x = 0; x < row.size();) {
      std::size_t n = 1;
      const bool literal = row[x] >= 7;
      while (x + n < row.size() && n < 32 && (literal ? row[x + n] >= 7 : row[x + n] == row[x]))
        ++n;
      body.push_back(static_cast<std::uint8_t>(((literal ? 7 : row[x]) << 5) | (n - 1)));
      if (literal) body.insert(body.end(), row.begin() + x, row.begin() + x + n);
      x += n;
    }
  }
  table.insert(table.end(), body.begin(), body.end());
  return table;
}

// Every row points at the same codes: 32-pixel runs, or one pixel a code (16000 rows, so
// that 32768 codes still lie within reach of the u16 table).
Bytes ClippedDef(bool one_pixel_codes) {
  constexpr std::uint32_t kWidth = 32768;
  const std::uint32_t rows = one_pixel_codes ? 16000 : 30000;
  Bytes data;
  for (std::uint32_t r = 0; r < rows; ++r) common::AppendU16(data, 2 * rows);
  if (one_pixel_codes)
    data.insert(data.end(), kWidth, 0x20);
  else
    data.insert(data.end(), kWidth / 32, 0x3F);
  return DefOf(kClipCanvas, kClipCanvas, 2, kWidth, rows, 0, 0, {data});
}

Bytes PlainDef() {
  return DefOf(kClipCanvas, kClipCanvas, 2, kClipCanvas, kClipCanvas, 0, 0,
               {RowCodes(Picture(kPlainFrame, 0))});
}

// The densest plain frame: a dither of indices 0 and 2, one pixel a code.
Bytes DitherDef() {
  std::vector<Bytes> rows(kClipCanvas, Bytes(kClipCanvas, 0));
  for (std::uint32_t y = 0; y < kClipCanvas; ++y)
    for (std::uint32_t x = (y & 1); x < kClipCanvas; x += 2) rows[y][x] = 2;
  return DefOf(kClipCanvas, kClipCanvas, 2, kClipCanvas, kClipCanvas, 0, 0, {RowCodes(rows)});
}

bool Setup() {
  g_folder = std::filesystem::temp_directory_path() / ("def_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(g_folder);
  for (int i = 0; i < 2; ++i) {
    const Bytes def = MakeDef(kSprites[i]);
    Loaded& l = g_loaded[i];
    l.lod.FileName = g_folder / (std::string(kSprites[i].name) + ".lod");
    fixtures::WriteFile(l.lod.FileName, fixtures::BuildLod({{"SPRITE.DEF", def}}));
    if (!l.lod.ReadDirectory() || !l.lod.ExtractEntry(0, 0, {})) return false;
    const auto table = formats::ReadDefFrameTable(def);
    if (!table.table) return false;
    for (int f = 1; f <= kSprites[i].frames; ++f) {
      auto bmp = formats::DefFrameToBmpBytes(def, *table.table, static_cast<std::uint16_t>(f));
      if (!bmp.ok()) return false;
      l.bmps.push_back(std::move(bmp.bytes));
    }
  }
  return true;
}

void DefFrameToBmp(benchmark::State& state) {
  Loaded& l = g_loaded[state.range(0)];
  const auto out = g_folder / "frame.bmp";
  const int frames = static_cast<int>(l.bmps.size());
  for (auto _ : state)
    for (int f = 1; f <= frames; ++f)
      if (!l.lod.DefFrameToBmp(static_cast<std::uint16_t>(f), out).ok())
        state.SkipWithError("DefFrameToBmp failed");
}

// Frame 1 of a sprite held in memory, decoded and made a BMP, as the viewer asks for it.
void DecodeFrame(benchmark::State& state, const Bytes& def) {
  const auto table = formats::ReadDefFrameTable(def);
  if (!table.table) return state.SkipWithError("the sprite cannot be read");
  for (auto _ : state) {
    auto bmp = formats::DefFrameToBmpBytes(def, *table.table, 1);
    if (!bmp.ok()) state.SkipWithError(bmp.message.c_str());
    benchmark::DoNotOptimize(bmp.bytes.data());
  }
}

void WriteFrameBmps(benchmark::State& state) {
  const Loaded& l = g_loaded[state.range(0)];
  const auto out = g_folder / "copy.bmp";
  for (auto _ : state)
    for (const Bytes& bmp : l.bmps)
      if (!common::WriteFileAtomic(out, bmp, false)) state.SkipWithError("write failed");
}

}  // namespace

int main(int argc, char** argv) {
  if (!Setup()) {
    std::fprintf(stderr, "def_bench: could not build the sprites\n");
    return 1;
  }
  for (int i = 0; i < 2; ++i) {
    const std::string name = kSprites[i].name;
    benchmark::RegisterBenchmark(("DefFrameToBmp" + name).c_str(), DefFrameToBmp)
        ->Arg(i)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("WriteFrameBmps" + name).c_str(), WriteFrameBmps)
        ->Arg(i)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
  }
  const Bytes clipped = ClippedDef(false), clipped_dense = ClippedDef(true), plain = PlainDef(),
              dither = DitherDef();
  const std::pair<const char*, const Bytes*> decoded[] = {
      {"DecodeClippedFrame", &clipped},
      {"DecodePlainFrame", &plain},
      {"DecodeClippedOnePixelCodes", &clipped_dense},
      {"DecodePlainDither", &dither}};
  for (const auto& [name, def] : decoded)
    benchmark::RegisterBenchmark(name, DecodeFrame, *def)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchutil::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio(
      "DefFrameToBmp, 60 frames of compression 1 (450x400) vs writing the same BMPs",
      "DefFrameToBmpCreature", "WriteFrameBmpsCreature");
  reporter.PrintRatio("DefFrameToBmp, 8 frames of compression 3 (96x64) vs writing the same BMPs",
                      "DefFrameToBmpMapObject", "WriteFrameBmpsMapObject");
  reporter.PrintRatio(
      "A 32768 x 30000 frame whose rows share their codes vs a plain frame, on a 256 x 256 canvas",
      "DecodeClippedFrame", "DecodePlainFrame");
  reporter.PrintRatio("The same with one pixel a code vs a plain frame, on a 256 x 256 canvas",
                      "DecodeClippedOnePixelCodes", "DecodePlainFrame");
  reporter.PrintRatio(
      "The same with one pixel a code vs a plain dither of one pixel a code, on a 256 x 256 canvas",
      "DecodeClippedOnePixelCodes", "DecodePlainDither");
  benchmark::Shutdown();
  std::filesystem::remove_all(g_folder);
  return 0;
}
