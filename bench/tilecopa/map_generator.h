// Synthetic unpacked maps of realistic size for the copy benchmark.
#pragma once

#include <cstdint>
#include <vector>

namespace tilecopa_bench {

struct GeneratedMapSpec {
  std::int32_t size = 144;  // N
  bool underground = true;
  int templates = 240;
  int locations = 3000;
  std::uint32_t seed = 1;
};

// A map whose Locations use a spread of body kinds (messages, guards, towns with events,
// heroes, monsters, quests) spread over both Levels.
std::vector<std::uint8_t> GenerateMap(const GeneratedMapSpec& spec);

}  // namespace tilecopa_bench
