// Walking a DF2 file: its leading header (whose layout varies and is recognised by its first
// numbers and a table of size codes) and its frame records. Every read is bounded by the
// file; a file that does not hold what a step needs gives an error instead of a guess.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/h4r/df2_frame.h"

namespace formats {

class Df2Cursor {
 public:
  explicit Df2Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t pos() const { return pos_; }
  std::uint64_t size() const { return bytes_.size(); }
  void Seek(std::uint64_t pos) { pos_ = pos; }
  bool Skip(std::uint64_t n);  // false past the end of the file
  bool U8(std::uint8_t* v);
  bool U16(std::uint16_t* v);
  bool U32(std::uint32_t* v);
  bool Bytes(std::size_t n, std::vector<std::uint8_t>* out);

 private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t pos_ = 0;
};

// The byte count a size-code pair (either order) stands for; nothing for a pair not known.
std::optional<std::uint32_t> Df2SizeCode(std::uint16_t n, std::uint16_t m);

// Whether a file that starts with the u16 values k and v has a leading header.
bool Df2HasLeadingHeader(std::uint16_t k, std::uint16_t v);

// Skips the leading header of a file whose first u16 is k and reads the frame count where it
// ends. Sets *error (a file cut short, a size-code pair not in the table) on failure.
std::optional<std::uint16_t> Df2ReadFrameHeader(Df2Cursor& in, std::uint16_t k, std::string* error);

// Reads a record's fields up to its height.
std::optional<Df2FrameRecord> Df2ReadRecordFields(Df2Cursor& in, std::string* error);
// Reads the row entries of a record with fields r (height - top of them).
std::optional<std::vector<Df2RowEntry>> Df2ReadRows(Df2Cursor& in, const Df2FrameRecord& r,
                                                    std::string* error);

// Skips count whole frame records.
bool Df2ReadSequences(Df2Cursor& in, std::uint32_t count, std::string* error);

}  // namespace formats
