// A gzip member stream (RFC 1952) over a file, opened at a given offset. Writing lays down
// the 10-byte header with the caller's flag byte, so the caller can put the name and
// comment fields behind it itself; reading parses the header at the offset and, like
// zlib's gzip file layer, goes on into a member that follows, ignores trailing bytes that
// are not a member, and copies data that does not start as a member unchanged.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "common/file_io.h"
#include "formats/gzip/staged_file.h"

namespace formats {

inline constexpr std::uint8_t kGzipFlagName = 8;
inline constexpr std::uint8_t kGzipFlagComment = 16;
inline constexpr std::size_t kGzipHeaderSize = 10;

class GzStream {
 public:
  ~GzStream();
  GzStream(const GzStream&) = delete;
  GzStream& operator=(const GzStream&) = delete;

  bool reading() const { return reading_; }

  // Up to n expanded bytes; 0 at the end of the data; -1 when the member is damaged or the
  // file cannot be read. A call never returns bytes of two members, so an error in a later
  // member never takes back data of an earlier one. A member cut off by the end of the file
  // gives what inflates of it, and the data ends there.
  std::int64_t Read(void* buffer, std::size_t n);

  // Writes bytes straight after the header (name and comment fields); only before Write.
  bool WriteRaw(const void* data, std::size_t n);
  // Compresses n bytes into the member; returns n, or 0 when the file cannot be written.
  std::int64_t Write(const void* data, std::size_t n);

  // Reading: Z_OK, or the error that ended the data. Writing: finishes the member (CRC-32
  // and length trailer) and puts the file in place; Z_OK or Z_ERRNO.
  int Close();

  // zlib's text for the last error, empty while there is none.
  const std::string& error_message() const { return message_; }
  // Writing: the system's reason why the file could not be written, empty while it could.
  const std::string& write_error() const { return out_.error(); }

 private:
  friend std::unique_ptr<GzStream> GzOpenAt(const std::filesystem::path&, std::string_view,
                                            std::uint8_t, std::uint64_t);
  GzStream() = default;

  enum class How { kLook, kCopy, kGzip, kEnd };

  bool Fill();
  std::int64_t Fail(int code, const char* text);
  std::int64_t ReadCopy(std::uint8_t* out, std::size_t n);
  std::int64_t ReadMember(std::uint8_t* out, std::size_t n);
  bool Deflate(int flush);

  bool reading_ = true;
  bool zinit_ = false;
  z_stream zs_{};
  common::Bytes zbuf_;
  int err_ = Z_OK;
  std::string message_;

  // Reading.
  common::InputFile in_;
  std::uint64_t pos_ = 0;  // next file offset to read
  bool eof_ = false;
  bool direct_ = true;  // until a member was seen, data that is not one is copied
  How how_ = How::kLook;

  // Writing.
  StagedFile out_;
  std::filesystem::path path_;
  uLong crc_ = 0;
  std::uint64_t length_ = 0;
  bool data_started_ = false;
  bool closed_ = false;
};

// Opens path for reading ("r") or creating ("w") a gzip member at start_offset. Mode letters
// are zlib's: "r" or "w", a digit for the compression level, "f" filtered, "h" Huffman
// only, "R" run-length, "F" fixed codes; others are ignored. flag_byte is written as the
// header's flags when writing. Nothing when the file cannot be opened or created, or the
// offset lies beyond the end of the file read.
std::unique_ptr<GzStream> GzOpenAt(const std::filesystem::path& path, std::string_view mode,
                                   std::uint8_t flag_byte, std::uint64_t start_offset);

}  // namespace formats
