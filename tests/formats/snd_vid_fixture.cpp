/*
 * Lays out test archives as a four-byte count, a table of fixed-size entries, then each entry's
 * data appended in table order. SND entries are 48 bytes with a size field and VID entries 44
 * bytes without one. Offsets and sizes default to where the data really lands, so an archive is
 * consistent unless a test overrides the count, an offset or a size.
 */
#include "snd_vid_fixture.h"

#include <algorithm>

namespace fixtures {

namespace {

// Writes least significant byte first; the caller must have room for four bytes at the given
// position.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::vector<std::uint8_t> Build(const std::vector<SndVidFixtureEntry>& entries,
                                std::optional<std::uint32_t> count, std::size_t entry_size) {
  // The table starts zeroed, so names shorter than 40 bytes are zero padded.
  std::vector<std::uint8_t> out(4 + entries.size() * entry_size, 0);
  Put32(out, 0, count.value_or(static_cast<std::uint32_t>(entries.size())));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    const std::size_t at = 4 + i * entry_size;
    std::copy_n(e.name.begin(), std::min<std::size_t>(e.name.size(), 40), out.begin() + at);
    // At this point the size of the output is where this entry's data is about to go: with two SND
    // entries the first lands at 4 + 2 * 48 = 100.
    Put32(out, at + 40, e.offset.value_or(static_cast<std::uint32_t>(out.size())));
    if (entry_size == 48)
      Put32(out, at + 44, e.size.value_or(static_cast<std::uint32_t>(e.data.size())));
    // Appending grows the output, so the next default offset falls right after this data.
    out.insert(out.end(), e.data.begin(), e.data.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> BuildSnd(const std::vector<SndVidFixtureEntry>& entries,
                                   std::optional<std::uint32_t> count) {
  return Build(entries, count, 48);
}

std::vector<std::uint8_t> BuildVid(const std::vector<SndVidFixtureEntry>& entries,
                                   std::optional<std::uint32_t> count) {
  return Build(entries, count, 44);
}

}  // namespace fixtures
