// The one fixed Windows-1251 code page table of the suite. Names inside game files are
// single-byte text written on Cyrillic systems; the windows show them, and file names are made
// from them, through this table. Every one of the 256 bytes has a character (the byte the code
// page leaves unassigned maps to the control character of the same number), so bytes survive a
// round trip through UTF-8 unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

char32_t Cp1251ToUnicode(std::uint8_t byte);
// The byte of a character, or -1 when the code page has none.
int UnicodeToCp1251(char32_t code_point);

std::string Cp1251ToUtf8(std::string_view bytes);
// Nothing when the text holds a character the code page lacks or is not well-formed UTF-8.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace common
