// Writing an entry into a folder of its own for an outside program: the one file the
// program gets, under a name made from the entry's name by the one sanitiser.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/agg/agg_palette.h"
#include "formats/open_archive.h"
#include "vaultic/launcher/launch_plan.h"

namespace vaultic {

struct PreparedEntry {
  std::filesystem::path file;  // the path written, exactly as the program gets it
  std::string error;           // why nothing was written (file then empty)
  bool ok() const { return error.empty(); }
};

// Writes record index of archive in the plan's form into folder (an empty folder of the
// caller's own). A record that waits for "Make" or is deleted is refused: it is not in the
// archive.
PreparedEntry PrepareEntry(formats::OpenArchive& archive, std::uint32_t index, int type_code,
                           PreparedForm form, const std::filesystem::path& folder,
                           const formats::AggPalettes& palettes);

}  // namespace vaultic
