#include "formats/lod/Lod.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "common/file_io.h"
#include "formats/def/def_frame_to_bmp.h"
#include "formats/pcx/bmp_to_pcx.h"
#include "formats/pcx/pcx_to_bmp.h"

namespace formats {

LodEntry LodEntry::Parse(const std::uint8_t* p) {
  LodEntry e;
  std::memcpy(e.name.data(), p, e.name.size());
  e.offset = common::GetU32(p + 16);
  e.size = common::GetU32(p + 20);
  e.type = common::GetU32(p + 24);
  e.packed_size = common::GetU32(p + 28);
  return e;
}

void LodEntry::Serialize(std::uint8_t* p) const {
  std::memcpy(p, name.data(), name.size());
  common::PutU32(p + 16, offset);
  common::PutU32(p + 20, size);
  common::PutU32(p + 24, type);
  common::PutU32(p + 28, packed_size);
}

std::string LodEntry::NameText() const {
  const auto* begin = reinterpret_cast<const char*>(name.data());
  const auto* end = static_cast<const char*>(std::memchr(begin, 0, name.size()));
  return std::string(begin, end ? end : begin + name.size());
}

TLOD::TLOD() : buffer_(new std::uint8_t[kLodWorkBufferSize]) {}

const common::InputFile& TLOD::Archive() {
  if (!file_.is_open() || file_path_ != FileName) {
    file_ = common::InputFile(FileName);
    file_path_ = FileName;
  }
  return file_;
}

void TLOD::Reset() {
  FileName.clear();
  header_ = {};
  directory_.clear();
  data_size_ = 0;
  cut_held_.reset();
  read_position_ = 0;
  file_ = common::InputFile();
  file_path_.clear();
  def_table_ = {};
}

namespace {

// Clears the leftover bytes after a name's three-letter extension within its first 12 bytes.
void TrimNameField(std::array<std::uint8_t, 16>& name) {
  const void* dot = std::memchr(name.data(), '.', 12);
  if (!dot) return;
  const std::size_t end = static_cast<const std::uint8_t*>(dot) - name.data() + 4;
  if (end < 12) std::memset(name.data() + end, 0, 12 - end);
}

// Most of the 10000 entries of an archive are unused and all zero; those need no parsing.
bool IsZeroEntry(const std::uint8_t* p) {
  std::uint64_t words[kLodEntrySize / 8];
  std::memcpy(words, p, sizeof words);
  return (words[0] | words[1] | words[2] | words[3]) == 0;
}

}  // namespace

bool TLOD::ReadDirectory() {
  file_ = common::InputFile();
  const common::InputFile& in = Archive();
  if (!in.is_open()) return false;
  // The directory's bytes and entries are read into buffers kept between opens (an archive
  // is opened often, and the directory is large); header_ and directory_ change only once
  // the whole directory has been read.
  std::uint8_t head[12];
  directory_bytes_.resize(kLodDirectoryBytes);
  if (!in.ReadAt(0, head, sizeof head) ||
      !in.ReadAt(kLodHeaderSize, directory_bytes_.data(), directory_bytes_.size()))
    return false;
  LodHeader header;
  std::memcpy(header.magic.data(), head, 4);
  header.type = common::GetU32(head + 4);
  header.count = common::GetU32(head + 8);
  // The directory has room for 10000 entries; a larger count would index past it.
  if (header.count > kLodDirectoryEntries) return false;

  spare_directory_.resize(kLodDirectoryEntries);
  for (std::uint32_t i = 0; i < kLodDirectoryEntries; ++i) {
    const std::uint8_t* p = directory_bytes_.data() + i * kLodEntrySize;
    LodEntry& entry = spare_directory_[i];
    if (IsZeroEntry(p)) {
      entry = LodEntry{};
    } else {
      entry = LodEntry::Parse(p);
      TrimNameField(entry.name);
    }
  }
  header_ = header;
  directory_.swap(spare_directory_);
  return true;
}

void TLOD::CopyDirectoryFrom(const TLOD& other) {
  FileName = other.FileName;
  header_ = other.header_;
  directory_ = other.directory_;
  data_size_ = 0;
  cut_held_.reset();
  read_position_ = 0;
  file_ = common::InputFile();
  file_path_.clear();
}

void TLOD::TrimName(std::uint32_t index) {
  if (index < directory_.size()) TrimNameField(directory_[index].name);
}

bool TLOD::ReadEntryData(const common::InputFile& in, const LodEntry& entry,
                         std::optional<std::uint64_t>* stream_length) {
  if (!in.is_open()) return false;
  const std::uint64_t offset = entry.offset;
  data_size_ = entry.size;
  if (entry.packed_size == 0) {
    if (offset + entry.size <= in.size()) return in.ReadAt(offset, buffer_.get(), entry.size);
    // Stored bytes cut off by the end of the file: the entry is what the file holds of them.
    const std::uint64_t held = offset < in.size() ? in.size() - offset : 0;
    if (held == 0 || !in.ReadAt(offset, buffer_.get(), static_cast<std::size_t>(held)))
      return false;
    cut_held_ = held;
    data_size_ = static_cast<std::size_t>(held);
    return true;
  }
  // A packed size that runs past the end of the file is not trusted: the stream is inflated
  // from what the file holds, and often ends well before the size claimed.
  const std::uint64_t held =
      offset < in.size() ? std::min<std::uint64_t>(entry.packed_size, in.size() - offset) : 0;
  const bool cut = held < entry.packed_size;

  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_out = buffer_.get();
  zs.avail_out = entry.size;
  // Nearly every stream is read in one piece; only a stream longer than the chunk (which
  // the file's length already bounds) is read in several.
  constexpr std::uint64_t kChunk = 8u << 20;
  std::uint64_t pos = offset;
  std::uint64_t left = held;
  int rc = Z_OK;
  bool read_failed = false;
  while (zs.avail_out > 0 && left > 0 && rc == Z_OK) {
    std::size_t n = static_cast<std::size_t>(std::min(left, kChunk));
    if (packed_.size() < n) packed_.resize(n);
    if (!in.ReadAt(pos, packed_.data(), n)) {
      read_failed = true;
      break;
    }
    pos += n;
    left -= n;
    zs.next_in = packed_.data();
    zs.avail_in = static_cast<uInt>(n);
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) rc = Z_OK;
  }
  const std::uint64_t produced = zs.total_out;
  const std::uint64_t used = zs.total_in;
  inflateEnd(&zs);
  if (read_failed) return false;
  if (produced == entry.size && (rc == Z_OK || rc == Z_STREAM_END)) {
    // Having written the entry's last byte, inflate reads on to the stream's end within the
    // chunk it was given. A stream whose end lies in a later chunk (far longer than any the
    // work buffer's entries pack to) keeps its length unknown.
    if (stream_length && rc == Z_STREAM_END) *stream_length = used;
    return true;
  }
  if (!cut) return false;
  // The file ended inside the stream: when it was sound so far, the entry is what inflated.
  cut_held_ = held;
  data_size_ = static_cast<std::size_t>(produced);
  return produced > 0 && (rc == Z_OK || rc == Z_BUF_ERROR);
}

