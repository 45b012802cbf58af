/*
 * Parses signed 32-bit integers in radix 2 to 36, letters of either case counting from 10. A table
 * built at compile time gives each of the first 256 characters its digit value. DigitValue limits
 * that value to one radix, and StrToIntBase runs a sign, digits and separators through it,
 * counting in 64 bits so that overflow can be seen.
 */
#include <array>
#include <limits>

#include "qz/radix_text.h"

namespace qz {
namespace {

// Marks a character that is no digit; being above 35, it fails every radix test.
constexpr std::uint8_t kNoDigit = 255;

constexpr std::array<std::uint8_t, 256> MakeDigitTable() {
  std::array<std::uint8_t, 256> table{};
  for (int ch = 0; ch < 256; ++ch) {
    if (ch >= '0' && ch <= '9') {
      table[ch] = static_cast<std::uint8_t>(ch - '0');
    } else if (ch >= 'A' && ch <= 'Z') {
      table[ch] = static_cast<std::uint8_t>(ch - 'A' + 10);
    } else if (ch >= 'a' && ch <= 'z') {
      table[ch] = static_cast<std::uint8_t>(ch - 'a' + 10);
    } else {
      table[ch] = kNoDigit;
    }
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> kDigitTable = MakeDigitTable();

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

}  // namespace

std::uint8_t DigitTable(char16_t ch) {
  // Characters from 256 up are no digit.
  return ch < kDigitTable.size() ? kDigitTable[ch] : kNoDigit;
}

int DigitValue(char16_t ch, int radix) {
  const int digit = DigitTable(ch);
  // Example: 'b' gives 11 in radix 16 but -1 in radix 10.
  return digit < radix ? digit : -1;
}

StrToIntResult StrToIntBase(std::u16string_view text, int radix, char16_t separator,
                            bool skip_leading, bool check_trailing) {
  // With a space as separator, spaces inside the number are skipped by the digit loop, so leading
  // ones are skipped too and trailing ones are not checked.
  if (separator == u' ') {
    skip_leading = true;
    check_trailing = false;
  }
  StrToIntResult result;
  if (radix < 2 || radix > 36) return {0, kStrToIntBadRadix};
  const auto is_separator = [separator](char16_t ch) { return separator != 0 && ch == separator; };

  std::size_t i = 0;
  if (skip_leading) {
    while (i < text.size() && (text[i] == u' ' || is_separator(text[i]))) ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }

  std::int64_t value = 0;  // wide enough to see one step past either 32-bit limit
  for (; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (is_separator(ch)) continue;
    const int digit = DigitValue(ch, radix);
    if (digit < 0) {
      result.value = static_cast<std::int32_t>(value);
      result.code = kStrToIntNotDigit;
      return result;
    }
    // The sign goes onto each digit, so a negative number grows straight down to kMin;
    // "-2147483648" ends exactly on it.
    value = value * radix + (negative ? -digit : digit);
    if (value > kMax || value < kMin) break;
  }
  // A break leaves i on the digit that crossed the limit: "2147483648" in radix 10 stops with i at
  // 9, not 10.
  if (i == text.size()) {
    result.value = static_cast<std::int32_t>(value);
    return result;
  }

  // The number overflowed: it is read as the limit, and what follows may still only be more
  // of the number (or, with check_trailing, spaces and separators after it).
  result.value = negative ? kMin : kMax;
  result.code = kStrToIntOverflow;
  // Only here does check_trailing matter: a space may end an overflowed number, and after it only
  // spaces and separators may follow.
  for (++i; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (is_separator(ch) || DigitValue(ch, radix) >= 0) continue;
    if (check_trailing && ch == u' ') break;
    result.code = kStrToIntOverflowThenNotDigit;
    return result;
  }
  for (; i < text.size(); ++i) {
    if (text[i] != u' ' && !is_separator(text[i])) {
      result.code += kStrToIntNotDigit;
      break;
    }
  }
  return result;
}

StrToIntResult StrToIntBase(const char16_t* text, int radix, char16_t separator, bool skip_leading,
                            bool check_trailing) {
  if (text == nullptr) return {0, kStrToIntNullText};
  return StrToIntBase(std::u16string_view(text), radix, separator, skip_leading, check_trailing);
}

}  // namespace qz
