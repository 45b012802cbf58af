// Reading and writing VID directory entries, and the names they list under.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/snd_vid/vid_entry.h"

namespace formats {

VidEntry ParseVidEntry(std::span<const std::uint8_t, kVidEntrySize> bytes);
void SerializeVidEntry(const VidEntry& entry, std::span<std::uint8_t, kVidEntrySize> out);

// The record name of an entry: its first 16 bytes up to a zero byte, in capitals, cut after
// the third character behind the first dot.
std::string VidRecordName(const VidEntry& entry);

// The entry "Make" writes for a record name: its first 16 characters, zero bytes after.
VidEntry MakeVidEntry(std::string_view record_name, std::uint32_t offset);

}  // namespace formats
