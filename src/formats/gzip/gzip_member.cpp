/*
 * Runs the member operations: CompressFile streams the source in 16 KiB blocks into a GzStream
 * opened at an offset of the destination, while ExpandMember and CopyStored each hand
 * WriteDestination a read callback, and WriteDestination fills a staged file, applies the sound
 * rules and renames the result into place. Each public call clears the error text first, and every
 * failure passes through Failed so that the code and the message are set together.
 */
#include "formats/gzip/gzip_member.h"

#include <algorithm>
#include <vector>

#include "common/file_io.h"
#include "common/system_reason.h"
#include "formats/gzip/gz_open_at.h"
#include "formats/gzip/raw_sound_wav.h"
#include "formats/gzip/staged_file.h"

namespace formats {

namespace {

// Compression reads the source in blocks of this size (progress is reported per block).
constexpr std::size_t kBlock = 16384;
// Expansion fills larger blocks: inflate runs fastest with room to write into.
constexpr std::size_t kExpandBlock = 256 * 1024;

// A message about a file that could not be written, ending with the system's reason when it
// is known.
std::string WithReason(std::string text, const std::string& why) {
  return why.empty() ? text : text + ": " + why;
}

}  // namespace

TGzip::TGzip() = default;

void TGzip::FireProgress() {
  if (OnProgress) OnProgress(*this);
}

std::int32_t TGzip::Failed(std::int32_t code, std::string text) {
  error_ = std::move(text);
  return code;
}

std::int32_t TGzip::CompressFile(std::int64_t start_offset) {
  error_.clear();
  const common::InputFile source(FileSource);
  if (!source.is_open()) return Failed(kGzSourceNotOpened, "Can't open: " + FileSource.string());

  std::string mode = "w";
  // The level is clamped and written as one digit: a CompressionLevel of 0 gives "w1", and 12
  // gives "w9".
  mode += static_cast<char>('0' + std::clamp(CompressionLevel, 1, 9));
  // Standard appends a space, a letter GzOpenAt ignores, so no strategy letter applies.
  mode += CompressionType == TCompressionType::Filtered      ? 'f'
          : CompressionType == TCompressionType::HuffmanOnly ? 'h'
                                                             : ' ';
  // The flag bits announce exactly the fields that WriteRaw lays down below; with both on, the
  // byte is 8 | 16 = 24.
  const std::uint8_t flags = static_cast<std::uint8_t>((GzipHeader.filename ? kGzipFlagName : 0) |
                                                       (GzipHeader.comment ? kGzipFlagComment : 0));
  auto member = start_offset < 0 ? nullptr
                                 : GzOpenAt(FileDestination, mode, flags,
                                            static_cast<std::uint64_t>(start_offset));
  if (!member) {
    const std::string why = start_offset < 0 ? std::string() : common::SystemReason();
    return Failed(kGzDestinationNotOpened,
                  WithReason("Can't open: " + FileDestination.string(), why));
  }
  auto cannot_write = [&] {
    return WithReason("Can't write: " + FileDestination.string(), member->write_error());
  };
  const std::string name = FileSource.filename().string();
  // Each field goes out with its terminating zero byte (size + 1), the name before the comment,
  // and both must come before the first Write.
  if ((GzipHeader.filename && !member->WriteRaw(name.c_str(), name.size() + 1)) ||
      (GzipHeader.comment && !member->WriteRaw(Comments.c_str(), Comments.size() + 1)))
    return Failed(kGzMemberWriteFailed, cannot_write());

  const int step = std::clamp(ProgressStep, 0, 100);
  progress_ = 0;
  if (step > 0) FireProgress();
  const std::uint64_t length = source.size();
  std::vector<std::uint8_t> block(kBlock);
  std::uint64_t done = 0;
  for (;;) {
    const std::int64_t got = source.ReadSomeAt(done, block.data(), block.size());
    if (got < 0) return Failed(kGzSourceReadFailed, "Can't read: " + FileSource.string());
    if (got == 0) break;
    if (member->Write(block.data(), static_cast<std::size_t>(got)) != got)
      return Failed(kGzMemberWriteFailed, cannot_write());
    done += static_cast<std::uint64_t>(got);
    if (step > 0) {
      // An empty or shrunken source counts as complete rather than dividing by zero.
      const double p = done >= length ? 100.0 : static_cast<double>(done) / length * 100.0;
      // A report fires once p is at least step points past the last one, or at completion: with
      // step 10 after a report of 20, 29.9% stays silent and 30.4% reports 30.
      if (p >= progress_ + step || done >= length) {
        progress_ = static_cast<std::int32_t>(p);
        FireProgress();
      }
    }
  }
  // An empty source leaves the loop at once, so its single 100% report comes here.
  if (step > 0 && length == 0) {
    progress_ = 100;
    FireProgress();
  }
  // Only a completed Close puts the member in place, so DeleteSource waits for it.
  if (member->Close() != Z_OK) return Failed(kGzMemberCloseFailed, cannot_write());
  if (DeleteSource) {
    std::error_code ec;
    std::filesystem::remove(FileSource, ec);
  }
  return kGzOk;
}

std::int32_t TGzip::ExpandMember(std::int64_t offset, std::int64_t n) {
  error_.clear();
  // A negative offset or length is no member (a record waiting for "Make" carries its state
  // in the length field).
  auto member = offset < 0 || n < 0
                    ? nullptr
                    : GzOpenAt(FileSource, "r", 0, static_cast<std::uint64_t>(offset));
  if (!member) return Failed(kGzMemberNotOpened, "Can't open: " + FileSource.string());
  // Read never returns bytes of two members in one call, so WriteDestination may call this several
  // times to fill one block across member boundaries.
  const std::int32_t code =
      WriteDestination(static_cast<std::uint64_t>(n),
                       [&](std::uint8_t* p, std::size_t k) { return member->Read(p, k); });
  member->Close();
  return code;
}

std::int32_t TGzip::CopyStored(std::int64_t offset, std::int64_t n) {
  error_.clear();
  const common::InputFile source(FileSource);
  // An offset equal to the file size is accepted and copies nothing; reads that return 0 at the
  // end of the file stop the copy before n bytes.
  if (offset < 0 || n < 0 || !source.is_open() ||
      static_cast<std::uint64_t>(offset) > source.size())
    return Failed(kGzMemberNotOpened, "Can't open: " + FileSource.string());
  auto at = static_cast<std::uint64_t>(offset);
  return WriteDestination(static_cast<std::uint64_t>(n), [&](std::uint8_t* p, std::size_t k) {
    const std::int64_t got = source.ReadSomeAt(at, p, k);
    if (got > 0) at += static_cast<std::uint64_t>(got);
    return got;
  });
}

std::int32_t TGzip::WriteDestination(
    std::uint64_t limit, const std::function<std::int64_t(std::uint8_t*, std::size_t)>& read) {
  StagedFile out;
  if (!out.Open(FileDestination))
    return Failed(kGzDestinationNotCreated,
                  WithReason("Can't create: " + FileDestination.string(), out.error()));

  progress_ = 0;
  if (std::clamp(ProgressStep, 0, 100) > 0) FireProgress();

  const std::string destination = FileDestination.string();
  const bool wav = !destination.empty() && destination.back() == 'v';
  bool raw_sound = true;
  bool first = true;
  bool written_ok = true;
  std::vector<std::uint8_t> block(
      static_cast<std::size_t>(std::clamp<std::uint64_t>(limit, 1, kExpandBlock)));
  std::uint64_t written = 0;
  bool end = false;
  while (written < limit && !end) {
    // Fill the block across member boundaries, as zlib's reader does.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), limit - written));
    std::size_t got = 0;
    while (got < want) {
      const std::int64_t r = read(block.data() + got, want - got);
      // Returning here destroys out, whose Abandon removes the work file, so no destination file
      // is left.
      if (r < 0) return Failed(kGzMemberDamaged, "Can't read: " + FileSource.string());
      if (r == 0) {
        end = true;
        break;
      }
      got += static_cast<std::size_t>(r);
    }
    // When nothing is ever read, first stays true: no WAV header is written and the name is kept.
    if (got == 0) break;
    if (first) {
      first = false;
      // Only the first byte of the first block decides, and its fourth byte being 16 picks the
      // 16-bit header.
      if (wav && block[0] == 0) {
        const auto header =
            RawSoundWavHeader(static_cast<std::uint32_t>(limit), got >= 4 && block[3] == 16);
        written_ok = out.Write(header.data(), header.size()) && written_ok;
      } else {
        raw_sound = false;
      }
    }
    written_ok = out.Write(block.data(), got) && written_ok;
    written += got;
  }

  std::filesystem::path target = FileDestination;
  if (wav && !raw_sound)
    target = destination.substr(0, destination.size() >= 4 ? destination.size() - 4 : 0) + ".mp3";
  if (!written_ok || !out.Commit(target))
    return Failed(kGzDestinationWriteFailed,
                  WithReason("Can't close file " + FileDestination.string(), out.error()));
  if (target != FileDestination) {
    // The named destination was to be created and then renamed: a file of that name from an
    // earlier extraction is what the rename replaces, not something to keep beside the new one.
    std::error_code ec;
    std::filesystem::remove(FileDestination, ec);
  }
  if (DeleteSource) {
    std::error_code ec;
    std::filesystem::remove(FileSource, ec);
  }
  return kGzOk;
}

}  // namespace formats
