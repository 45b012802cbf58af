// The LOD archive of the generation III game: a 92-byte header, a directory of exactly
// 10000 entries of 32 bytes at offset 92, then the entries' data, each stored or packed as
// one zlib stream.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/file_io.h"
#include "formats/bmp/picture_result.h"
#include "formats/def/def_frame_table.h"

namespace formats {

inline constexpr std::size_t kLodHeaderSize = 92;
inline constexpr std::uint32_t kLodDirectoryEntries = 10000;
inline constexpr std::size_t kLodEntrySize = 32;
inline constexpr std::size_t kLodDirectoryBytes = kLodDirectoryEntries * kLodEntrySize;
inline constexpr std::uint64_t kLodDataStart = kLodHeaderSize + kLodDirectoryBytes;
inline constexpr std::uint32_t kLodArchiveType = 200;
// The work buffer holds one entry; a larger entry cannot be read.
inline constexpr std::size_t kLodWorkBufferSize = 5'000'004;

// The part of the header that is read: magic "LOD\0", type, count.
struct LodHeader {
  std::array<std::uint8_t, 4> magic{};
  std::uint32_t type = 0;
  std::uint32_t count = 0;
};

struct LodEntry {
  std::array<std::uint8_t, 16> name{};  // NUL-ended and padded; 12 characters significant
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  std::uint32_t type = 0;
  std::uint32_t packed_size = 0;  // 0: stored unpacked

  static LodEntry Parse(const std::uint8_t* p);
  void Serialize(std::uint8_t* p) const;
  // The name bytes up to the first NUL, never past the 16-byte field.
  std::string NameText() const;
};

// Lengths reported by PackFile.
struct PackedSizes {
  std::int64_t source_length = 0;
  std::int64_t packed_length = 0;  // 0 when the file is stored unpacked
};

class TLOD {
 public:
  TLOD();

  // Path of the LOD that ReadDirectory and ExtractEntry read.
  std::filesystem::path FileName;

  // Forgets the archive: no file name, an empty directory and work buffer, the file closed.
  void Reset();
  // Reads header and directory of FileName. False when the file is missing, too short, or
  // lists more entries than the directory holds; header and directory are then unchanged.
  bool ReadDirectory();
  // Clears the leftover bytes after a directory name's three-letter extension.
  void TrimName(std::uint32_t index);
  // Takes other's file name, header and directory as they stand (names trimmed or not), so
  // that this component reads the same entries with a work buffer and file handle of its
  // own: a second reader of one archive, for another thread.
  void CopyDirectoryFrom(const TLOD& other);
  // Reads entry index into the work buffer; with mode 1 also writes it to path. False when
  // the index is out of range, the entry does not fit the work buffer, none of its bytes are
  // in the file, or the zlib stream fails; the work buffer then holds no data and no file is
  // written. An entry that runs past the end of the file is read from the bytes there: a
  // stored one as far as they go, a packed one whole when its stream gives the entry's size,
  // else cut (see cut_held).
  bool ExtractEntry(std::uint32_t index, std::uint16_t mode, const std::filesystem::path& path);
  // The bytes of an empty LOD: the header and 10000 zero entries.
  static common::Bytes EmptyArchiveBytes();
  // Writes an empty LOD.
  static bool CreateArchive(const std::filesystem::path& path);
  // Writes source into temporary for adding it to an archive: ".MSK" and ".MSG" files as they
  // are, every other file as one zlib stream at level 1. Throws std::runtime_error on failure.
  static PackedSizes PackFile(const std::filesystem::path& source,
                              const std::filesystem::path& temporary);
  // The same in memory: stored receives the bytes to append for a file named file_name.
  static bool PackBytes(std::string_view file_name, const common::Bytes& source,
                        common::Bytes& stored, PackedSizes& sizes);
  // The BMP beside path (its last four characters replaced by ".BMP") converted into the
  // game's picture folder / base name + ".PCX".
  PictureResult BmpToPcx(const std::filesystem::path& path, const std::filesystem::path& folder);
  // The game picture in the work buffer written to path as a BMP.
  PictureResult PcxToBmp(const std::filesystem::path& path);
  // Rebuilds the frame table of the DEF sprite in the work buffer, then writes frame number
  // frame (from 1 in file order over all groups; 0 is the first frame of the last group
  // with frames) to path as an 8-bit BMP of the whole canvas. A sprite whose table cannot be
  // read leaves the previous table as it was; a refused frame writes nothing.
  PictureResult DefFrameToBmp(std::uint16_t frame, const std::filesystem::path& path);
  // Copies n bytes from the work buffer at the read position and advances it by n. Bytes of
  // the request that lie before the start of the data (a negative position) or past its end
  // are zeros.
  void ReadBuf(void* destination, std::int64_t n);

  const LodHeader& header() const { return header_; }
  const std::vector<LodEntry>& directory() const { return directory_; }
  // The entry last read into the work buffer.
  std::span<const std::uint8_t> data() const { return {buffer_.get(), data_size_}; }
  // When the entry last asked for was cut off by the end of the file: how many of its stored
  // (or packed) bytes the file holds. If ExtractEntry succeeded, data() has those bytes, or
  // what they inflated to; an entry of which nothing inflated, or whose stream fails before
  // the end of the file, is refused.
  std::optional<std::uint64_t> cut_held() const { return cut_held_; }
  // How many bytes of the file in the zlib stream of a packed entry uses, read as
  // ExtractEntry reads it: known when the stream ends inside the file and inflates to the
  // entry's size, however far its packed size runs past the end. Nothing for a stored entry,
  // one larger than the work buffer, or a stream that fails, gives another size or is cut off.
  // Uses the work buffer, which then holds no data.
  std::optional<std::uint64_t> PackedStreamLength(const common::InputFile& in,
                                                  const LodEntry& entry);
  std::int64_t read_position() const { return read_position_; }
  void set_read_position(std::int64_t p) { read_position_ = p; }
  // The last DEF sprite read by DefFrameToBmp: its header, frame table and frame count.
  const DefHeader& def_header() const { return def_table_.header; }
  const std::vector<DefFrameSlot>& def_frames() const { return def_table_.frames; }
  std::uint16_t def_frame_count() const { return def_table_.frame_count; }

 private:
  // Reads entry from in into the work buffer. When stream_length is given and the entry's
  // stream ends with the entry's size, it receives the bytes the stream uses.
  bool ReadEntryData(const common::InputFile& in, const LodEntry& entry,
                     std::optional<std::uint64_t>* stream_length);
  // The archive stays open between entries; reopened when FileName changes and by
  // ReadDirectory, which "Make" calls after rewriting the file.
  const common::InputFile& Archive();

  LodHeader header_;
  std::vector<LodEntry> directory_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t data_size_ = 0;
  std::optional<std::uint64_t> cut_held_;
  std::int64_t read_position_ = 0;
  common::InputFile file_;
  std::filesystem::path file_path_;
  common::Bytes packed_;
  DefFrameTable def_table_;
  // Scratch of ReadDirectory: the directory's bytes and the entries being parsed (after a
  // successful read, the previous directory's storage).
  common::Bytes directory_bytes_;
  std::vector<LodEntry> spare_directory_;
};

// Copies n bytes from source + offset to destination, correct for overlapping areas;
// n below 0 copies nothing.
void MoveFrom(const void* source, void* destination, std::int64_t n, std::int64_t offset);

}  // namespace formats
