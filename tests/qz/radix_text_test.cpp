/*
 * Table-driven checks of StrToIntBase and IntToStrBase. Each ReadCase names the text, radix and
 * separator, and whether leading spaces are skipped and trailing text checked. It then gives the
 * value and code expected, and every case is read once as a string view and once null-terminated.
 * In the tables, code 0 goes with a full read, 2 with a clamped overflow and 4 with a stop at a
 * non-digit. Code 6 goes with a non-digit after an overflow, and 3 with a radix out of range.
 */
#include "qz/radix_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qz::StrToIntBase;

struct ReadCase {
  std::u16string text;
  int radix;
  char16_t separator;
  bool skip_leading, check_trailing;
  std::int32_t value;
  int code;
};

// gtest prints a failing case through this; each char16_t is narrowed to char.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << '"' << std::string(c.text.begin(), c.text.end()) << "\" radix " << c.radix << " sep "
      << static_cast<int>(c.separator) << " skip " << c.skip_leading << " trailing "
      << c.check_trailing;
}

class StrToIntBaseTable : public testing::TestWithParam<ReadCase> {};

TEST_P(StrToIntBaseTable, ReadsValueAndCode) {
  const ReadCase& c = GetParam();
  const qz::StrToIntResult r = StrToIntBase(std::u16string_view(c.text), c.radix, c.separator,
                                            c.skip_leading, c.check_trailing);
  EXPECT_EQ(r.value, c.value);
  EXPECT_EQ(r.code, c.code);
  // The null-terminated form reads the same.
  const qz::StrToIntResult z =
      StrToIntBase(c.text.c_str(), c.radix, c.separator, c.skip_leading, c.check_trailing);
  EXPECT_EQ(z.value, c.value);
  EXPECT_EQ(z.code, c.code);
}

const std::u16string kElevenNines = u"99999999999";

// One past the 32-bit range clamps to the limit with code 2, while -2147483648 reads exactly.
// Empty text and a lone "-" give 0 with code 0, but a space after the sign counts as a non-digit.
// "54  Monster" gives 54 with code 4 whether or not trailing text is checked.
INSTANTIATE_TEST_SUITE_P(
    Decimal, StrToIntBaseTable,
    testing::Values(
        ReadCase{u"2147483647", 10, 0, false, false, 2147483647, 0},
        ReadCase{u"2147483648", 10, 0, false, false, 2147483647, 2},
        ReadCase{u"-2147483648", 10, 0, false, false, -2147483647 - 1, 0},
        ReadCase{u"-2147483649", 10, 0, false, false, -2147483647 - 1, 2},
        ReadCase{kElevenNines + u"x", 10, 0, false, false, 2147483647, 6},
        ReadCase{u"12abc", 10, 0, false, false, 12, 4}, ReadCase{u"abc", 10, 0, false, false, 0, 4},
        ReadCase{u"", 10, 0, false, false, 0, 0}, ReadCase{u"-", 10, 0, false, false, 0, 0},
        ReadCase{u"+17", 10, 0, false, false, 17, 0}, ReadCase{u"- 5", 10, 0, false, false, 0, 4},
        ReadCase{u"54  Monster", 10, 0, false, false, 54, 4},
        ReadCase{u"54  Monster", 10, 0, false, true, 54, 4}));

// Separators are ignored anywhere among the digits, whether doubled or right after the sign.
// Leading spaces are skipped only when asked, or when the space is itself the separator, so "  1
// 234" reads 1234 without skipping.
INSTANTIATE_TEST_SUITE_P(Separators, StrToIntBaseTable,
                         testing::Values(ReadCase{u"1,234", 10, u',', false, false, 1234, 0},
                                         ReadCase{u"1,,23,4", 10, u',', false, false, 1234, 0},
                                         ReadCase{u"-,1,000", 10, u',', false, false, -1000, 0},
                                         ReadCase{u"  7", 10, u',', true, false, 7, 0},
                                         ReadCase{u"  7", 10, u',', false, false, 0, 4},
                                         ReadCase{u"  1 234", 10, u' ', false, false, 1234, 0},
                                         ReadCase{u"1\u00A0234", 10, u'\u00A0', false, false, 1234,
                                                  0}));

// After an overflow, checked trailing spaces keep code 2, but a letter after them gives 6;
// unchecked, even a space gives 6. Separators and further digits after the overflow keep code 2.
INSTANTIATE_TEST_SUITE_P(
    AfterOverflow, StrToIntBaseTable,
    testing::Values(ReadCase{kElevenNines + u"  ", 10, 0, false, true, 2147483647, 2},
                    ReadCase{kElevenNines + u"  a", 10, 0, false, true, 2147483647, 6},
                    ReadCase{kElevenNines + u" ", 10, 0, false, false, 2147483647, 6},
                    ReadCase{u"-" + kElevenNines, 10, 0, false, false, -2147483647 - 1, 2},
                    ReadCase{kElevenNines + u",9,9", 10, u',', false, false, 2147483647, 2}));

// Letters read in either case, and "zz" in radix 36 is 35 × 36 + 35 = 1295. In radix 2, "101"
// reads 5 and the digit 2 stops the read. Radixes 1 and 37 give 0 with code 3.
INSTANTIATE_TEST_SUITE_P(Radixes, StrToIntBaseTable,
                         testing::Values(ReadCase{u"ff", 16, 0, false, false, 255, 0},
                                         ReadCase{u"FF", 16, 0, false, false, 255, 0},
                                         ReadCase{u"fg", 16, 0, false, false, 15, 4},
                                         ReadCase{u"-zz", 36, 0, false, false, -1295, 0},
                                         ReadCase{u"1012", 2, 0, false, false, 5, 4},
                                         ReadCase{u"1", 37, 0, false, false, 0, 3},
                                         ReadCase{u"1", 1, 0, false, false, 0, 3}));

