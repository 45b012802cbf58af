// The shell verb that opens text files in the editor from the file manager's context menu,
// kept under the class of ".txt" files.
#pragma once

#include <optional>
#include <string>

namespace platform {
class Registry;
}

namespace versat {

inline constexpr const char* kShellVerbKey = "\\txtfile\\shell\\Open_as_HMM_txt\\";
inline constexpr const char* kShellVerbCommandKey = "\\txtfile\\shell\\Open_as_HMM_txt\\command\\";
inline constexpr const char* kShellVerbText = "Open as HMM txt";

// The verb's command: the program path and "%1", each in double quotes, with one blank
// between. A quote or backslash in the path is escaped as command lines expect, so the path
// comes back whole as one argument. Nothing when the path holds a control character or a
// "%" (which the shell would take for one of its own placeholders).
std::optional<std::string> ShellVerbCommand(const std::string& program_path);

// With `link`, creates the verb and its command unless the verb exists (an existing verb is
// left as it is); without, deletes the verb with its command. Returns an empty string on
// success, the message to show otherwise.
std::string UpdateShellVerb(platform::Registry& registry, bool link,
                            const std::string& program_path);

}  // namespace versat
