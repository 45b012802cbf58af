// The four ways a DEF frame's pixels are stored after its header.
#pragma once

#include <cstdint>
#include <optional>

namespace formats {

enum class DefCompression : std::int32_t {
  // 1024 raw bytes: 32 rows of 32 palette indices, top row first.
  kRaw = 0,
  // An i32 offset per stored row, then segments of a code and a length byte: code 0xFF is
  // followed by length + 1 literal indices, any other code is an index repeated length + 1
  // times.
  kSegments = 1,
  // A u16 offset per stored row, then code bytes of a class (top 3 bits) and a length (low 5
  // bits): class 0 a run of index 0, class 7 literal indices, classes 1 to 6 runs painted
  // with index 2.
  kRowCodes = 2,
  // As kRowCodes, with a u16 offset per 32-pixel block and classes 1 to 6 painted with the
  // class number as the index.
  kBlockCodes = 3,
};

// The compression field read as the signed value it is stored as; nothing outside 0 to 3.
inline std::optional<DefCompression> ToDefCompression(std::int32_t value) {
  if (value < 0 || value > 3) return std::nullopt;
  return static_cast<DefCompression>(value);
}

}  // namespace formats
