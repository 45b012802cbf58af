// Work files and work folders: the names a writer gives what it prepares before the user's file
// is in place. Each name carries the id of the process that writes it, so that the next run
// writing into the same folder can remove what a run that died left there, and nothing else.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace common {

// A new hidden work name beside path, in its folder: "." + the file's name + ".work-" + the
// writer's process id + "-" + a counter. Threads of one run never pick the same name.
std::string WorkNameBeside(const std::filesystem::path& path);

// Whether name (a bare file name) has the form WorkNameBeside gives; *pid is the writer's id.
bool IsWorkName(const std::string& name, long* pid);

// Whether the process pid no longer runs (one that runs under another user still runs).
bool WriterIsGone(long pid);

// Removes from folder the hidden work files whose writer no longer runs, the first time this
// run writes there; a file of any other name, or of a writer that runs, stays.
void SweepWorkNames(const std::filesystem::path& folder);

// Makes a new folder in parent whose name starts with prefix; nothing when it cannot be made
// (error then says why).
std::optional<std::filesystem::path> MakePrivateFolder(const std::filesystem::path& parent,
                                                       const std::string& prefix,
                                                       std::string* error);

// As MakePrivateFolder, for folders that outlive no run: the name is prefix + the process id
// + "." + six characters, and the folders of that prefix whose run no longer runs are removed
// first, with everything in them.
std::optional<std::filesystem::path> MakeRunFolder(const std::filesystem::path& parent,
                                                   const std::string& prefix, std::string* error);

// Removes a file made in such a folder, and the folder too once it is empty; a missing file
// is no failure.
void RemoveWorkFile(const std::filesystem::path& file);

}  // namespace common
