/*
 * Runs the gzip program and manages the private folder its work files live in. FindGzip picks the
 * program. RunGzip builds the command line (program, options, then the file) and waits for it in
 * the given folder, turning each kind of bad ending into a MapError. WorkFolder makes a run-named
 * folder under the temporary folder and removes it, with its contents, when destroyed.
 */
#include "cartivo/gzip_tool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "cartivo/map_error.h"
#include "common/work_files.h"
#include "qz/run_and_wait.h"

namespace cartivo {

std::string FindGzip(const std::string& program_folder) {
  const std::string beside = program_folder + "gzip";
  // The folder is joined without a separator, so it must end in "/". An empty folder skips the
  // check, so no "gzip" in the current directory is taken by accident.
  if (!program_folder.empty() && ::access(beside.c_str(), X_OK) == 0) return beside;
  return "gzip";
}

void RunGzip(const std::string& program, const std::vector<std::string>& options,
             const std::filesystem::path& file, const std::filesystem::path& folder,
             const std::optional<GzipOutputCap>& cap) {
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(file.string());
  qz::RunWatcher within_cap;
  if (cap) {
    // The watcher answers true while the output stays within the cap. An output that does not
    // exist yet counts as within it. Capturing cap by reference holds because RunAndWait returns
    // before RunGzip does.
    within_cap = [&cap] {
      struct stat st {};
      return ::stat(cap->file.c_str(), &st) != 0 || st.st_size <= cap->max_size;
    };
  }
  const qz::RunOutcome outcome =
      qz::RunAndWait(arguments, folder.string(), kGzipTimeoutMs, within_cap);
  // Stopped means the watcher ended the run; the empty message marks the map as too large, not as
  // a gzip failure.
  if (outcome.stopped) throw MapError("");
  if (!outcome.ended_in_time) throw MapError(kGzipTimeoutMessage);
  if (outcome.signal != 0) {
    throw MapError("gzip was ended by signal " + std::to_string(outcome.signal));
  }
  // Status 2 is gzip's warning (e.g. trailing garbage ignored): the output is complete.
  if (outcome.exit_code != 0 && outcome.exit_code != 2) {
    throw MapError("gzip failed with exit status " + std::to_string(outcome.exit_code));
  }
}

WorkFolder::WorkFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  // Falls back to "/tmp" when the system cannot name its temporary folder.
  if (ec) base = "/tmp";
  // Named after the run, so the next map load or save removes what a killed run left.
  std::string error;
  const auto folder = common::MakeRunFolder(base, "cartivo-", &error);
  if (!folder) throw MapError(error);
  path_ = *folder;
}

WorkFolder::~WorkFolder() {
  std::error_code ec;
  // Errors are dropped here so that a destructor never throws.
  std::filesystem::remove_all(path_, ec);
}

void DeleteWorkFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) throw MapError(ec.message());
}

}  // namespace cartivo
