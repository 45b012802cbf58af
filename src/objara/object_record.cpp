/*
 * Decodes and encodes the editor's object record: a 32-bit name length, the name, then 26 bytes of
 * masks, terrain bits, entrance bytes, type, subtype and ground flag, then a tail carried
 * unchanged. LoadObjectRecord turns valid bytes into ObjectFields and folds an entrance mark into
 * the cell grid. WriteObjectRecord turns unreadable numbers into 0, so CheckObjectFields is run
 * before it. BuildObjectBuffer lays the loaded record's tail behind freshly written fixed fields,
 * so a rebuild needs the loaded bytes as well as the fields.
 */
#include "objara/object_record.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "qz/buffer_bits.h"
#include "qz/radix_text.h"
#include "qz/test_buffer_bit.h"

namespace objara {
namespace {

constexpr std::int64_t kNameOffset = 4;

std::u16string Widen(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (unsigned char ch : text) wide.push_back(static_cast<char16_t>(ch));
  return wide;
}

qz::StrToIntResult ReadField(std::string_view text) {
  return qz::StrToIntBase(Widen(text), 10, 0, false, false);
}

// A clean number passes, and so does the kStrToIntNotDigit code, so a Type text that goes on past
// its number still counts; FieldNumber then stores the value read.
bool IsFieldNumber(const qz::StrToIntResult& r) {
  return r.code == qz::kStrToIntOk || r.code == qz::kStrToIntNotDigit;
}

// The extension of a picture text: from its last '.', unless a path separator follows it.
std::size_t ExtensionStart(std::string_view text) {
  // Example: "dir.v1/pic" has its last '.' before the last '/', so it has no extension;
  // "dir/pic.def" gives the index of ".def".
  const auto dot = text.find_last_of('.');
  if (dot == std::string_view::npos) return std::string_view::npos;
  const auto slash = text.find_last_of("/\\");
  if (slash != std::string_view::npos && slash > dot) return std::string_view::npos;
  return dot;
}

}  // namespace

std::string_view CellKindName(CellKind kind) {
  switch (kind) {
    case CellKind::kObject:
      return "Object";
    case CellKind::kNotAnObject:
      return "Not an object";
    case CellKind::kEnter:
      return "Enter";
    case CellKind::kNonEnterableEnter:
      return "Non-enterable enter";
  }
  return "";
}

CellKind CellGrid::Kind(int cell) const {
  const auto bit = static_cast<std::uint32_t>(cell);
  // Example: passability bit set and actions bit set give 1 + 2 = 3, kNonEnterableEnter; cells
  // 0..47 index the 48 bits of each 6-byte mask.
  const int kind =
      (qz::TestBufferBit(passability, bit) ? 1 : 0) + (qz::TestBufferBit(actions, bit) ? 2 : 0);
  return static_cast<CellKind>(kind);
}

void CellGrid::SetKind(int cell, CellKind kind) {
  const auto bit = static_cast<std::uint32_t>(cell);
  const auto value = static_cast<int>(kind);
  qz::SetBufferBit(passability, bit, (value & 1) != 0);
  qz::SetBufferBit(actions, bit, (value & 2) != 0);
}

bool IsValidObjectRecord(std::span<const std::uint8_t> record) {
  const auto size = static_cast<std::int64_t>(record.size());
  if (size < 4) return false;
  const std::int64_t n = common::GetI32(record.data());
  // n + 46 covers the length word, the name, the 26 fixed bytes and 16 reserved tail bytes, so
  // every fixed field read later lies inside the record and the tail is never shorter than 16
  // bytes.
  return n >= 0 && size >= n + kMinRecordOverhead;
}

std::optional<ObjectFields> LoadObjectRecord(std::span<const std::uint8_t> record) {
  if (!IsValidObjectRecord(record)) return std::nullopt;
  const std::int64_t n = common::GetI32(record.data());
  const std::uint8_t* p = record.data() + kNameOffset;
  ObjectFields fields;
  std::string name(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
  const auto ext = ExtensionStart(name);
  // Only an exact lower-case ".def" is removed: "pic.def" shows as "pic", "pic.DEF" stays;
  // GetPictureName puts ".def" back when writing.
  if (ext != std::string::npos && name.compare(ext, std::string::npos, ".def") == 0) {
    name.erase(ext);
  }
  fields.picture = std::move(name);
  p += n;
  std::memcpy(fields.grid.passability.data(), p, 6);
  std::memcpy(fields.grid.actions.data(), p + 6, 6);
  for (int i = 0; i < 8; ++i) fields.terrains[i] = (p[12] >> i) & 1;
  fields.terrains[8] = p[13] & 1;
  fields.keptEnterCell = p[14];
  fields.keptEnterFlag = p[15];
  fields.typeText = std::to_string(common::GetI32(p + 16));
  fields.subtypeText = std::to_string(common::GetI32(p + 20));
  fields.keptEnterMark = p[24];
  fields.partOfGround = p[25] != 0;
  // A cell number beyond the grid names no cell: such bytes are data, kept for writing back.
  if (fields.keptEnterFlag == kEntranceFlag && fields.keptEnterMark == kEntranceMark &&
      fields.keptEnterCell < kGridCells) {
    // The cell becomes kind 3 whatever its mask bits said; with the kept bytes cleared,
    // WriteObjectRecord recreates the mark from FindEntranceCell instead of copying it back.
    fields.grid.SetKind(fields.keptEnterCell, CellKind::kNonEnterableEnter);
    fields.keptEnterFlag = 0;
    fields.keptEnterMark = 0;
  }
  return fields;
}

std::string CheckObjectFields(const ObjectFields& fields) {
  std::string error;
  auto add = [&error](const char* text) {
    if (!error.empty()) error += ", ";
    error += text;
  };
  if (!IsFieldNumber(ReadField(fields.typeText))) add("Wrong Type");
  if (!IsFieldNumber(ReadField(fields.subtypeText))) add("Wrong Subtype");
  // The stored name, ".def" included, is measured, so 4066 name bytes plus the 30 fixed bytes
  // still fit one 4096-byte block.
  if (static_cast<std::int64_t>(GetPictureName(fields.picture).size()) > kMaxStoredNameLength) {
    add("Huge Picture Name");
  }
  return error;
}

std::string GetPictureName(std::string_view picture) {
  std::string name(picture);
  const auto ext = ExtensionStart(name);
  if (ext == std::string::npos) {
    name += ".def";
  } else if (ext + 1 == name.size()) {
    name.erase(ext);
    name += ".def";
  }
  return name;
}

std::int32_t FieldNumber(std::string_view text) {
  const auto r = ReadField(text);
  return IsFieldNumber(r) ? r.value : 0;
}

int FindEntranceCell(const CellGrid& grid) {
  // Scanning down from cell 47 makes the highest kind-3 cell the one written as the entrance;
  // other kind-3 cells survive only through their mask bits.
  for (int cell = kGridCells - 1; cell >= 0; --cell) {
    if (grid.Kind(cell) == CellKind::kNonEnterableEnter) return cell;
  }
  return -1;
}

void WriteObjectRecord(const ObjectFields& fields, const ByteWriter& write) {
  const int entrance = FindEntranceCell(fields.grid);
  const std::string name = GetPictureName(fields.picture);
  std::uint8_t word[4];
  common::PutU32(word, static_cast<std::uint32_t>(name.size()));
  write(word, 4);
  write(name.data(), name.size());
  write(fields.grid.passability.data(), 6);
  write(fields.grid.actions.data(), 6);
  std::uint8_t bytes[4] = {0, static_cast<std::uint8_t>(fields.terrains[8] ? 1 : 0), 0, 0};
  for (int i = 0; i < 8; ++i) {
    if (fields.terrains[i]) bytes[0] |= static_cast<std::uint8_t>(1u << i);
  }
  // With a kind-3 cell the entrance bytes are rebuilt as (cell, 1, 255); without one the three
  // bytes kept from loading go back unchanged, so an out-of-grid mark round-trips.
  bytes[2] = entrance >= 0 ? static_cast<std::uint8_t>(entrance) : fields.keptEnterCell;
  bytes[3] = entrance >= 0 ? kEntranceFlag : fields.keptEnterFlag;
  write(bytes, 4);
  common::PutU32(word, static_cast<std::uint32_t>(FieldNumber(fields.typeText)));
  write(word, 4);
  common::PutU32(word, static_cast<std::uint32_t>(FieldNumber(fields.subtypeText)));
  write(word, 4);
  const std::uint8_t last[2] = {entrance >= 0 ? kEntranceMark : fields.keptEnterMark,
                                static_cast<std::uint8_t>(fields.partOfGround ? 1 : 0)};
  write(last, 2);
}

Bytes BuildObjectBuffer(std::span<const std::uint8_t> loaded, const ObjectFields& fields,
                        TailFit fit) {
  if (!IsValidObjectRecord(loaded)) throw std::invalid_argument("no valid record is loaded");
  const std::int64_t n = common::GetI32(loaded.data());
  const std::int64_t m = static_cast<std::int64_t>(GetPictureName(fields.picture).size());
  // Both this m and WriteObjectRecord use GetPictureName, so the writer fills exactly bytes [0,
  // head) and never overlaps the tail copied behind it.
  const std::int64_t head = m + kFixedOverhead;
  // Example: a 4096-byte block with n = 7 gives tail 4059; a new 10-byte name gives head 40, so
  // kKeepWholeTail yields 4099 bytes and kFitClipboardBlock cuts the tail to 4056 for 4096.
  std::int64_t tail = static_cast<std::int64_t>(loaded.size()) - n - kFixedOverhead;
  std::int64_t size = head + tail;
  if (fit == TailFit::kFitClipboardBlock) {
    if (head > kClipboardBlockSize) throw std::length_error("Huge Picture Name");
    tail = std::min(tail, kClipboardBlockSize - head);
    size = kClipboardBlockSize;
  }
  Bytes out(static_cast<std::size_t>(size), 0);
  std::memcpy(out.data() + head, loaded.data() + n + kFixedOverhead,
              static_cast<std::size_t>(tail));
  std::size_t pos = 0;
  WriteObjectRecord(fields, [&out, &pos](const void* data, std::size_t count) {
    std::memcpy(out.data() + pos, data, count);
    pos += count;
  });
  return out;
}

}  // namespace objara
