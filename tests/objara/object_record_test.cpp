/*
 * Checks how object records are validated, decoded into fields, written back and rebuilt to a new
 * name length. Records come from the fixture's MakeRecord, which lays out a four-byte name length,
 * the name, 26 fixed bytes and a counting-pattern tail. LoadObjectRecord turns such bytes into
 * ObjectFields, and BuildObjectBuffer and WriteObjectRecord turn fields back into bytes. Several
 * tests load, edit and rebuild in that order, so that a rebuilt record can be compared byte for
 * byte with the loaded one or read back again.
 */
#include "objara/object_record.h"

#include <gtest/gtest.h>

#include "qz/test_buffer_bit.h"
#include "record_fixture.h"

namespace objara {
namespace {

using testing::MakeRecord;
using testing::RecordShape;

// Builds an all-zero buffer of the given size whose first four bytes hold n, so only the declared
// name length and the buffer size vary between cases.
common::Bytes WithNameLength(std::int32_t n, std::size_t size) {
  common::Bytes bytes(size, 0);
  common::PutU32(bytes.data(), static_cast<std::uint32_t>(n));
  return bytes;
}

// The pairs show that a record is valid only when its size is at least the name length plus 46.
// With length 0, 45 bytes fail and 46 pass; with length 10, 55 fail and 56 pass. Negative lengths
// and lengths far beyond the 4096 bytes must fail however they would add up.
TEST(ObjectRecordValidity, SizesAndNameLengths) {
  struct Case {
    std::int32_t nameLength;
    std::size_t size;
    bool valid;
  } cases[] = {
      {0, 45, false},           {0, 46, true},
      {10, 55, false},          {10, 56, true},
      {-1, 4096, false},        {INT32_MIN, 4096, false},
      {INT32_MAX, 4096, false}, {2147483600, 4096, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidObjectRecord(WithNameLength(c.nameLength, c.size)), c.valid)
        << c.nameLength << " in " << c.size;
    // Loading must agree with the validity check case by case, so a record that passes
    // IsValidObjectRecord also loads.
    EXPECT_EQ(LoadObjectRecord(WithNameLength(c.nameLength, c.size)).has_value(), c.valid);
  }
  // Three bytes cannot even hold the four-byte name length.
  EXPECT_FALSE(IsValidObjectRecord(common::Bytes(3, 0)));
}

TEST(ObjectRecordLoad, DecodesFieldsAndDropsLowerCaseDef) {
  RecordShape shape;
  // 0x05 sets bits 0 and 2 of the first terrain byte and 0x01 sets bit 0 of the second, which the
  // fields show as terrains 0, 2 and 8 while terrain 1 stays clear.
  shape.terrains0 = 0x05;
  shape.terrains1 = 0x01;
  shape.partOfGround = 7;
  auto fields = LoadObjectRecord(MakeRecord(shape));
  ASSERT_TRUE(fields);
  // The fixture's default name ends in lower-case ".def", which is dropped on load, while the
  // upper-case ".DEF" further down is kept as it stands.
  EXPECT_EQ(fields->picture, "avlwtrd0");
  EXPECT_EQ(fields->typeText, "155");
  EXPECT_EQ(fields->subtypeText, "3");
  EXPECT_TRUE(fields->terrains[0]);
  EXPECT_FALSE(fields->terrains[1]);
  EXPECT_TRUE(fields->terrains[2]);
  EXPECT_TRUE(fields->terrains[8]);
  EXPECT_TRUE(fields->partOfGround);

  shape.name = "AVLWTRD0.DEF";
  fields = LoadObjectRecord(MakeRecord(shape));
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->picture, "AVLWTRD0.DEF");
  // A name that already has an extension gets nothing added.
  EXPECT_EQ(GetPictureName(fields->picture), "AVLWTRD0.DEF");
}

// Each case gives the entrance bytes and the cell expected to be marked. Only a cell value below
// 48 with flag 1 and mark 255 is taken, and then the kept flag and mark read 0; the cell number is
// kept either way.
TEST(ObjectRecordLoad, EntranceMarkCases) {
  struct Case {
    std::uint8_t cell, flag, mark;
    int markedCell;  // -1: no cell taken
    std::uint8_t keptFlag, keptMark;
  } cases[] = {
      {21, 1, 255, 21, 0, 0},    {47, 1, 255, 47, 0, 0},    {48, 1, 255, -1, 1, 255},
      {200, 1, 255, -1, 1, 255}, {255, 1, 255, -1, 1, 255}, {21, 1, 254, -1, 1, 254},
      {21, 2, 255, -1, 2, 255},
  };
  for (const auto& c : cases) {
    RecordShape shape;
    shape.enterCell = c.cell;
    shape.enterFlag = c.flag;
    shape.enterMark = c.mark;
    const common::Bytes record = MakeRecord(shape);
    const auto fields = LoadObjectRecord(record);
    ASSERT_TRUE(fields);
    EXPECT_EQ(FindEntranceCell(fields->grid), c.markedCell) << int(c.cell);
    EXPECT_EQ(fields->keptEnterCell, c.cell);
    EXPECT_EQ(fields->keptEnterFlag, c.keptFlag);
    EXPECT_EQ(fields->keptEnterMark, c.keptMark);
    // Written back unchanged, the record is the same byte for byte.
    EXPECT_EQ(BuildObjectBuffer(record, *fields, TailFit::kKeepWholeTail), record) << int(c.cell);
  }
  RecordShape shape;
  shape.enterCell = 21;
  shape.enterFlag = 1;
  shape.enterMark = 255;
  const auto fields = LoadObjectRecord(MakeRecord(shape));
  // Cell 21 is row 2, column 5 of the eight-wide grid, whose 48 cells match the six grid bytes.
  EXPECT_EQ(fields->grid.Kind(2 * 8 + 5), CellKind::kNonEnterableEnter);
  EXPECT_EQ(CellKindName(fields->grid.Kind(21)), "Non-enterable enter");
}

TEST(ObjectRecordWrite, EntranceGoesToHighestKindThreeCell) {
  ObjectFields fields;
  fields.picture = "a";
  fields.keptEnterCell = 9;
  // Two cells have this kind, and the writer is expected to pick the higher number, 30, as the
  // entrance.
  fields.grid.SetKind(10, CellKind::kNonEnterableEnter);
  fields.grid.SetKind(30, CellKind::kNonEnterableEnter);
  common::Bytes out;
  WriteObjectRecord(fields, [&out](const void* d, std::size_t n) {
    out.insert(out.end(), static_cast<const std::uint8_t*>(d),
               static_cast<const std::uint8_t*>(d) + n);
  });
  // The name "a" is written as "a.def", five bytes after the four-byte length, followed by 26
  // fixed bytes, so the offsets below are 4 + 5 + the fixed field's place.
  ASSERT_EQ(out.size(), 5u + 30u);  // "a.def"
  EXPECT_EQ(out[4 + 5 + 14], 30);
  EXPECT_EQ(out[4 + 5 + 15], 1);
  EXPECT_EQ(out[4 + 5 + 24], 255);
  // The six bytes from offset 9 are the first grid bytes, and bit 10 there stands for cell 10.
  EXPECT_TRUE(qz::TestBufferBit(std::span(out).subspan(9, 6), 10));

  // Without a kind-3 cell the kept bytes go back: the mark was cleared when it was taken.
  fields.grid = {};
  out.clear();
  WriteObjectRecord(fields, [&out](const void* d, std::size_t n) {
    out.insert(out.end(), static_cast<const std::uint8_t*>(d),
               static_cast<const std::uint8_t*>(d) + n);
  });
  // With no such cell, keptEnterCell 9 is written together with the default kept flag and mark,
  // both 0.
  EXPECT_EQ(out[4 + 5 + 14], 9);
  EXPECT_EQ(out[4 + 5 + 15], 0);
  EXPECT_EQ(out[4 + 5 + 24], 0);
}

TEST(ObjectRecordFields, PictureNamesAndNumberChecks) {
  // ".def" is added when the name has no extension or ends in a bare dot.
  EXPECT_EQ(GetPictureName("avxtree"), "avxtree.def");
  EXPECT_EQ(GetPictureName("avxtree."), "avxtree.def");
  EXPECT_EQ(GetPictureName("avxtree.msk"), "avxtree.msk");

  // Errors are joined with ", " in the order type, subtype, picture. FieldNumber reads the leading
  // number and gives 0 for text with none, or with one too large for 32 bits. With ".def" added, a
  // 4062-character name becomes 4066, which together with 30 header bytes fills exactly 4096; one
  // character more gives "Huge Picture Name".
  struct Case {
    const char* type;
    const char* subtype;
    std::size_t nameLength;
    const char* error;
    std::int32_t storedType;
  } cases[] = {
      {"abc", "0", 8, "", 0},
      {"54  Monster", "", 8, "", 54},
      {"99999999999", "0", 8, "Wrong Type", 0},
      {"99999999999", "99999999999x", 8, "Wrong Type, Wrong Subtype", 0},
      {"1", "1", 4066 - 4, "", 1},
      {"1", "1", 4067 - 4, "Huge Picture Name", 1},
      {"", "99999999999", 4067 - 4, "Wrong Subtype, Huge Picture Name", 0},
  };
  for (const auto& c : cases) {
    ObjectFields fields;
    fields.typeText = c.type;
    fields.subtypeText = c.subtype;
    fields.picture = std::string(c.nameLength, 'p');
    EXPECT_EQ(CheckObjectFields(fields), c.error) << c.type;
    EXPECT_EQ(FieldNumber(c.type), c.storedType) << c.type;
  }
}

// Each case loads a record of loadedSize with an oldName-byte name, renames it to newName bytes,
// extension included, and rebuilds it; the old tail must follow the new head. With
// kFitClipboardBlock the result is 4096 bytes: growing the name from 12 to 20 leaves room for 4096
// - 50 tail bytes, while shrinking it from 20 to 12 keeps the whole 4046-byte tail and zero-fills
// the 8 bytes left. With kKeepWholeTail, 100 bytes with a 12-byte name carry a 58-byte tail, so a
// 15-byte name gives 45 + 58 = 103.
TEST(ObjectRecordBuild, TailMovesAndIsCutToTheBlock) {
  struct Case {
    std::int64_t loadedSize;
    std::size_t oldName, newName;
    TailFit fit;
    std::int64_t size, tailKept;
  } cases[] = {
      {4096, 12, 20, TailFit::kFitClipboardBlock, 4096, 4096 - 50},
      {4096, 20, 12, TailFit::kFitClipboardBlock, 4096, 4096 - 50},
      {100, 12, 15, TailFit::kKeepWholeTail, 103, 58},
      {100, 12, 15, TailFit::kFitClipboardBlock, 4096, 58},
      {46, 0, 5, TailFit::kKeepWholeTail, 51, 16},
  };
  for (const auto& c : cases) {
    RecordShape shape;
    shape.name = std::string(c.oldName, 'o');
    shape.size = c.loadedSize;
    const common::Bytes loaded = MakeRecord(shape);
    auto fields = LoadObjectRecord(loaded);
    ASSERT_TRUE(fields);
    // newName counts the ".def" extension, so four characters fewer are 'n'.
    fields->picture = std::string(c.newName - 4, 'n') + ".def";
    const common::Bytes built = BuildObjectBuffer(loaded, *fields, c.fit);
    ASSERT_EQ(static_cast<std::int64_t>(built.size()), c.size);
    const auto head = static_cast<std::int64_t>(c.newName) + 30;
    const auto oldHead = static_cast<std::int64_t>(c.oldName) + 30;
    for (std::int64_t i = 0; i < c.tailKept; ++i) {
      ASSERT_EQ(built[head + i], loaded[oldHead + i]) << i;
    }
    // Nothing of the old record stays behind the moved tail.
    for (std::int64_t i = head + c.tailKept; i < c.size; ++i) ASSERT_EQ(built[i], 0) << i;
    const auto reread = LoadObjectRecord(built);
    ASSERT_TRUE(reread);
    // The rebuilt name ends in lower-case ".def", so the reread picture drops it.
    EXPECT_EQ(reread->picture, fields->picture.substr(0, c.newName - 4));
  }
}

TEST(ObjectRecordBuild, NameTooLongForABlockIsRefused) {
  const common::Bytes loaded = MakeRecord({});
  ObjectFields fields;
  // 4067 characters are already more than the 4066 that fit a block beside the 30 header bytes, so
  // the build throws instead of cutting the name.
  fields.picture = std::string(4067, 'x');
  EXPECT_THROW(BuildObjectBuffer(loaded, fields, TailFit::kFitClipboardBlock), std::length_error);
}

}  // namespace
}  // namespace objara
