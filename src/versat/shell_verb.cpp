#include "versat/shell_verb.h"

#include <cstdlib>
#include <system_error>

#include "common/file_io.h"

namespace versat {

namespace {

// An argument of a desktop entry's command line. Inside double quotes a quote, backquote,
// dollar sign and backslash each take a backslash; a percent sign is doubled, since a single
// one starts a placeholder. The value as a whole then follows the entry file's own escaping,
// where a backslash is written twice.
std::string QuoteExecArgument(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    if (c == '%') quoted.push_back('%');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  std::string value;
  for (char c : quoted) {
    if (c == '\\') value.push_back('\\');
    value.push_back(c);
  }
  return value;
}

}  // namespace

std::filesystem::path UserApplicationsFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
    return std::filesystem::path(data) / "applications";
  const char* home = std::getenv("HOME");
  const std::filesystem::path base = home && *home ? home : "/";
  return base / ".local" / "share" / "applications";
}

std::optional<std::string> ShellVerbCommand(const std::string& program_path) {
  if (program_path.empty()) return std::nullopt;
  for (unsigned char c : program_path) {
    if (c < 0x20 || c == 0x7F) return std::nullopt;
  }
  return QuoteExecArgument(program_path) + " %f";
}

std::optional<std::string> ShellVerbEntry(const std::string& program_path) {
  const auto command = ShellVerbCommand(program_path);
  if (!command) return std::nullopt;
  return std::string(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=") +
         kShellVerbText +
         "\n"
         "Exec=" +
         *command +
         "\n"
         "MimeType=text/plain;\n"
         "NoDisplay=true\n"
         "Terminal=false\n";
}

std::string UpdateShellVerb(const std::filesystem::path& applications_folder, bool link,
                            const std::string& program_path) {
  const auto file = applications_folder / kShellVerbFileName;
  std::error_code ec;
  if (!link) {
    std::filesystem::remove(file, ec);
    if (ec) return "Can't remove the link of txt files " + file.string() + ": " + ec.message();
    return {};
  }
  const auto entry = ShellVerbEntry(program_path);
  if (!entry)
    return "Can't link txt files: the program's path \"" + program_path +
           "\" can't stand in a desktop entry.";
  std::filesystem::create_directories(applications_folder, ec);
  if (ec) return "Can't link txt files: " + applications_folder.string() + ": " + ec.message();
  std::string why;
  if (!common::WriteFileAtomic(
          file, {reinterpret_cast<const std::uint8_t*>(entry->data()), entry->size()}, true, &why))
    return "Can't link txt files: " + why;
  return {};
}

}  // namespace versat
