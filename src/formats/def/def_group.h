// A group of a DEF sprite (one animation sequence): a 16-byte record, then the frame count's
// 13-byte frame names, then as many u32 offsets of the frames' records in the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

inline constexpr std::size_t kDefGroupSize = 16;
inline constexpr std::size_t kDefFrameNameSize = 13;
inline constexpr std::size_t kDefFrameOffsetSize = 4;

struct DefGroup {
  std::uint32_t id = 0;
  std::uint32_t frame_count = 0;
  std::uint32_t reserved1 = 0;  // written as 0, kept as read
  std::uint32_t reserved2 = 0;

  // p holds at least kDefGroupSize bytes.
  static DefGroup Parse(const std::uint8_t* p);
  void Serialize(std::uint8_t* p) const;
};

// A frame name field: the characters up to the first NUL, never past the 13 bytes.
std::string ParseDefFrameName(const std::uint8_t* p);
// Writes name into the 13-byte field, padded with NUL bytes; a longer name is cut at 13.
void SerializeDefFrameName(std::string_view name, std::uint8_t* p);

}  // namespace formats
