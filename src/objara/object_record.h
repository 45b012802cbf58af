// The object record the map editor puts on its clipboard: the fields of an object template
// up to its ground flag, followed by a tail that is carried along unchanged. The same bytes
// make up an object file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace objara {

using common::Bytes;

inline constexpr int kGridColumns = 8;
inline constexpr int kGridRows = 6;
inline constexpr int kGridCells = kGridColumns * kGridRows;  // 48
inline constexpr std::int64_t kFixedOverhead = 30;           // the fixed fields besides the name
inline constexpr std::int64_t kMinRecordOverhead = 46;  // with the template's 16 reserved bytes
inline constexpr std::int64_t kClipboardBlockSize = 4096;
inline constexpr std::int64_t kMaxStoredNameLength = kClipboardBlockSize - kFixedOverhead;
inline constexpr std::uint8_t kEntranceFlag = 1;
inline constexpr std::uint8_t kEntranceMark = 255;

// The kind of one cell of the 8 x 6 grid: passability bit + 2 x actions bit.
enum class CellKind : std::uint8_t {
  kObject = 0,
  kNotAnObject = 1,
  kEnter = 2,
  kNonEnterableEnter = 3,
};

// The name the window shows for a kind ("Object", "Not an object", ...).
std::string_view CellKindName(CellKind kind);

using CellMask = std::array<std::uint8_t, 6>;

// The cell grid: one bit per cell in each mask, cell c = row * 8 + column.
struct CellGrid {
  CellMask passability{};
  CellMask actions{};

  CellKind Kind(int cell) const;
  void SetKind(int cell, CellKind kind);
  friend bool operator==(const CellGrid&, const CellGrid&) = default;
};

// What the editor's window shows of a record: the fields a user edits, as texts where the
// window holds texts, and the three entrance bytes kept from the last decode.
struct ObjectFields {
  std::string picture;      // the Picture field's text
  std::string typeText;     // the Type field's text (a number, maybe followed by a name)
  std::string subtypeText;  // the Subtype field's text
  CellGrid grid;
  std::array<bool, 9> terrains{};  // Dirt .. Lava, then Water
  bool partOfGround = false;
  std::uint8_t keptEnterCell = 0;
  std::uint8_t keptEnterFlag = 0;
  std::uint8_t keptEnterMark = 0;
  friend bool operator==(const ObjectFields&, const ObjectFields&) = default;
};

// A record is valid when it holds a name length n >= 0 and at least n + 46 bytes (in 64-bit,
// so no length wraps).
bool IsValidObjectRecord(std::span<const std::uint8_t> record);

// Decodes a valid record into the window's fields: the name without a lower-case ".def",
// type and subtype as decimal texts, and an entrance mark (enterFlag 1, enterMark 255 on a
// cell of the grid) taken into the grid as a "Non-enterable enter" cell with the kept flag and
// mark cleared. An enterCell beyond the grid is no mark: its bytes are kept as they were.
// Nothing for an invalid record.
std::optional<ObjectFields> LoadObjectRecord(std::span<const std::uint8_t> record);

// The error text for the fields ("Wrong Type", ", Wrong Subtype", ", Huge Picture Name"
// joined), empty when they can be written.
std::string CheckObjectFields(const ObjectFields& fields);

// The name to store: the Picture text, with ".def" in place of a missing or empty extension.
std::string GetPictureName(std::string_view picture);

// A number field read as the record stores it: leading digits, or 0 without them.
std::int32_t FieldNumber(std::string_view text);

// The cell that carries the entrance mark: the highest kind-3 cell, or -1.
int FindEntranceCell(const CellGrid& grid);

// Emits the fixed fields, (stored name length) + 30 bytes, through write.
using ByteWriter = std::function<void(const void* data, std::size_t size)>;
void WriteObjectRecord(const ObjectFields& fields, const ByteWriter& write);

// How long the rebuilt record is.
enum class TailFit {
  kKeepWholeTail,      // the whole tail moves behind the new fixed fields
  kFitClipboardBlock,  // 4096 bytes: the tail cut to fit, and zero behind it
};

// The record rebuilt from the loaded (valid) record's tail and the fields. Bytes behind the
// moved tail are zero, never left from the old record. Throws std::length_error when the
// stored name does not fit a clipboard block with kFitClipboardBlock.
Bytes BuildObjectBuffer(std::span<const std::uint8_t> loaded, const ObjectFields& fields,
                        TailFit fit);

}  // namespace objara