// A character beyond single-byte text is no digit, also when its low byte would be one
// ('\u0131' ends in 0x31, '1'; '\u0141' in 0x41, 'A').
INSTANTIATE_TEST_SUITE_P(WideCharacters, StrToIntBaseTable,
                         testing::Values(ReadCase{u"1\u0131", 10, 0, false, false, 1, 4},
                                         ReadCase{u"\u0141", 16, 0, false, false, 0, 4},
                                         ReadCase{u"7\uFF10", 10, 0, false, false, 7, 4},
                                         ReadCase{kElevenNines + u"\u0139", 10, 0, false, false,
                                                  2147483647, 6}));

TEST(StrToIntBase, AbsentTextGivesCodeOne) {
  // A null pointer gives 0 and a code of its own, 1.
  const qz::StrToIntResult r =
      StrToIntBase(static_cast<const char16_t*>(nullptr), 10, 0, false, false);
  EXPECT_EQ(r.value, 0);
  EXPECT_EQ(r.code, qz::kStrToIntNullText);
}

TEST(DigitValue, IsTheTableEntryBelowTheRadix) {
  // Returns the digit's value when it is below the radix, else -1; both cases of a letter give 35.
  EXPECT_EQ(qz::DigitValue(u'7', 8), 7);
  EXPECT_EQ(qz::DigitValue(u'8', 8), -1);
  EXPECT_EQ(qz::DigitValue(u'z', 36), 35);
  EXPECT_EQ(qz::DigitValue(u'Z', 36), 35);
  EXPECT_EQ(qz::DigitValue(u'@', 36), -1);
  EXPECT_EQ(qz::DigitValue(u'\u0131', 36), -1);
  EXPECT_EQ(qz::DigitValue(u'\uFFFF', 36), -1);
}

struct WriteCase {
  std::int32_t value;
  int radix;
  char16_t separator;
  bool upper_case;
  std::u16string text;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.value << " radix " << c.radix << " sep " << static_cast<int>(c.separator) << " upper "
      << c.upper_case;
}

class IntToStrBaseTable : public testing::TestWithParam<WriteCase> {};

TEST_P(IntToStrBaseTable, Writes) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(qz::IntToStrBase(c.value, c.radix, c.separator, c.upper_case), c.text);
}

// Writing groups digits by three with the separator, in radix 16 as well, and puts no separator
// before a lone leading group of three. -1 in upper-case hex without a separator is written
// unsigned as FFFFFFFF, while -255 in lower case keeps its sign. The lowest value writes its full
// magnitude in each of its three rows. Radix 1, and radix 40 with value 40, give empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntToStrBaseTable,
    testing::Values(
        WriteCase{1234567, 10, u',', true, u"1,234,567"}, WriteCase{-123, 10, 0, false, u"-123"},
        WriteCase{-255, 16, 0, false, u"-ff"}, WriteCase{-1, 16, 0, true, u"FFFFFFFF"},
        WriteCase{0xFFFFF, 16, u',', true, u"FF,FFF"}, WriteCase{0, 2, u',', false, u"0"},
        WriteCase{5, 40, 0, false, u"5"}, WriteCase{-35, 40, 0, false, u"-z"},
        WriteCase{40, 40, 0, false, u""}, WriteCase{7, 1, u',', false, u""},
        WriteCase{-2147483647 - 1, 10, 0, false, u"-2147483648"},
        WriteCase{-2147483647 - 1, 16, 0, false, u"-80000000"},
        WriteCase{-2147483647 - 1, 10, u'.', false, u"-2.147.483.648"},
        WriteCase{100, 10, u' ', false, u"100"}, WriteCase{1000, 10, u' ', false, u"1 000"}));

// Without a separator and in upper case the value is written unsigned; the radix is checked
// there too before anything is divided by it.
INSTANTIATE_TEST_SUITE_P(
    UnsignedPathRadix, IntToStrBaseTable,
    testing::Values(WriteCase{5, 0, 0, true, u""}, WriteCase{5, 1, 0, true, u""},
                    WriteCase{-5, -3, 0, true, u""}, WriteCase{5, 40, 0, true, u"5"},
                    WriteCase{40, 41, 0, true, u""}, WriteCase{-1, 37, 0, true, u""},
                    WriteCase{35, 37, 0, true, u"Z"}));

TEST(RadixText, EveryValueWrittenReadsBack) {
  for (const std::int32_t value : {0, 1, -1, 999, -1000, 2147483647, -2147483647 - 1}) {
    for (const int radix : {2, 8, 10, 16, 36}) {
      // Every value is written in every radix with ',' grouping. Each must read back with the same
      // separator and code 0, the lowest value included.
      const std::u16string text = qz::IntToStrBase(value, radix, u',', false);
      const qz::StrToIntResult r =
          StrToIntBase(std::u16string_view(text), radix, u',', false, false);
      EXPECT_EQ(r.code, 0) << value << " " << radix;
      EXPECT_EQ(r.value, value) << value << " " << radix;
    }
  }
}

}  // namespace
