#include "formats/snd_vid/snd_entry_io.h"

#include <algorithm>
#include <cstring>

#include "common/bytes.h"

namespace formats {

SndEntry ParseSndEntry(std::span<const std::uint8_t, kSndEntrySize> bytes) {
  SndEntry e;
  std::memcpy(e.name.data(), bytes.data(), kSndNameBytes);
  e.offset = common::GetU32(bytes.data() + 40);
  e.size = common::GetU32(bytes.data() + 44);
  return e;
}

void SerializeSndEntry(const SndEntry& entry, std::span<std::uint8_t, kSndEntrySize> out) {
  std::memcpy(out.data(), entry.name.data(), kSndNameBytes);
  common::PutU32(out.data() + 40, entry.offset);
  common::PutU32(out.data() + 44, entry.size);
}

std::string SndRecordName(const SndEntry& entry) {
  const auto* begin = reinterpret_cast<const char*>(entry.name.data());
  std::string text = common::AsciiUpper(std::string(begin, kSndNameBytes));
  const std::size_t zero = text.find('\0');
  if (zero == std::string::npos) return text;
  // The zero byte becomes the dot; the extension ends after three letters or at the next
  // zero byte, so a short extension never brings a zero byte into the name.
  text[zero] = '.';
  std::size_t end = std::min(zero + 4, text.size());
  const std::size_t next_zero = text.find('\0', zero + 1);
  if (next_zero != std::string::npos) end = std::min(end, next_zero);
  text.resize(end);
  return text;
}

SndEntry MakeSndEntry(std::string_view record_name, std::uint32_t offset, std::uint32_t size) {
  SndEntry e;
  std::string_view base = record_name.substr(0, record_name.find('.'));
  base = base.substr(0, kSndBaseNameLimit);
  std::memcpy(e.name.data(), base.data(), base.size());
  std::memcpy(e.name.data() + base.size() + 1, "WAV", 3);
  e.offset = offset;
  e.size = size;
  return e;
}

}  // namespace formats
