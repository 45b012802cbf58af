// Reading one AGG entry's bytes for a conversion, straight from the archive file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/bytes.h"
#include "common/file_io.h"
#include "formats/open_archive.h"

namespace formats {

// Pictures, tile sets and sprite sets are held whole in memory; the games' own are far
// smaller than this, and a larger entry is refused rather than read.
inline constexpr std::uint64_t kAggEntryMemoryLimit = 64u << 20;

inline constexpr const char* kAggNoSuchRecord = "There is no such entry in the archive.";
inline constexpr const char* kAggNotAggArchive = "The open archive is not an AGG archive.";
inline constexpr const char* kAggEntryUnreadable = "The entry cannot be read from the archive.";
inline constexpr const char* kAggEntryTooLarge = "The entry is too large to convert.";

// The record of index in an open AGG archive, or the message why there is none.
const char* AggRecordCheck(const OpenArchive& archive, std::uint32_t index);

// How many of record's bytes the archive file holds: all of them, unless the file ends
// inside the entry.
std::uint64_t AggEntryHeld(const common::InputFile& in, const FileRecord& record);

// Reads the bytes of record that the archive at path holds into out (fewer than its size
// when the file ends inside the entry). Empty on success, else why not (the archive is
// missing or unreadable, or the entry is too large to hold in memory).
std::string ReadAggEntry(const std::filesystem::path& archive_path, const FileRecord& record,
                         common::Bytes& out);

}  // namespace formats
