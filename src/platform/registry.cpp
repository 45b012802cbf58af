/*
 * Keeps each registry key as a values.reg text file inside a folder tree that mirrors the key
 * path, under the store folder and the root's name. OpenKey parses that file into
 * RegistryKey::values_. Each write changes the in-memory list, rewrites the whole file through
 * WriteFileAtomic, and restores the old list if storing fails. Value lines read "name"="text" or
 * "name"=dword:hhhhhhhh; Quote and Unquote escape backslash, quote, newline and carriage return to
 * match each other. Lines that do not parse, such as the header, are skipped on load.
 */
#include "platform/registry.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/file_io.h"

namespace platform {
namespace {

constexpr const char* kValuesFile = "values.reg";
constexpr const char* kFileHeader = "; registry key of the mod tools\n";

const char* RootName(RootKey root) {
  switch (root) {
    case RootKey::HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    case RootKey::HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case RootKey::HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
  }
  // A value outside the listed roots falls back to the HKEY_LOCAL_MACHINE folder.
  return "HKEY_LOCAL_MACHINE";
}

// For example, a"b\c becomes "a\"b\\c".
std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(c);
    }
  }
  return out + "\"";
}

// Reads a quoted string at line[i] (i at the opening quote); i ends after the closing quote.
std::optional<std::string> Unquote(const std::string& line, std::size_t& i) {
  if (i >= line.size() || line[i] != '"') return std::nullopt;
  std::string out;
  for (++i; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      ++i;
      return out;
    }
    if (c == '\\' && i + 1 < line.size()) {
      c = line[++i];
      out.push_back(c == 'n' ? '\n' : c == 'r' ? '\r' : c);
    } else {
      out.push_back(c);
    }
  }
  // Without a closing quote the text yields nothing, and the caller skips the line.
  return std::nullopt;
}

std::vector<RegistryValue> ParseValues(const std::string& text) {
  std::vector<RegistryValue> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t i = 0;
    auto name = Unquote(line, i);
    // Lines without a quoted name followed directly by '=' are skipped; this covers the header,
    // blank lines and spaces around '='.
    if (!name || i >= line.size() || line[i] != '=') continue;
    ++i;
    RegistryValue v{*name, std::string()};
    if (line.compare(i, 6, "dword:") == 0) {
      const std::string digits = line.substr(i + 6);
      char* end = nullptr;
      // Parsed as base 16; an empty value, trailing characters, or anything above 32 bits drops
      // the line.
      const unsigned long n = std::strtoul(digits.c_str(), &end, 16);
      if (digits.empty() || *end != '\0' || n > 0xFFFFFFFFul) continue;
      // Going through uint32 keeps the bit pattern: "dword:ffffffff" loads as -1.
      v.data = static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    } else {
      auto s = Unquote(line, i);
      if (!s) continue;
      v.data = *s;
    }
    values.push_back(std::move(v));
  }
  return values;
}

std::string FormatValues(const std::vector<RegistryValue>& values) {
  std::string out = kFileHeader;
  for (const auto& v : values) {
    out += Quote(v.name) + "=";
    if (const auto* s = std::get_if<std::string>(&v.data)) {
      out += Quote(*s);
    } else {
      // "dword:" plus eight hex digits plus the terminator needs 15 bytes.
      char hex[16];
      std::snprintf(
          hex, sizeof hex, "dword:%08x",
          static_cast<unsigned>(static_cast<std::uint32_t>(std::get<std::int32_t>(v.data))));
      out += hex;
    }
    out += "\n";
  }
  return out;
}

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  // When HOME is unset or empty, "/" is used as the home folder.
  return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}

}  // namespace

// Only A-Z are folded, by adding 32 to reach a-z; every other byte must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

bool RegistryKey::ValueExists(std::string_view name) const {
  for (const auto& v : values_) {
    if (EqualsNoCase(v.name, name)) return true;
  }
  return false;
}

