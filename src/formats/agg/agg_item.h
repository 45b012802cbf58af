// One picture, tile or sprite of an AGG entry decoded to palette indices, before it is
// coloured or written anywhere.
#pragma once

#include <cstdint>
#include <string>

#include "common/bytes.h"

namespace formats {

struct AggItem {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  common::Bytes pixels;      // width x height palette indices, top row first
  std::string message;       // empty when the item was decoded
  std::uint32_t count = 0;   // items in the entry; 0 when its header could not be read
  std::uint32_t number = 0;  // the item decoded, from 1 (a number asked beyond the count is
                             // taken as the nearest one there is)

  bool ok() const { return message.empty(); }

  static AggItem Fail(std::string text, std::uint32_t count = 0) {
    AggItem item;
    item.message = std::move(text);
    item.count = count;
    return item;
  }
};

// An item number as the entry has it: below 1 is the first, beyond count the last.
inline std::uint32_t ClampItemNumber(std::uint32_t number, std::uint32_t count) {
  if (number < 1) return 1;
  return number > count ? count : number;
}

}  // namespace formats
