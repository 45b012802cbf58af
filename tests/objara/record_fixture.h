// Object records made by code: a template's fixed fields with a name and a tail of given
// lengths, the tail filled with a counting pattern so moved bytes can be recognised.
#pragma once

#include <cstdint>
#include <string>

#include "common/bytes.h"

namespace objara::testing {

struct RecordShape {
  std::string name = "avlwtrd0.def";
  std::int64_t size = 4096;  // the whole record, tail included
  std::uint8_t passability[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::uint8_t actions[6] = {0, 0, 0, 0, 0, 0};
  std::uint8_t terrains0 = 0xFF;
  std::uint8_t terrains1 = 1;
  std::uint8_t enterCell = 0;
  std::uint8_t enterFlag = 0;
  std::int32_t type = 155;
  std::int32_t subtype = 3;
  std::uint8_t enterMark = 0;
  std::uint8_t partOfGround = 0;
};

inline common::Bytes MakeRecord(const RecordShape& shape) {
  common::Bytes out(static_cast<std::size_t>(shape.size), 0);
  const std::size_t n = shape.name.size();
  common::PutU32(out.data(), static_cast<std::uint32_t>(n));
  std::uint8_t* p = out.data() + 4;
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(shape.name[i]);
  p += n;
  for (int i = 0; i < 6; ++i) p[i] = shape.passability[i];
  for (int i = 0; i < 6; ++i) p[6 + i] = shape.actions[i];
  p[12] = shape.terrains0;
  p[13] = shape.terrains1;
  p[14] = shape.enterCell;
  p[15] = shape.enterFlag;
  common::PutU32(p + 16, static_cast<std::uint32_t>(shape.type));
  common::PutU32(p + 20, static_cast<std::uint32_t>(shape.subtype));
  p[24] = shape.enterMark;
  p[25] = shape.partOfGround;
  // A marked entrance cell is a "Non-enterable enter" cell in the grid too, as the map editor
  // writes it, so that a decoded record writes back unchanged.
  if (shape.enterFlag == 1 && shape.enterMark == 255 && shape.enterCell < 48) {
    p[6 + shape.enterCell / 8] |= static_cast<std::uint8_t>(1u << (shape.enterCell % 8));
  }
  for (std::size_t i = n + 30; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return out;
}

}  // namespace objara::testing
