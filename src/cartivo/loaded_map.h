// The open map as loaded: its unpacked bytes, where its regions lie and its templates. A save
// rebuilds the file from this without changing it, except for the header fields it rewrites.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tilecopa/layout/object_template.h"

namespace cartivo {

struct LoadedMap {
  std::vector<std::uint8_t> bytes;  // the whole unpacked file; empty when no map is open
  std::int64_t ground = 0;          // offset of the ground Level
  std::optional<std::int64_t> underground;
  std::int64_t objectsTable = 0;    // offset of the Objects Table's count
  std::int64_t locationsTable = 0;  // offset of the Locations Table's count
  std::int32_t loadedSize = 0;      // N
  std::vector<tilecopa::ObjectTemplate> templates;

  bool IsOpen() const { return !bytes.empty(); }
  std::int32_t Version() const;
  std::int64_t LevelBytes() const;  // 7 x N x N
  void Clear() { *this = LoadedMap{}; }
};

}  // namespace cartivo
