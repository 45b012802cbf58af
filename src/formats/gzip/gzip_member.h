// The gzip-member component: turns a file into one gzip member and the member that starts
// at an offset of a file (a generation IV H4R entry) back into a file. Expansion puts a WAV
// header in front of the game's raw sounds and names other sound data ".mp3".
//
// The component shows nothing: every call returns a code, and ErrorText() holds the message
// the window shows for it ("Can't open: " and the path, ...) when WindowOnError is set. A
// file that cannot be written or created is followed by the system's reason ("Can't close
// file " and the path, ": No space left on device").
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace formats {

// Optional header fields written by CompressFile.
struct THeader {
  bool filename = true;
  bool comment = false;
};

using TCompressionLevel = int;  // 1 to 9
enum class TCompressionType { Standard, Filtered, HuffmanOnly };
using TZeroHundred = int;  // 0 to 100

// CompressFile results.
inline constexpr std::int32_t kGzOk = 0;
inline constexpr std::int32_t kGzSourceNotOpened = 1;
inline constexpr std::int32_t kGzDestinationNotOpened = 2;
inline constexpr std::int32_t kGzSourceReadFailed = 101;
inline constexpr std::int32_t kGzMemberWriteFailed = 102;
inline constexpr std::int32_t kGzMemberCloseFailed = 103;
// ExpandMember results.
inline constexpr std::int32_t kGzMemberNotOpened = 1;
inline constexpr std::int32_t kGzDestinationNotCreated = 2;
inline constexpr std::int32_t kGzDestinationWriteFailed = 3;  // nothing is left at the destination
inline constexpr std::int32_t kGzMemberDamaged = 4;           // nothing is left at the destination

class TGzip {
 public:
  TGzip();
  virtual ~TGzip() = default;

  THeader GzipHeader;
  bool DeleteSource = false;  // after a successful operation only
  std::filesystem::path FileSource = "data.dat";
  std::filesystem::path FileDestination = "data.dat.gz";
  std::string Comments = "Packed by the gzip-member component";
  TCompressionLevel CompressionLevel = 6;
  TCompressionType CompressionType = TCompressionType::Standard;
  // Whether the window shows ErrorText() in an error box with an Abort button.
  bool WindowOnError = true;
  TZeroHundred ProgressStep = 0;  // percent between progress events; 0: none
  std::function<void(TGzip& sender)> OnProgress;

  // Gzips FileSource into FileDestination as one member starting at start_offset; the
  // destination is replaced only when the whole member is written. Codes above.
  std::int32_t CompressFile(std::int64_t start_offset);
  // Expands the member at offset of FileSource into FileDestination, writing at most n bytes
  // and going on into following members up to that limit. A destination whose last
  // character is "v" gets the WAV header when the data starts with a zero byte, and is
  // renamed to ".mp3" otherwise (an older file under the destination's own name goes). A
  // member cut off by the end of the file gives what inflates of it: fewer than n bytes are
  // written, and a WAV header still announces n. Codes above; on any failure no destination
  // file is left.
  std::int32_t ExpandMember(std::int64_t offset, std::int64_t n);
  // Writes the n bytes stored at offset of FileSource (an entry kept unpacked) into
  // FileDestination as ExpandMember writes an expanded member, sound rules included; the copy
  // stops at the end of the file. The same codes.
  std::int32_t CopyStored(std::int64_t offset, std::int64_t n);

  // Percent last reported.
  std::int32_t Progress() const { return progress_; }
  // Message for the last failing call; empty after a call that succeeded.
  const std::string& ErrorText() const { return error_; }

  virtual void FireProgress();

 private:
  std::int32_t Failed(std::int32_t code, std::string text);
  // Steps from the destination's creation on: up to limit bytes from read (a count, 0 at
  // the end, -1 on damage), the sound rules, the rename and DeleteSource.
  std::int32_t WriteDestination(
      std::uint64_t limit, const std::function<std::int64_t(std::uint8_t*, std::size_t)>& read);

  std::int32_t progress_ = 0;
  std::string error_;
};

}  // namespace formats
