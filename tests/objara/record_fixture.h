// Object records made by code: a template's fixed fields with a name and a tail of given
// lengths, the tail filled with a counting pattern so moved bytes can be recognised.
#pragma once

#include <cstdint>
#include <string>

#include "common/bytes.h"

namespace objara::testing {

struct RecordSpec {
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

inline common::Bytes MakeRecord(const RecordSpec& spec) {
  common::Bytes out(static_cast<std::size_t>(spec.size), 0);
  const std::size_t n = spec.name.size();
  common::PutU32(out.data(), static_cast<std::uint32_t>(n));
  std::uint8_t* p = out.data() + 4;
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(spec.name[i]);
  p += n;
  for (int i = 0; i < 6; ++i) p[i] = spec.passability[i];
  for (int i = 0; i < 6; ++i) p[6 + i] = spec.actions[i];
  p[12] = spec.terrains0;
  p[13] = spec.terrains1;
  p[14] = spec.enterCell;
  p[15] = spec.enterFlag;
  common::PutU32(p + 16, static_cast<std::uint32_t>(spec.type));
  common::PutU32(p + 20, static_cast<std::uint32_t>(spec.subtype));
  p[24] = spec.enterMark;
  p[25] = spec.partOfGround;
  // A marked entrance cell is a "Non-enterable enter" cell in the grid too, as the map editor
  // writes it, so that a decoded record writes back unchanged.
  if (spec.enterFlag == 1 && spec.enterMark == 255 && spec.enterCell < 48) {
    p[6 + spec.enterCell / 8] |= static_cast<std::uint8_t>(1u << (spec.enterCell % 8));
  }
  for (std::size_t i = n + 30; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return out;
}

}  // namespace objara::testing
