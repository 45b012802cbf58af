// Builds SND and VID archives byte by byte for the tests, apart from the readers and
// writers so the two check each other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixtures {

struct SndVidFixtureEntry {
  std::string name;  // raw name bytes, written into the 40-byte field
  std::vector<std::uint8_t> data;
  std::optional<std::uint32_t> offset;  // instead of the place the data is written at
  std::optional<std::uint32_t> size;    // SND only: instead of the data's length
};

// Count, 48-byte entries, then each entry's data in table order.
std::vector<std::uint8_t> BuildSnd(const std::vector<SndVidFixtureEntry>& entries,
                                   std::optional<std::uint32_t> count = {});
// Count, 44-byte entries, then each entry's data in table order.
std::vector<std::uint8_t> BuildVid(const std::vector<SndVidFixtureEntry>& entries,
                                   std::optional<std::uint32_t> count = {});

}  // namespace fixtures
