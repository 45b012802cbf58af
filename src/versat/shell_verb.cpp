#include "versat/shell_verb.h"

#include "platform/registry.h"

namespace versat {

namespace {

constexpr auto kRoot = platform::RootKey::HKEY_CLASSES_ROOT;

// One argument in double quotes: backslashes count only before a quote, so those are doubled
// there (and before the closing quote), and a quote of the text gets one of its own.
std::string QuoteArgument(const std::string& text) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace

std::optional<std::string> ShellVerbCommand(const std::string& program_path) {
  if (program_path.empty()) return std::nullopt;
  for (unsigned char c : program_path) {
    if (c < 0x20 || c == 0x7F || c == '%') return std::nullopt;
  }
  return QuoteArgument(program_path) + " \"%1\"";
}

std::string UpdateShellVerb(platform::Registry& registry, bool link,
                            const std::string& program_path) {
  if (!link) {
    if (!registry.DeleteKey(kRoot, kShellVerbKey))
      return "Can't remove the shell verb: " + registry.error();
    return {};
  }
  if (registry.KeyExists(kRoot, kShellVerbKey)) return {};
  const auto command = ShellVerbCommand(program_path);
  if (!command)
    return "Can't link txt files: the program's path \"" + program_path +
           "\" can't stand in a shell command.";
  // The command first: a verb key without its command would stay and never be repaired,
  // since an existing verb is left as it is.
  auto command_key = registry.OpenKey(kRoot, kShellVerbCommandKey, true);
  if (!command_key || !command_key->WriteString("", *command)) {
    const std::string why = command_key ? command_key->error() : registry.error();
    registry.DeleteKey(kRoot, kShellVerbKey);
    return "Can't link txt files: " + why;
  }
  auto verb = registry.OpenKey(kRoot, kShellVerbKey, true);
  if (!verb || !verb->WriteString("", kShellVerbText)) {
    const std::string why = verb ? verb->error() : registry.error();
    registry.DeleteKey(kRoot, kShellVerbKey);
    return "Can't link txt files: " + why;
  }
  return {};
}

}  // namespace versat
