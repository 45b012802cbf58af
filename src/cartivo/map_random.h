// The random numbers of a save (terrain and road sprites). The window seeds one generator at
// start-up; tests seed it with a fixed value to get the same map every time.
#pragma once

#include <cstdint>
#include <random>

namespace cartivo {

class MapRandom {
 public:
  explicit MapRandom(std::uint32_t seed) : engine_(seed) {}

  // A uniform integer 0 .. count-1 (count > 0).
  int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace cartivo
