// Reading and writing the H4R header and directory records. The readers are bounded: every
// length is checked against the bytes at hand before it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/bytes.h"
#include "formats/h4r/h4r_entry.h"
#include "formats/h4r/h4r_header.h"

namespace formats {

H4rHeader ParseH4rHeader(std::span<const std::uint8_t, kH4rHeaderSize> bytes);
void SerializeH4rHeader(const H4rHeader& header, std::span<std::uint8_t, kH4rHeaderSize> out);

// Reads one record at *pos of bytes and moves *pos past it; nothing when the record runs past
// the end. When the first string is not empty, only the second string's length word is read
// (its characters are not skipped), as the archives' own reader does.
std::optional<H4rEntry> ParseH4rEntry(std::span<const std::uint8_t> bytes, std::size_t* pos);
// Appends the record; false (nothing appended) when a string is longer than its u16 length.
bool SerializeH4rEntry(const H4rEntry& entry, common::Bytes& out);

// The record "Make" writes for an entry: first string "None", empty second string, trailer 3.
H4rEntry MakeH4rEntry(std::string name, std::uint32_t offset, std::uint32_t stored_length,
                      std::uint32_t unpacked_length);

}  // namespace formats
