/*
 * Keeps the editor's two check-box settings in a short text file of lines holding 0 or 1, and
 * names the object file given on the command line. ReadSettingsFile hands the file's bytes to
 * ParseSettings, which reads each line with ReadIntegerLine. WriteSettingsFile writes the text
 * that FormatSettings builds. FormatSettings writes lines in the order ParseSettings reads them,
 * so a written file reads back the same.
 */
#include "objara/settings_file.h"

#include <cstdlib>
#include <span>

#include "common/file_io.h"

namespace objara {
namespace {

// Reads an integer as a text file's integer read does: blanks and line ends skipped, then a
// signed decimal number; the rest of its line is passed over. Nothing when no number stands
// there.
std::optional<long long> ReadIntegerLine(std::string_view& text) {
  // Skips leading blanks and line ends, so blank lines before a number are passed over.
  std::size_t pos = 0;
  while (pos < text.size() &&
         (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) {
    ++pos;
  }
  std::size_t end = pos;
  // One sign is allowed; "-" or "+" alone has no digits after it, and the test below returns
  // nothing.
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  const std::size_t digits = end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - digits < 18) ++end;
  // Reached when no digit follows. At most 18 digits are taken, so a longer number fails the
  // ending test below, and std::stoll never sees a value beyond long long.
  if (end == digits) return std::nullopt;
  // The number must end at a blank or a line end.
  if (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
      text[end] != '\n') {
    return std::nullopt;
  }
  // stoll accepts the sign, so "-1" gives -1 and "+1" gives 1, and both stop the reading only if
  // they are not 1.
  const long long value = std::stoll(std::string(text.substr(pos, end - pos)));
  const auto lineEnd = text.find('\n', end);
  // Consumes the rest of the line including its '\n'. On the last line, which has no '\n', it
  // consumes everything, so a later read finds nothing.
  text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
  return value;
}

}  // namespace

std::filesystem::path SettingsFilePath() {
  std::filesystem::path base;
  // An empty XDG_CONFIG_HOME or HOME counts as unset.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    // With neither variable, the path is relative to the current folder.
    base = ".config";
  }
  return base / "modsuite" / "objara" / "objara.cfg";
}

void ParseSettings(std::string_view text, EditorSettings& settings) {
  const auto first = ReadIntegerLine(text);
  if (!first) return;
  // Only a 1 sets a flag. A 0 or any other number leaves it as it was, so ParseSettings never
  // clears a setting.
  if (*first == 1) settings.trayIcon = true;
  const auto second = ReadIntegerLine(text);
  if (!second) return;
  if (*second == 1) settings.typesAlphabetical = true;
}

// Each flag becomes "1" or "0" with its own line end, so both set gives "1\n1\n".
std::string FormatSettings(const EditorSettings& settings) {
  return std::string(settings.trayIcon ? "1" : "0") + "\n" +
         (settings.typesAlphabetical ? "1" : "0") + "\n";
}

void ReadSettingsFile(const std::filesystem::path& path, EditorSettings& settings) {
  const auto bytes = common::ReadWholeFile(path, 4096);
  // A file that cannot be read leaves settings untouched.
  if (!bytes) return;
  ParseSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                settings);
}

bool WriteSettingsFile(const std::filesystem::path& path, const EditorSettings& settings) {
  std::error_code ec;
  // Creates the folders first, e.g. ~/.config/modsuite/objara. A failure there returns false
  // before anything is written.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return false;
  const std::string text = FormatSettings(settings);
  return common::WriteFileAtomic(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), true);
}

std::optional<std::string> CommandLineObjectFile(int argc, const char* const* argv) {
  // Only the first argument counts, and an empty one is no file; further arguments are ignored.
  if (argc < 2 || argv[1] == nullptr || argv[1][0] == '\0') return std::nullopt;
  return std::string(argv[1]);
}

}  // namespace objara
