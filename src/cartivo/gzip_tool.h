// The outside gzip program that packs and unpacks maps, and the private folder its work files
// live in (the program's own folder is not writable once installed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cartivo {

inline constexpr std::uint32_t kGzipTimeoutMs = 5000;
inline constexpr const char* kUnpackedWorkName = "8675309";
inline constexpr const char* kPackedWorkName = "8675309.gz";

// gzip beside the program when there is an executable one there, else "gzip" from the PATH.
std::string FindGzip(const std::string& program_folder);

// A file gzip writes that may grow no larger than max_size bytes.
struct GzipOutputCap {
  std::filesystem::path file;
  std::int64_t max_size = 0;
};

// Runs program with arguments in folder, up to kGzipTimeoutMs. A time-out raises
// "Timeout. Waiting for gzip abandoned." (gzip is killed by then); an exit status other than
// 0 or 2 (a warning), or an end by a signal, raises an error naming it. A program that cannot
// be started raises the system's error. With a cap, the output's size is watched while gzip
// runs, and gzip is killed as soon as it passes the cap: a MapError with an empty message, as
// for any map too large to load.
void RunGzip(const std::string& program, const std::vector<std::string>& options,
             const std::filesystem::path& file, const std::filesystem::path& folder,
             const std::optional<GzipOutputCap>& cap);

// A folder of its own under the system's temporary folder, removed with everything in it
// when the object goes.
class WorkFolder {
 public:
  WorkFolder();  // throws MapError with the system's error text
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path Unpacked() const { return path_ / kUnpackedWorkName; }
  std::filesystem::path Packed() const { return path_ / kPackedWorkName; }

 private:
  std::filesystem::path path_;
};

// Deletes path; a missing file is no failure, any other raises the system's error.
void DeleteWorkFile(const std::filesystem::path& path);

}  // namespace cartivo
