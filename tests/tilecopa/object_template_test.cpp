// Objects Table entries: fields, entrance mark, hostile lengths.
#include <gtest/gtest.h>

#include <algorithm>

#include "map_fixture.h"
#include "tilecopa/layout/object_template_io.h"

namespace {

using namespace tilecopa;
using namespace tilecopa_fixtures;

TEST(ObjectTemplateIo, ReadsFieldsAndWritesTheSameBytes) {
  FixtureTemplate f = MakeTemplate("AVXprison", 62, 3, 9);  // no ".def": as valid as any name
  f.fixed[14] = 13;                                         // enterCell
  f.fixed[15] = 1;                                          // enterFlag
  f.fixed[24] = 255;                                        // enterMark
  f.fixed[25] = 1;                                          // partOfGround
  Bytes entry;
  PutString(entry, f.name);
  entry.insert(entry.end(), f.fixed.begin(), f.fixed.end());
  entry.push_back(0xAB);  // the next region

  EXPECT_EQ(*ObjectTemplateEntrySize(entry, 0), 9 + 46);
  auto t = ReadObjectTemplate(entry, 0);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name, "AVXprison");
  EXPECT_EQ(t->type, 62);
  EXPECT_EQ(t->subtype, 3);
  EXPECT_EQ(t->terrains, 0x01FF);
  EXPECT_TRUE(t->HasEntranceMark());
  EXPECT_EQ(t->enterCell, 13);
  EXPECT_EQ(t->partOfGround, 1);
  const Bytes written = WriteObjectTemplate(*t);
  EXPECT_TRUE(std::equal(written.begin(), written.end(), entry.begin()));
  EXPECT_EQ(written.size(), entry.size() - 1);

  t->enterMark = 254;  // a flag of 1 without the mark byte is no mark
  EXPECT_FALSE(t->HasEntranceMark());
}

TEST(ObjectTemplateIo, RefusesNegativeAndCutEntries) {
  Bytes entry;
  PutI32(entry, -1);
  entry.resize(100, 0);
  EXPECT_FALSE(ObjectTemplateEntrySize(entry, 0));
  Bytes cut;
  PutString(cut, "abc");
  cut.resize(cut.size() + 41, 0);  // one byte short of the fixed part
  EXPECT_FALSE(ObjectTemplateEntrySize(cut, 0));
  cut.push_back(0);
  EXPECT_EQ(*ObjectTemplateEntrySize(cut, 0), 49);
}

}  // namespace
