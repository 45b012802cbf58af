// Read-only look-up of the game's own registry keys where the game lives on Linux: in a Wine
// prefix, whose HKEY_LOCAL_MACHINE is the text file "system.reg", with its drive letters as
// links in "dosdevices".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// $WINEPREFIX, else ~/.wine.
std::filesystem::path WinePrefix();

// A string value of HKEY_LOCAL_MACHINE in the prefix (UTF-8). key is single-byte Windows-1251
// text with "\" between its parts, as the programs name keys; key and value names are
// compared without regard to case. A 32-bit program's key in a 64-bit prefix (under
// "Software\Wow6432Node") is found as well.
std::optional<std::string> ReadWineMachineString(const std::filesystem::path& prefix,
                                                 std::string_view key, std::string_view value);

// A Windows path of the prefix as a Linux path: "C:\Games\X" becomes the target of the
// prefix's "dosdevices/c:" link followed by "Games/X". A path ending in "\" ends in "/".
// Nothing when the path has no drive letter or the drive is not mapped.
std::optional<std::string> WinePathToLinux(const std::filesystem::path& prefix,
                                           std::string_view windows_path);

}  // namespace platform
