/*
 * Reads and writes the H4R header and directory records over byte spans. The Take helpers check
 * how many bytes are left before they read at *pos, and move *pos only when the read succeeds.
 * ParseH4rEntry works on a copy of the position and stores it back only after the whole record has
 * been read. SerializeH4rEntry cuts out back to its starting size on any refusal.
 */
#include "formats/h4r/h4r_io.h"

#include <algorithm>

namespace formats {

namespace {

bool TakeU16(std::span<const std::uint8_t> bytes, std::size_t* pos, std::uint16_t* v) {
  // The subtraction relies on *pos being at most bytes.size(), which ParseH4rEntry checks first.
  // With size 10 and pos 9, one byte is left and the read fails.
  if (bytes.size() - *pos < 2) return false;
  *v = common::GetU16(bytes.data() + *pos);
  *pos += 2;
  return true;
}

bool TakeU32(std::span<const std::uint8_t> bytes, std::size_t* pos, std::uint32_t* v) {
  if (bytes.size() - *pos < 4) return false;
  *v = common::GetU32(bytes.data() + *pos);
  *pos += 4;
  return true;
}

bool TakeText(std::span<const std::uint8_t> bytes, std::size_t* pos, std::size_t n,
              std::string* text) {
  if (bytes.size() - *pos < n) return false;
  text->assign(reinterpret_cast<const char*>(bytes.data() + *pos), n);
  *pos += n;
  return true;
}

bool PutText(const std::string& text, common::Bytes& out) {
  // A string longer than 65535 bytes cannot be given in its u16 length word.
  if (text.size() > UINT16_MAX) return false;
  common::AppendU16(out, static_cast<std::uint16_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  return true;
}

}  // namespace

H4rHeader ParseH4rHeader(std::span<const std::uint8_t, kH4rHeaderSize> bytes) {
  H4rHeader h;
  std::copy_n(bytes.begin(), 4, h.magic.begin());
  h.directory_offset = common::GetU32(bytes.data() + 4);
  return h;
}

void SerializeH4rHeader(const H4rHeader& header, std::span<std::uint8_t, kH4rHeaderSize> out) {
  std::copy(header.magic.begin(), header.magic.end(), out.begin());
  common::PutU32(out.data() + 4, header.directory_offset);
}

std::optional<H4rEntry> ParseH4rEntry(std::span<const std::uint8_t> bytes, std::size_t* pos) {
  // A position past the end is refused here, so the subtractions in the Take helpers cannot wrap.
  if (*pos > bytes.size()) return std::nullopt;
  std::size_t p = *pos;
  H4rEntry e;
  std::uint16_t n = 0;
  if (!TakeU32(bytes, &p, &e.offset) || !TakeU32(bytes, &p, &e.stored_length) ||
      !TakeU32(bytes, &p, &e.unpacked_length) || !TakeU32(bytes, &p, &e.reserved) ||
      !TakeU16(bytes, &p, &n) || !TakeText(bytes, &p, n, &e.name) || !TakeU16(bytes, &p, &n) ||
      !TakeText(bytes, &p, n, &e.first_string) || !TakeU16(bytes, &p, &n))
    return std::nullopt;
  // When the first string is not empty, the last length word is read but none of its characters
  // are consumed. The trailer is then read directly after that length word.
  if (e.first_string.empty() && !TakeText(bytes, &p, n, &e.second_string)) return std::nullopt;
  if (!TakeU32(bytes, &p, &e.trailer)) return std::nullopt;
  *pos = p;
  return e;
}

bool SerializeH4rEntry(const H4rEntry& entry, common::Bytes& out) {
  // The starting size is remembered so that a refusal can remove any fields already appended.
  const std::size_t at = out.size();
  common::AppendU32(out, entry.offset);
  common::AppendU32(out, entry.stored_length);
  common::AppendU32(out, entry.unpacked_length);
  common::AppendU32(out, entry.reserved);
  // A second string written after a non-empty first string would be misread by every reader.
  if (!entry.first_string.empty() && !entry.second_string.empty()) {
    out.resize(at);
    return false;
  }
  // A string longer than 65535 bytes stops the record partway, and the resize removes whatever was
  // appended.
  if (!PutText(entry.name, out) || !PutText(entry.first_string, out) ||
      !PutText(entry.second_string, out)) {
    out.resize(at);
    return false;
  }
  common::AppendU32(out, entry.trailer);
  return true;
}

H4rEntry MakeH4rEntry(std::string name, std::uint32_t offset, std::uint32_t stored_length,
                      std::uint32_t unpacked_length) {
  H4rEntry e;
  e.offset = offset;
  e.stored_length = stored_length;
  e.unpacked_length = unpacked_length;
  e.name = std::move(name);
  // second_string stays empty and trailer keeps its default, which makes the pair writable.
  e.first_string = kH4rWrittenFirstString;
  return e;
}

}  // namespace formats
