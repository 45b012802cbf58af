// The file a save of the user's own file really replaces. A name the user opened or typed may
// be a symbolic link (a game file linked into a work folder, say): the save goes to the file at
// the end of the links, in that file's own folder, and keeps its permission bits, so the link
// stays a link and the user's file holds what the program reports it saved.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace common {

// The file at the end of path's chain of symbolic links (relative links are taken from the
// folder of the link that holds them), or path itself when it is no link or does not exist
// yet. Nothing, with *error saying why, for a link that leads to no file (a dangling link or a
// loop of links): saving there would make a file the user never named.
std::optional<std::filesystem::path> UsersFileTarget(const std::filesystem::path& path,
                                                     std::string* error);

// The file a save of path replaces (UsersFileTarget), or nothing, with *error "<path>: <the
// system's reason>", when that file exists and the user may not write it: a rename beside it
// needs only the folder's write bit, yet the user made the file read-only, and a direct write
// would be refused. The effective ids decide, so root, who may write anything, still saves.
// A folder ("Is a directory") and anything else that is not a regular file (a named pipe, a
// device: "<path> is not a regular file") are refused too, never replaced by a file.
std::optional<std::filesystem::path> UsersFileToReplace(const std::filesystem::path& path,
                                                        std::string* error);

// The permission bits of the regular file at path, or nothing when there is none (a new file
// takes the ordinary bits the umask leaves).
std::optional<mode_t> PermissionBitsOf(const std::filesystem::path& path);

}  // namespace common