bool TLOD::ExtractEntry(std::uint32_t index, std::uint16_t mode,
                        const std::filesystem::path& path) {
  if (index >= header_.count || index >= directory_.size()) return false;
  const LodEntry& entry = directory_[index];
  data_size_ = 0;
  cut_held_.reset();
  if (entry.size > kLodWorkBufferSize) return false;
  if (!ReadEntryData(Archive(), entry, /*stream_length=*/nullptr)) {
    data_size_ = 0;
    return false;
  }
  if (mode == 1 && !common::WriteFileAtomic(path, data(), /*sync=*/false)) return false;
  return true;
}

std::optional<std::uint64_t> TLOD::PackedStreamLength(const common::InputFile& in,
                                                      const LodEntry& entry) {
  std::optional<std::uint64_t> length;
  if (entry.packed_size != 0 && entry.size <= kLodWorkBufferSize) ReadEntryData(in, entry, &length);
  data_size_ = 0;
  cut_held_.reset();
  return length;
}

common::Bytes TLOD::EmptyArchiveBytes() {
  common::Bytes file(kLodDataStart, 0);
  file[0] = 'L';
  file[1] = 'O';
  file[2] = 'D';
  common::PutU32(file.data() + 4, kLodArchiveType);
  return file;
}

bool TLOD::CreateArchive(const std::filesystem::path& path) {
  return common::WriteFileAtomic(path, EmptyArchiveBytes());
}

