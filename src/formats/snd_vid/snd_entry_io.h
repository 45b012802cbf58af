// Reading and writing SND directory entries, and the names they list under.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "formats/snd_vid/snd_entry.h"

namespace formats {

SndEntry ParseSndEntry(std::span<const std::uint8_t, kSndEntrySize> bytes);
void SerializeSndEntry(const SndEntry& entry, std::span<std::uint8_t, kSndEntrySize> out);

// The record name of an entry: in capitals, the base name, a dot and at most three
// extension letters (fewer when a zero byte ends them). A field without a zero byte is taken
// whole.
std::string SndRecordName(const SndEntry& entry);

// The entry "Make" writes for a record name: the characters before its first dot (at most
// 36), a zero byte, "WAV", and zero bytes after.
SndEntry MakeSndEntry(std::string_view record_name, std::uint32_t offset, std::uint32_t size);

}  // namespace formats
