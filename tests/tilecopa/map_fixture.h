// Builds unpacked maps byte by byte for the tests and the benchmark, written apart from the
// layout code so the two check each other.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tilecopa_fixtures {

using Bytes = std::vector<std::uint8_t>;

struct FixtureTemplate {
  std::string name;
  std::array<std::uint8_t, 42> fixed{};  // passability .. reserved
};

// A template of the given type and subtype; salt varies its reserved bytes.
FixtureTemplate MakeTemplate(const std::string& name, std::int32_t type, std::int32_t subtype = 0,
                             std::uint8_t salt = 0);
// The first template of every map, whose name and grids make the Signature.
FixtureTemplate SignatureTemplate();

struct FixtureLocation {
  std::uint8_t x = 0, y = 0, level = 0;
  std::int32_t templateIndex = 1;
  std::array<std::uint8_t, 5> opaque{};
  Bytes body;
};

struct FixtureMap {
  std::int32_t version = 28;
  std::uint8_t byte4 = 0x5A;
  std::int32_t size = 8;  // N
  std::uint8_t hasUnderground = 0;
  Bytes headerRest = Bytes(20, 0x33);  // opaque header bytes after offset 10
  std::uint8_t tileSeed = 1;           // varies every Tile's bytes between maps
  std::vector<FixtureTemplate> templates = {SignatureTemplate()};
  std::vector<FixtureLocation> locations;
  Bytes otherInfo = Bytes(5, 0xEE);
  // Replace the counts written, for hostile maps.
  std::optional<std::int32_t> templateCount;
  std::optional<std::int32_t> locationCount;
  // Whole Levels to write instead of the generated pattern (7 x N x N bytes each).
  std::optional<Bytes> ground, underground;
};

// The Tile at (x, y) of a generated Level: every Tile of every map differs from the others.
std::array<std::uint8_t, 7> PatternTile(std::uint8_t seed, int level, int x, int y);
Bytes PatternLevel(std::uint8_t seed, int level, int n);

Bytes BuildMap(const FixtureMap& map);

// Body writers.
void PutI32(Bytes& out, std::int32_t v);
void PutString(Bytes& out, const std::string& text);
Bytes Filler(std::size_t n, std::uint8_t value = 0x11);
Bytes Concat(std::initializer_list<Bytes> parts);
// MessageAndGuards: flag 0, or the message with or without guards.
Bytes MessageAndGuards(std::optional<std::string> message, bool guards);

}  // namespace tilecopa_fixtures
