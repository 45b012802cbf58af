// The shell verb that opens text files in the editor from the file manager's context menu. On
// Linux the verb is a desktop entry in the user's applications folder: file managers offer it
// in "Open with" for plain text files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace versat {

// The menu text of the verb.
inline constexpr const char* kShellVerbText = "Open as HMM txt";
// The desktop entry's file name in the applications folder.
inline constexpr const char* kShellVerbFileName = "versat-open-as-hmm-txt.desktop";

// The user's applications folder: $XDG_DATA_HOME/applications, or
// ~/.local/share/applications when the variable is unset or not an absolute path.
std::filesystem::path UserApplicationsFolder();

// The entry's command line (its "Exec" value as written in the file): the program path in
// double quotes followed by the file placeholder. Nothing when the path is empty or holds a
// control character, which no entry can carry.
std::optional<std::string> ShellVerbCommand(const std::string& program_path);

// The whole desktop entry for the program, or nothing as for ShellVerbCommand.
std::optional<std::string> ShellVerbEntry(const std::string& program_path);

// With `link`, writes the entry into applications_folder (creating the folder), replacing an
// older one so that it names the program where it is now; without, removes the entry when it
// is there. Returns an empty string on success, the message to show otherwise.
std::string UpdateShellVerb(const std::filesystem::path& applications_folder, bool link,
                            const std::string& program_path);

}  // namespace versat
