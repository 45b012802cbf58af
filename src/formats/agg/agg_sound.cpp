#include "formats/agg/agg_sound.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/bytes.h"
#include "common/file_io.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/wav_header.h"

namespace formats {

namespace {

// What the header adds to the entry's size in the RIFF size: the file less its first 8 bytes.
constexpr std::uint32_t kRiffOverhead = kAggWavHeaderSize - 8;

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

std::array<std::uint8_t, kAggWavHeaderSize> AggSoundWavHeader(std::uint32_t size,
                                                              AggGeneration generation) {
  const bool hmmii = generation == AggGeneration::kHMMII;
  std::array<std::uint8_t, kAggWavHeaderSize> h{};
  PutWavHeader(h.data(),
               {.channels = 1,
                .sample_rate = hmmii ? 22050u : 16000u,
                .byte_rate = hmmii ? 22050u : 32000u,
                .block_align = static_cast<std::uint16_t>(hmmii ? 1 : 2),
                .bits = static_cast<std::uint16_t>(hmmii ? 8 : 16)},
               size);
  return h;
}

bool SaveAGGSND(OpenArchive& archive, const std::filesystem::path& archive_path,
                const std::filesystem::path& wav_path, std::uint32_t index, std::string* error) {
  if (const char* e = AggRecordCheck(archive, index)) return Fail(error, e);
  const FileRecord& r = archive.table[index];
  common::InputFile in(archive_path);
  if (!in.is_open()) return Fail(error, kAggEntryUnreadable);
  // The copy stops at the end of the archive file; the header announces the samples that
  // follow it, so a sound the file holds only in part is still a whole WAV.
  const std::uint64_t held = AggEntryHeld(in, r);
  if (held > std::numeric_limits<std::uint32_t>::max() - kRiffOverhead)
    return Fail(error, kAggSoundTooLarge);
  common::AtomicFileWriter out(wav_path);
  const auto header =
      AggSoundWavHeader(static_cast<std::uint32_t>(held), *AggGenerationOf(archive.kind));
  if (!out.Write(header.data(), header.size()))
    return Fail(error, kAggSoundCannotWrite + out.error());
  std::uint8_t* buffer = archive.CopyBuffer();
  std::uint64_t offset = r.offset;
  std::uint64_t left = held;
  while (left > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, kCopyChunk));
    if (!in.ReadAt(offset, buffer, chunk)) return Fail(error, kAggEntryUnreadable);
    if (!out.Write(buffer, chunk)) return Fail(error, kAggSoundCannotWrite + out.error());
    offset += chunk;
    left -= chunk;
  }
  if (!out.Commit(/*sync=*/false)) return Fail(error, kAggSoundCannotWrite + out.error());
  return true;
}

}  // namespace formats
