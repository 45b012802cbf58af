// One directory record of an H4R archive. Records vary in length: four u32 fields, three
// length-prefixed strings and a final u32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace formats {

// The four u32 fields and the name's length word come first, 18 bytes in all.
inline constexpr std::size_t kH4rEntryFixedPrefix = 18;
// The shortest record: 18 bytes, an empty name, two more length words and the final u32.
inline constexpr std::size_t kH4rEntryMinSize = 18 + 2 + 2 + 4;
// What "Make" writes into the fields the game's archives use for their own purposes.
inline constexpr const char* kH4rWrittenFirstString = "None";
inline constexpr std::uint32_t kH4rWrittenTrailer = 3;

struct H4rEntry {
  std::uint32_t offset = 0;           // where the entry's bytes start
  std::uint32_t stored_length = 0;    // bytes the entry occupies in the archive
  std::uint32_t unpacked_length = 0;  // equal to stored_length when stored as it is
  std::uint32_t reserved = 0;         // not interpreted; written as 0
  std::string name;                   // a dotted path, single-byte text
  std::string first_string;           // not interpreted; written as "None"
  // Read only when first_string is empty (the reader takes just its length word otherwise).
  std::string second_string;
  std::uint32_t trailer = kH4rWrittenTrailer;  // not interpreted

  bool stored() const { return stored_length == unpacked_length; }
};

}  // namespace formats
