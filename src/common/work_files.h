// Work files and work folders: the names a writer gives what it prepares before the user's file
// is in place. Each name carries the suite's own tag and the id of the process that writes it,
// so that the next run writing into the same folder can remove what a run that died left
// there, and nothing else: a name that merely looks like ours may be a user's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace common {

// A new hidden work name beside path, in its folder: "." + the file's name + ".modsuite-work-"
// + the writer's process id + "-" + a counter. Threads of one run never pick the same name.
std::string WorkNameBeside(const std::filesystem::path& path);

// Whether name (a bare file name) has the form WorkNameBeside gives; *pid is the writer's id.
bool IsWorkName(const std::string& name, long* pid);

// Whether the process pid no longer runs (one that runs under another user still runs).
bool WriterIsGone(long pid);

// Removes from folder the hidden work files whose writer no longer runs, the first time in a
// while this run writes there (a folder written into again soon costs one stat); a file of any
// other name, or of a writer that runs, stays.
void SweepWorkNames(const std::filesystem::path& folder);

// Makes a new folder in parent whose name starts with prefix; nothing when it cannot be made
// (error then says why).
std::optional<std::filesystem::path> MakePrivateFolder(const std::filesystem::path& parent,
                                                       const std::string& prefix,
                                                       std::string* error);

// The file a run writes first into each folder it makes for itself, holding its process id:
// a folder without it is never swept.
inline constexpr char kRunMarker[] = ".modsuite-run";

// As MakePrivateFolder, for folders that outlive no run: the name is prefix + the process id +
// ".modsuite-run." + six characters, and the run's marker is written into it first. Before it
// is made, the folders of that prefix whose run no longer runs are removed: only those that
// hold their run's marker, and of those only the run's own files and the subfolders it made
// (MakeRunSubfolder), file by file; an entry of another owner, a link or an unmarked folder
// stays, and so does the folder that holds it.
std::optional<std::filesystem::path> MakeRunFolder(const std::filesystem::path& parent,
                                                   const std::string& prefix, std::string* error);

// Whether name, in parent, is a run folder of prefix (MakeRunFolder) whose run no longer runs
// and that holds that run's marker, as a folder of ours: one only a dead run of ours can have
// made and left.
bool IsDeadRunFolder(const std::filesystem::path& parent, const std::string& name,
                     const std::string& prefix);

// A folder inside a run folder (MakePrivateFolder, marked with the run's marker), which the
// sweep of a killed run's folder removes with it.
std::optional<std::filesystem::path> MakeRunSubfolder(const std::filesystem::path& parent,
                                                      const std::string& prefix,
                                                      std::string* error);

// Removes a file made in such a folder, and the folder too once it is empty; a missing file
// is no failure.
void RemoveWorkFile(const std::filesystem::path& file);

}  // namespace common
