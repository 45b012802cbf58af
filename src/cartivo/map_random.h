// The random numbers of a save (terrain and road sprites). The window seeds one generator at
// start-up; tests seed it with a fixed value to get the same map every time.
#pragma once

#include <chrono>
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

// The window's generator: each run of the program draws different sprites.
inline MapRandom MapRandomFromClock() {
  return MapRandom(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

}  // namespace cartivo
