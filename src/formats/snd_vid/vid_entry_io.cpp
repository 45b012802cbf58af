/*
 * Converts between the 44-byte VID directory entry on disk and VidEntry, and derives the name a
 * record lists under. Parse and Serialize mirror each other: 40 name bytes, then the offset at
 * byte 40.
 */
#include "formats/snd_vid/vid_entry_io.h"

#include <algorithm>
#include <cstring>

#include "common/bytes.h"

namespace formats {

VidEntry ParseVidEntry(std::span<const std::uint8_t, kVidEntrySize> bytes) {
  VidEntry e;
  std::memcpy(e.name.data(), bytes.data(), kVidNameBytes);
  e.offset = common::GetU32(bytes.data() + 40);
  return e;
}

void SerializeVidEntry(const VidEntry& entry, std::span<std::uint8_t, kVidEntrySize> out) {
  std::memcpy(out.data(), entry.name.data(), kVidNameBytes);
  common::PutU32(out.data() + 40, entry.offset);
}

std::string VidRecordName(const VidEntry& entry) {
  const auto* begin = reinterpret_cast<const char*>(entry.name.data());
  std::string text(begin, kVidNameLimit);
  // find gives npos when no zero byte lies in the 16 bytes, so min then keeps all 16.
  text.resize(std::min(text.find('\0'), text.size()));
  text = common::AsciiUpper(std::move(text));
  const std::size_t dot = text.find('.');
  // Example: "intro.bink" becomes "INTRO.BIN"; a name without a dot is kept whole.
  if (dot != std::string::npos && text.size() > dot + 4) text.resize(dot + 4);
  return text;
}

VidEntry MakeVidEntry(std::string_view record_name, std::uint32_t offset) {
  VidEntry e;
  const std::string_view name = record_name.substr(0, kVidNameLimit);
  std::memcpy(e.name.data(), name.data(), name.size());
  e.offset = offset;
  return e;
}

}  // namespace formats
