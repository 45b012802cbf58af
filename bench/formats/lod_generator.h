// Writes a realistic synthetic LOD archive: 10000 entries of mixed kinds and sizes (texts,
// pictures, sprites, masks), tens of MB packed, from a fixed seed.
#pragma once

#include <cstdint>
#include <filesystem>

namespace benchutil {

struct LodGeneratorOptions {
  std::uint32_t entries = 10000;
  std::uint32_t seed = 1;
};

void WriteSyntheticLod(const std::filesystem::path& path, const LodGeneratorOptions& options = {});

}  // namespace benchutil
