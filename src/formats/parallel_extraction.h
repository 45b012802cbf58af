// Extraction spread over several threads, with the same files, report and progress as the
// one-after-another run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "formats/extraction.h"

namespace formats {

// The threads extraction uses on this machine: one per core, at least one.
unsigned ExtractionWorkers();

// Extracts the rows into folder as ExtractRows does, with up to workers threads decoding,
// converting and writing entries at once. The files written, the report (in row order) and
// the progress calls (in row order, from the calling thread) are those of ExtractRows: rows
// whose files could meet (one name the start of another's, ignoring case) are written by one
// thread in row order, so the last of them wins as it would one after another. Each thread
// holds one entry at a time, never the archive. With workers 1 the rows are written on the
// calling thread. The archive is only read while the threads run.
ExtractReport ExtractRowsInParallel(OpenArchive& archive, std::span<const ExtractRow> rows,
                                    const std::filesystem::path& folder,
                                    const AggPalettes& palettes, unsigned workers,
                                    const ExtractProgress& progress);

// Every file (and work file) a row writes starts with this text of its entry's name, ignoring
// case: the name up to its first dot, less its last four characters (which an extension
// replaces).
std::string WriteGroupKey(std::string_view name);

}  // namespace formats
