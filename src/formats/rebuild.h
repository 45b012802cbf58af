// "Make": writes the pending additions and deletions of the table into the open archive and
// reopens it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/archive_view.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/open_archive.h"

namespace formats {

inline constexpr const char* kMakeNoFiles =
    "Sorry, but any files not found in resource. Please insert file and try again";
inline constexpr const char* kMakeNoFilesCaption = "Warning";
// LOD directory names hold 12 significant characters.
inline constexpr std::size_t kLodNameLimit = 12;

struct MakeOptions {
  // The generation III game folder: converted pictures are written there and stay.
  std::filesystem::path HMMIIIPath;
  // Called after each pending record is written, with the records done and in all.
  std::function<void(std::size_t done, std::size_t total)> progress;
  // ConfigFolder: where the H4R entry and tree caches are kept; empty keeps none.
  std::filesystem::path ConfigFolder;
  // The H4R folder tree as the window shows it, saved as the tree cache. Without it the
  // saved tree is dropped and the reopened archive builds its tree anew.
  std::optional<std::vector<H4rTreeNode>> tree;
};

enum class MakeStatus {
  kDone,        // written and reopened
  kNoFiles,     // the table is empty: nothing was written
  kRefused,     // the rebuild cannot be written; the archive is untouched
  kFailed,      // an error part-way; the archive's directory still describes valid data
  kNotWritten,  // a kind of archive that is only read
};

struct MakeResult {
  MakeStatus status = MakeStatus::kDone;
  std::string message;  // for kRefused and kFailed
};

inline MakeResult MakeRefused(std::string message) {
  return {MakeStatus::kRefused, std::move(message)};
}
inline MakeResult MakeFailed(std::string message) {
  return {MakeStatus::kFailed, std::move(message)};
}

// Rebuilds the open archive. On success the table is reloaded from the archive; otherwise
// the table, with its pending records, stays as it was.
MakeResult ToolButton2Click(OpenArchive& archive, ArchiveView& view, const MakeOptions& options);

}  // namespace formats