// The first case-insensitive match decides: a value of the other type gives nothing, and the
// search does not go on.
std::optional<std::string> RegistryKey::ReadString(std::string_view name) const {
  for (const auto& v : values_) {
    if (!EqualsNoCase(v.name, name)) continue;
    if (const auto* s = std::get_if<std::string>(&v.data)) return *s;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::int32_t> RegistryKey::ReadInteger(std::string_view name) const {
  for (const auto& v : values_) {
    if (!EqualsNoCase(v.name, name)) continue;
    if (const auto* n = std::get_if<std::int32_t>(&v.data)) return *n;
    return std::nullopt;
  }
  return std::nullopt;
}

bool RegistryKey::WriteString(std::string_view name, std::string_view value) {
  return Write(name, std::string(value));
}

bool RegistryKey::WriteInteger(std::string_view name, std::int32_t value) {
  return Write(name, value);
}

bool RegistryKey::Write(std::string_view name, std::variant<std::string, std::int32_t> data) {
  // The copy allows the in-memory values to be rolled back if storing fails.
  const auto before = values_;
  bool found = false;
  for (auto& v : values_) {
    if (EqualsNoCase(v.name, name)) {
      // The name keeps the spelling it was first written with, as the registry does.
      v.data = data;
      found = true;
      break;
    }
  }
  // New names are appended, so the order of existing lines in the file is kept.
  if (!found) values_.push_back({std::string(name), std::move(data)});
  if (Store()) return true;
  // Restores the list so that memory still matches the file on disk.
  values_ = before;
  return false;
}

bool RegistryKey::Store() {
  // Cleared first so that error() reflects only this store.
  error_.clear();
  const std::string text = FormatValues(values_);
  return common::WriteFileAtomic(
      file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, true, &error_);
}

Registry::Registry() : Registry(DefaultFolder()) {}

Registry::Registry(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path Registry::DefaultFolder() {
  // The override variable comes first; XDG_CONFIG_HOME is used only when it is an absolute path.
  if (const char* dir = std::getenv(kFolderVariable); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "modsuite" / "registry";
  }
  return HomeFolder() / ".config" / "modsuite" / "registry";
}

// Empty parts are skipped, so leading, trailing or doubled backslashes are ignored. For example,
// root HKEY_CURRENT_USER and "\Software\\Mods\" give
// folder_/HKEY_CURRENT_USER/Software/Mods/values.reg.
std::optional<std::filesystem::path> Registry::KeyFile(RootKey root, std::string_view key) const {
  std::filesystem::path dir = folder_ / RootName(root);
  std::size_t parts = 0;
  std::size_t start = 0;
  // The <= lets the final part be read; start then moves past the end and the loop stops.
  while (start <= key.size()) {
    std::size_t end = key.find('\\', start);
    if (end == std::string_view::npos) end = key.size();
    const std::string_view part = key.substr(start, end - start);
    if (!part.empty()) {
      // A key name never names a folder of the store's own making.
      if (part == "." || part == ".." || part.find('/') != std::string_view::npos ||
          part.find('\0') != std::string_view::npos) {
        return std::nullopt;
      }
      dir /= std::string(part);
      ++parts;
    }
    start = end + 1;
  }
  // A key with no parts would name the root folder itself, so it is refused.
  if (parts == 0) return std::nullopt;
  return dir / kValuesFile;
}

bool Registry::KeyExists(RootKey root, std::string_view key) const {
  const auto file = KeyFile(root, key);
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

std::optional<RegistryKey> Registry::OpenKey(RootKey root, std::string_view key, bool create) {
  error_.clear();
  const auto file = KeyFile(root, key);
  if (!file) {
    error_ = "invalid registry key \"" + std::string(key) + "\"";
    return std::nullopt;
  }
  RegistryKey k;
  k.file_ = *file;
  std::error_code ec;
  if (std::filesystem::is_regular_file(*file, ec)) {
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the stream failed without reaching eof, and is reported
    // as unreadable.
    if (!in.good() && !in.eof()) {
      error_ = "cannot read " + file->string();
      return std::nullopt;
    }
    // Malformed lines are dropped without an error.
    k.values_ = ParseValues(text.str());
    return k;
  }
  if (!create) {
    error_ = "registry key \"" + std::string(key) + "\" does not exist";
    return std::nullopt;
  }
  // The new key is stored at once as a header-only file, so KeyExists is true afterwards.
  std::filesystem::create_directories(file->parent_path(), ec);
  if (ec) {
    error_ = "cannot create " + file->parent_path().string() + ": " + ec.message();
    return std::nullopt;
  }
  if (!k.Store()) {
    error_ = k.error_;
    return std::nullopt;
  }
  return k;
}

bool Registry::DeleteKey(RootKey root, std::string_view key) {
  error_.clear();
  const auto file = KeyFile(root, key);
  if (!file) {
    error_ = "invalid registry key \"" + std::string(key) + "\"";
    return false;
  }
  // The key's folder holds its values and, below it, its sub-keys.
  std::error_code ec;
  // Removes the key's folder and every sub-key below it; a folder that is already missing is no
  // error.
  std::filesystem::remove_all(file->parent_path(), ec);
  if (ec) {
    error_ = "cannot delete " + file->parent_path().string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace platform
