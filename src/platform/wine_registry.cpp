#include "platform/wine_registry.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/cp1251.h"
#include "platform/registry.h"

namespace platform {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the hex digits of a "\x" escape (at most four) starting at i. Nothing when there is
// none: Wine always writes at least one, so a bare "\x" means the line is damaged.
std::optional<char32_t> HexEscape(const std::string& s, std::size_t& i) {
  char32_t cp = 0;
  int n = 0;
  while (n < 4 && i < s.size() && HexDigit(s[i]) >= 0) cp = cp * 16 + HexDigit(s[i++]), ++n;
  if (n == 0) return std::nullopt;
  return cp;
}

// Undoes Wine's escapes in a key name or a quoted string of a .reg file: "\\", "\"", "\n",
// "\t", "\r", octal "\ooo" and "\x" with up to four hex digits, the latter being UTF-16 code
// units (a surrogate pair makes one character). The result is UTF-8. Stops at stop outside an
// escape; i ends at that character.
//
// Nothing when the text cannot be what Wine wrote: a "\x" without digits, a lone surrogate, or
// anything that decodes to a NUL. A NUL would cut the text short wherever it is later used as
// a C string (a game path would silently become another path), so such a value counts as
// missing.
std::optional<std::string> Unescape(const std::string& s, std::size_t& i, char stop) {
  std::string out;
  while (i < s.size() && s[i] != stop) {
    char c = s[i++];
    if (c != '\\' || i >= s.size()) {
      if (c == '\0') return std::nullopt;
      out.push_back(c);
      continue;
    }
    c = s[i++];
    char32_t cp = 0;
    if (c == 'x') {
      const auto unit = HexEscape(s, i);
      if (!unit) return std::nullopt;
      cp = *unit;
      if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;  // low half without a high half
      if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (i + 1 >= s.size() || s[i] != '\\' || s[i + 1] != 'x') return std::nullopt;
        i += 2;
        const auto low = HexEscape(s, i);
        if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
      }
    } else if (c >= '0' && c <= '7') {
      cp = static_cast<char32_t>(c - '0');
      for (int n = 1; n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n) {
        cp = cp * 8 + static_cast<char32_t>(s[i++] - '0');
      }
    } else if (c == 'n') {
      cp = '\n';
    } else if (c == 't') {
      cp = '\t';
    } else if (c == 'r') {
      cp = '\r';
    } else {
      cp = static_cast<unsigned char>(c);
      if (cp >= 0x80) {  // an escaped byte of a UTF-8 sequence stays as it is
        out.push_back(c);
        continue;
      }
    }
    if (cp == 0) return std::nullopt;
    common::AppendUtf8(out, cp);
  }
  return out;
}

// key without leading and trailing "\" and with single separators, as UTF-8.
std::string NormalKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return common::Cp1251ToUtf8(out);
}

std::optional<std::string> FindValue(const std::vector<std::string>& lines, const std::string& key,
                                     std::string_view value) {
  bool in_key = false;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '[') {
      std::size_t i = 1;
      const auto name = Unescape(line, i, ']');
      in_key = name && EqualsNoCase(*name, key);
      continue;
    }
    if (!in_key || line.empty() || line[0] != '"') continue;
    std::size_t i = 1;
    const auto name = Unescape(line, i, '"');
    if (!name || i >= line.size() || !EqualsNoCase(*name, value)) continue;
    ++i;  // closing quote
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    if (line.compare(i, 7, "str(2):") == 0) i += 7;
    if (i >= line.size() || line[i] != '"') return std::nullopt;  // not a string value
    ++i;
    auto text = Unescape(line, i, '"');
    if (!text || i >= line.size()) return std::nullopt;  // damaged, or no closing quote
    return text;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path WinePrefix() {
  if (const char* p = std::getenv("WINEPREFIX"); p && *p) return p;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/") / ".wine";
}

std::optional<std::string> ReadWineMachineString(const std::filesystem::path& prefix,
                                                 std::string_view key, std::string_view value) {
  std::ifstream in(prefix / "system.reg", std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  const std::string wanted = NormalKey(key);
  if (auto v = FindValue(lines, wanted, value)) return v;
  // 32-bit programs write under Wow6432Node in a 64-bit prefix.
  const std::string software = "Software\\";
  if (wanted.size() > software.size() &&
      EqualsNoCase(std::string_view(wanted).substr(0, software.size()), software)) {
    return FindValue(lines, software + "Wow6432Node\\" + wanted.substr(software.size()), value);
  }
  return std::nullopt;
}

std::optional<std::string> WinePathToLinux(const std::filesystem::path& prefix,
                                           std::string_view windows_path) {
  if (windows_path.size() < 2 || windows_path[1] != ':') return std::nullopt;
  char drive = windows_path[0];
  if (drive >= 'A' && drive <= 'Z') drive = static_cast<char>(drive + 32);
  if (drive < 'a' || drive > 'z') return std::nullopt;
  std::error_code ec;
  const auto link = prefix / "dosdevices" / (std::string(1, drive) + ":");
  auto root = std::filesystem::canonical(link, ec);
  if (ec) return std::nullopt;
  std::string out = root.string();
  if (out.empty() || out.back() != '/') out.push_back('/');
  // Separators become "/", and a doubled one counts once.
  for (char c : windows_path.substr(2)) {
    if (c == '\\') c = '/';
    if (c == '/' && out.back() == '/') continue;
    out.push_back(c);
  }
  return out;
}

}  // namespace platform
