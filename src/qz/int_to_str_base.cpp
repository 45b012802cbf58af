#include <algorithm>

#include "qz/radix_text.h"

namespace qz {
namespace {

char16_t DigitChar(std::uint32_t digit, bool upper_case) {
  if (digit < 10) return static_cast<char16_t>(u'0' + digit);
  return static_cast<char16_t>((upper_case ? u'A' : u'a') + (digit - 10));
}

// The digits of magnitude in radix (2..36), most significant first, with separator (unless
// 0) before every further digit after each group of three.
std::u16string Digits(std::uint32_t magnitude, std::uint32_t radix, char16_t separator,
                      bool upper_case) {
  std::u16string text;
  int in_group = 0;
  do {
    if (separator != 0 && in_group == 3) {
      text.push_back(separator);
      in_group = 0;
    }
    text.push_back(DigitChar(magnitude % radix, upper_case));
    magnitude /= radix;
    ++in_group;
  } while (magnitude != 0);
  std::reverse(text.begin(), text.end());
  return text;
}

// A radix above 36 has no letters for its higher digits: it can still write a number of one
// digit (the digit is the same in radix 36), nothing else.
int UsableRadix(int radix, std::uint32_t magnitude) {
  if (radix < 2) return 0;
  if (radix > 36) return magnitude <= 35 ? 36 : 0;
  return radix;
}

}  // namespace

std::u16string IntToStrBase(std::int32_t value, int radix, char16_t separator, bool upper_case) {
  const bool negative = value < 0;
  // The magnitude in unsigned arithmetic, so that -2147483648 has one as well.
  const std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  if (separator == 0 && radix == 10) {
    std::u16string text = Digits(magnitude, 10, 0, upper_case);
    if (negative) text.insert(text.begin(), u'-');
    return text;
  }
  if (separator == 0 && upper_case) {
    const auto bits = static_cast<std::uint32_t>(value);
    const int usable = UsableRadix(radix, bits);
    if (usable == 0) return {};
    return Digits(bits, static_cast<std::uint32_t>(usable), 0, true);
  }
  const int usable = UsableRadix(radix, magnitude);
  if (usable == 0) return {};
  std::u16string text =
      Digits(magnitude, static_cast<std::uint32_t>(usable), separator, upper_case);
  if (negative) text.insert(text.begin(), u'-');
  return text;
}

}  // namespace qz
