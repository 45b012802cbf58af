// The baseline of the LOD benchmarks: one entry's bytes read straight from the file and, when
// packed, inflated with zlib's one-call routine.
#pragma once

#include <zlib.h>

#include <vector>

#include "common/file_io.h"

namespace benchutil {

inline void RawReadEntry(const common::InputFile& in, std::uint32_t offset, std::uint32_t size,
                         std::uint32_t packed_size, std::vector<std::uint8_t>& packed,
                         std::uint8_t* out) {
  if (packed_size == 0) {
    in.ReadAt(offset, out, size);
    return;
  }
  packed.resize(packed_size);
  in.ReadAt(offset, packed.data(), packed.size());
  uLongf len = size;
  uncompress(out, &len, packed.data(), static_cast<uLong>(packed.size()));
}

}  // namespace benchutil