bool TLOD::PackBytes(std::string_view file_name, const common::Bytes& source, common::Bytes& stored,
                     PackedSizes& sizes) {
  sizes.source_length = static_cast<std::int64_t>(source.size());
  sizes.packed_length = 0;
  const std::string ext = common::LastFourUpper(file_name);
  if (ext == ".MSK" || ext == ".MSG") {
    stored = source;
    return true;
  }
  uLongf packed_len = compressBound(static_cast<uLong>(source.size()));
  stored.resize(packed_len);
  if (compress2(stored.data(), &packed_len, source.data(), static_cast<uLong>(source.size()), 1) !=
      Z_OK)
    return false;
  stored.resize(packed_len);
  sizes.packed_length = static_cast<std::int64_t>(packed_len);
  return true;
}

PackedSizes TLOD::PackFile(const std::filesystem::path& source,
                           const std::filesystem::path& temporary) {
  auto bytes = common::ReadWholeFile(source);
  if (!bytes) throw std::runtime_error("Cannot read " + source.string());
  common::Bytes stored;
  PackedSizes sizes;
  if (!PackBytes(source.filename().string(), *bytes, stored, sizes))
    throw std::runtime_error("Cannot pack " + source.string());
  if (!common::WriteFileAtomic(temporary, stored, /*sync=*/false))
    throw std::runtime_error("Cannot write " + temporary.string());
  return sizes;
}

PictureResult TLOD::BmpToPcx(const std::filesystem::path& path,
                             const std::filesystem::path& folder) {
  return formats::BmpToPcx(path, folder);
}

PictureResult TLOD::PcxToBmp(const std::filesystem::path& path) {
  read_position_ = 0;
  PictureResult result = formats::PcxToBmp(data(), path);
  read_position_ = static_cast<std::int64_t>(data_size_);
  return result;
}

PictureResult TLOD::DefFrameToBmp(std::uint16_t frame, const std::filesystem::path& path) {
  read_position_ = 0;
  DefFrameTableResult read = ReadDefFrameTable(data());
  if (!read.table) return PictureResult::Fail(read.error);
  def_table_ = std::move(*read.table);
  PictureResult result = formats::DefFrameToBmp(data(), def_table_, frame, path);
  // Every conversion starts reading the work buffer from its beginning.
  read_position_ = 0;
  return result;
}

void TLOD::ReadBuf(void* destination, std::int64_t n) {
  if (n <= 0) return;
  auto* out = static_cast<std::uint8_t*>(destination);
  // Bytes before the start of the data and past its end read as zeros.
  const std::int64_t lead = read_position_ >= 0 ? 0 : -std::max(read_position_, -n);
  const std::int64_t from = std::max<std::int64_t>(read_position_, 0);
  const std::int64_t available =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(data_size_) - from, 0, n - lead);
  std::memset(out, 0, static_cast<std::size_t>(lead));
  if (available > 0) MoveFrom(buffer_.get(), out + lead, available, from);
  std::memset(out + lead + available, 0, static_cast<std::size_t>(n - lead - available));
  read_position_ += n;
}

void MoveFrom(const void* source, void* destination, std::int64_t n, std::int64_t offset) {
  if (n <= 0) return;
  std::memmove(destination, static_cast<const std::uint8_t*>(source) + offset,
               static_cast<std::size_t>(n));
}

}  // namespace formats
