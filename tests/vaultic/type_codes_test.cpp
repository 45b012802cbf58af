/*
 * Checks the two tables that turn an entry name into a type code, one for LOD archives and one for
 * AGG archives, on every known extension and on names with no usable extension.
 */
#include "vaultic/type_codes.h"

#include <gtest/gtest.h>

namespace {

// Only the text after the last dot counts, and case matters: "A.def" falls to the unknown codes 16
// and 21, while ".DEF" still gets 7.
TEST(TypeCodesTest, LodAndAggTables) {
  struct Case {
    const char* name;
    int lod;
    int agg;
  } cases[] = {
      {"A.DEF", 7, 21},    {"A.TXT", 10, 21}, {"A.PCX", 4, 21},  {"A.H3C", 6, 21},
      {"A.MSK", 16, 21},   {"A.MSG", 15, 21}, {"A.SMK", 14, 21}, {"A.BIK", 13, 21},
      {"A.FNT", 11, 11},   {"A.PAL", 9, 9},   {"A.WAV", 5, 21},  {"A.XMI", 12, 12},
      {"A.ICN", 16, 22},   {"A.OBJ", 16, 22}, {"A.XTL", 16, 22}, {"A.STD", 16, 22},
      {"A.WLK", 16, 22},   {"A.ATK", 16, 22}, {"A.WIP", 16, 22}, {"A.82M", 16, 5},
      {"A.BMP", 16, 4},    {"A.BKG", 16, 4},  {"A.TIL", 16, 7},  {"A.def", 16, 21},
      {"Deleted", 16, 21}, {"DEF", 16, 21},   {".DEF", 7, 21},   {"", 16, 21},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vaultic::IconOfExtension(c.name), c.lod) << c.name;
    EXPECT_EQ(vaultic::AggIconOfExtension(c.name), c.agg) << c.name;
  }
}

}  // namespace
