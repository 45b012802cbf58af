// An entry's own bytes, read afresh from the open archive by the archive's kind: a LOD entry
// as the LOD component reads it (within its work buffer), an H4R entry expanded from its gzip
// member (or as stored), a sound, video or AGG entry as it lies. The viewer and the launcher read
// each entry they work on through here, never through a buffer another command filled.
#pragma once

#include <cstdint>
#include <string>

#include "common/bytes.h"
#include "formats/open_archive.h"

namespace vaultic {

// Entries other than a LOD's are held whole in memory; larger ones are refused.
inline constexpr std::uint64_t kEntryMemoryLimit = 256u << 20;

// Reads record index of archive into out. Empty on success, else why nothing was read. A
// record waiting for "Make" gives the bytes of the file that is to be added; a deleted
// record gives nothing.
std::string ReadEntryBytes(const formats::OpenArchive& archive, std::uint32_t index,
                           common::Bytes& out);

}  // namespace vaultic
