// "Make" for H4R archives: new entries are appended after the data, a new directory after
// them, and the header is pointed at it last, so the old directory stays valid until the new
// one is complete.
#pragma once

#include "formats/archive_view.h"
#include "formats/open_archive.h"
#include "formats/rebuild.h"

namespace formats {

// Appends every pending addition (a ".bmp" as a raw bitmap, a ".h4c" campaign stored with its
// prefix, anything else as one gzip member), writes the directory of the live records in
// table order, points the header at it, rewrites the entry cache and the tree cache the
// window handed over, and reopens the archive. Work files go to a private temporary folder.
// An entry that runs past the end of the archive is refused (the new directory would
// promise bytes that are not there). A refusal writes nothing; a failure leaves the old directory
// in force, the archive at its old length where it can be cut back, and the table with its pending
// records as it was.
MakeResult MakeH4r(OpenArchive& archive, ArchiveView& view, const MakeOptions& options);

}  // namespace formats
