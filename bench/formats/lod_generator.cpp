/*
 * Writes a synthetic LOD from a Mersenne Twister seeded with options.seed, so the same options
 * give the same draws on the same standard library. For each entry one draw picks a kind, which
 * sets the name prefix and the content: gradient-free text, 8-bit pictures, double-width sprite
 * pictures, tiny unpacked masks or incompressible noise. The entries are collected in order and
 * handed to the fixture's BuildLod, and the result is written to path in one call.
 */
#include "formats/lod_generator.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "support/lod_fixture.h"

namespace benchutil {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A table of game-like text: words, tabs and CR LF line ends.
Bytes MakeText(std::mt19937& rng, std::size_t size) {
  // Words are drawn uniformly by pick; short numbers and articles mix in with names so the text
  // compresses like real tables.
  static const char* words[] = {
      "Castle", "Rampart", "Tower", "Inferno",   "Necropolis", "Dungeon", "Stronghold", "Fortress",
      "gold",   "wood",    "ore",   "Archangel", "Behemoth",   "level",   "spell",      "hero",
      "attack", "defense", "7",     "1000",      "The",        "of",      "and",        "to"};
  Bytes out;
  out.reserve(size);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
  // Separator after each word: 0 gives CR LF (1 in 10), 1 to 3 a tab (3 in 10), 4 to 9 a space (6
  // in 10).
  std::uniform_int_distribution<int> sep(0, 9);
  while (out.size() < size) {
    std::string w = words[pick(rng)];
    out.insert(out.end(), w.begin(), w.end());
    int s = sep(rng);
    if (s == 0) {
      out.push_back('\r');
      out.push_back('\n');
    } else {
      out.push_back(s < 4 ? '\t' : ' ');
    }
  }
  // The loop can overshoot by a whole word and separator; resize trims to exactly size, e.g. size
  // 5 after "Stronghold " keeps "Stron".
  out.resize(size);
  return out;
}

// An 8-bit picture in the game's layout: a size header, runs of flat colour with some noise,
// and a 768-byte palette.
Bytes MakePicture(std::mt19937& rng, std::uint32_t w, std::uint32_t h) {
  // Layout: three little-endian u32 (pixel count, width, height), then w*h index bytes, then 768
  // palette bytes; a 16 x 16 picture is 12 + 256 + 768 = 1036 bytes.
  Bytes out(12 + static_cast<std::size_t>(w) * h + 768);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(0, w * h);
  put32(4, w);
  put32(8, h);
  std::uniform_int_distribution<int> noise(0, 15);
  std::uniform_int_distribution<int> colour(0, 255);
  std::uint8_t current = static_cast<std::uint8_t>(colour(rng));
  for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i) {
    // A new flat colour starts with chance 1 in 16; 3 pixels in 16 get 0 to 15 added, wrapping in
    // the uint8_t cast.
    if (noise(rng) == 0) current = static_cast<std::uint8_t>(colour(rng));
    out[12 + i] = static_cast<std::uint8_t>(current + (noise(rng) < 3 ? noise(rng) : 0));
  }
  for (std::size_t i = 0; i < 768; ++i)
    out[12 + w * h + i] = static_cast<std::uint8_t>(colour(rng));
  return out;
}

Bytes MakeNoise(std::mt19937& rng, std::size_t size) {
  Bytes out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}

}  // namespace

void WriteSyntheticLod(const std::filesystem::path& path, const LodGeneratorOptions& options) {
  std::mt19937 rng(options.seed);
  std::vector<fixtures::LodFixtureEntry> entries;
  entries.reserve(options.entries);
  // Kind ranges: 0-29 text (30%), 30-74 pictures (45%), 75-91 sprites (17%), 92-96 masks (5%),
  // 97-99 sounds (3%).
  std::uniform_int_distribution<int> kind(0, 99);
  // Capped at 400000 and then incremented, so a text entry is never empty.
  std::lognormal_distribution<double> text_size(7.5, 1.2);  // median ~1.8 KB
  std::uniform_int_distribution<std::uint32_t> side(16, 200);
  for (std::uint32_t i = 0; i < options.entries; ++i) {
    // Each name is 12 characters plus the terminator; i % 100000 keeps the number to five digits
    // so it fits in 16.
    char name[16];
    int k = kind(rng);
    fixtures::LodFixtureEntry e;
    if (k < 30) {
      std::snprintf(name, sizeof name, "TXT%05u.TXT", i % 100000u);
      e.data = MakeText(rng, static_cast<std::size_t>(std::min(text_size(rng), 400000.0)) + 1);
    } else if (k < 75) {
      std::snprintf(name, sizeof name, "PIC%05u.PCX", i % 100000u);
      e.data = MakePicture(rng, side(rng), side(rng));
    } else if (k < 92) {
      std::snprintf(name, sizeof name, "SPR%05u.DEF", i % 100000u);
      e.data = MakePicture(rng, side(rng) * 2, side(rng));
    } else if (k < 97) {
      std::snprintf(name, sizeof name, "MSK%05u.MSK", i % 100000u);
      e.data = MakeNoise(rng, 14);
      // Masks are 14 random bytes stored unpacked, exercising the path where packed_size is zero.
      e.packed = false;
    } else {
      std::snprintf(name, sizeof name, "SND%05u.82M", i % 100000u);
      // Sound sizes run from 20000 to 79999 bytes.
      e.data = MakeNoise(rng, 20000 + rng() % 60000);  // barely compressible
    }
    e.name = name;
    entries.push_back(std::move(e));
  }
  fixtures::WriteFile(path, fixtures::BuildLod(entries));
}

}  // namespace benchutil
