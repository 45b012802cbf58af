// Integers as text in any radix from 2 to 36, with an optional thousands separator: the
// spin edit shows and reads its value this way, and the object editor reads every number
// field. Text is UTF-16, as the windows hold it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The value of a digit character in radix 36: '0'..'9' are 0..9, 'A'..'Z' and 'a'..'z'
// 10..35, every other character (any beyond single-byte text as well) 255.
std::uint8_t DigitTable(char16_t ch);

// The value of ch as a digit of radix, or -1.
int DigitValue(char16_t ch, int radix);

// value written in radix (2..36), letters for the digits 10..35 in upper or lower case, and
// separator (unless it is 0) between groups of three digits: "1,234,567", "-ff".
// Without a separator, radix 10 gives the plain signed decimal text, and upper case gives the
// value's 32 bits as an unsigned number ("FFFFFFFF" for -1 in radix 16). A radix above 36
// still writes a number of one digit (as radix 36); any other unusable radix gives "".
std::u16string IntToStrBase(std::int32_t value, int radix, char16_t separator, bool upper_case);

// The result codes of StrToIntBase. The object editor takes kStrToIntOk and
// kStrToIntNotDigit as a number read; the spin edit accepts the codes below kStrToIntBadRadix.
enum StrToIntCode : int {
  kStrToIntOk = 0,                    // the whole text was a number
  kStrToIntNullText = 1,              // no text at all; the result is 0
  kStrToIntOverflow = 2,              // too big for 32 bits, followed only by digits
  kStrToIntBadRadix = 3,              // radix outside 2..36; the result is 0
  kStrToIntNotDigit = 4,              // a character that is no digit stopped the number
  kStrToIntOverflowThenNotDigit = 6,  // too big, and then a character that is no digit
};

struct StrToIntResult {
  std::int32_t value = 0;  // after an overflow: the largest or smallest 32-bit number
  int code = kStrToIntOk;
};

// Reads a signed number in radix from text. separator (unless 0) is passed over wherever it
// stands; skip_leading passes over leading spaces and separators; check_trailing lets spaces
// and separators follow a number that overflowed. A space as separator always skips leading
// spaces and never checks the trailing ones. An empty text, or a sign alone, reads 0.
StrToIntResult StrToIntBase(std::u16string_view text, int radix, char16_t separator,
                            bool skip_leading, bool check_trailing);
// The same for a null-terminated text, which may be absent (kStrToIntNullText).
StrToIntResult StrToIntBase(const char16_t* text, int radix, char16_t separator, bool skip_leading,
                            bool check_trailing);

}  // namespace qz
