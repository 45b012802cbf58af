// The folders a program works with: its own folder (read-only resources), a per-user folder
// for what it writes (caches, in place of a folder beside the program), and a private
// temporary folder for the run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The folder of the running program's file, ending in "/".
std::string ProgramFolder();

// The per-user folder of a program for files it writes: $XDG_CACHE_HOME/modsuite/<program>/,
// else ~/.cache/modsuite/<program>/; ending in "/". Not created here.
std::string UserFolder(std::string_view program);

// The system's temporary folder, $TMPDIR (when it is an absolute path) else /tmp, ending in
// "/". What is made there outlives the run: for files the user is told are kept.
std::string SystemTempFolder();

// A folder private to this run (mode 0700) under $TMPDIR or /tmp, made on first use and
// removed with its contents when the program ends: at exit, and also when SIGTERM, SIGINT or
// SIGHUP stops it (unless the program ignores or handles that signal itself), after which the
// program still ends by that signal. Ends in "/". Throws std::runtime_error
// when it cannot be made.
std::string TempFolder();

// folder with one "/" at its end (an empty folder stays empty).
std::string WithTrailingSlash(std::string folder);

// The file named name in folder, its letters in any case (the game's files come from Windows
// installs, which ignore case); the exact name first. Empty when there is none.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

}  // namespace platform
