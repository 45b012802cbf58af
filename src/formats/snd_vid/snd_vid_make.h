// "Make" for sound and video archives: the archive is written anew, its entries sorted by
// name, beside the old one, and renamed over it only when complete.
#pragma once

#include "formats/archive_view.h"
#include "formats/open_archive.h"
#include "formats/rebuild.h"

namespace formats {

// Rebuilds the open SND or VID archive and reopens it. Names are sorted and de-duplicated
// without regard to case (the first record of a name wins). Directory names are cut as the
// format needs (an SND base name to 36 characters, a VID name to 16); a rebuild in which two
// records would then list under the same name is refused before anything is written, as is
// one with an entry that runs past the end of the old archive (its directory entry would
// promise bytes that are not there). Any
// failure leaves the archive and the table as they were, and no work file behind. progress
// is called after each entry's data is written, with the entries done and in all.
MakeResult MakeSndVid(OpenArchive& archive, ArchiveView& view, const MakeOptions& options);

}  // namespace formats
