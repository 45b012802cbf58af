/*
 * Opens one gzip member that starts at a byte offset inside a file, for reading or for writing.
 * Reading inflates through a refillable buffer, and a state in how_ moves it between inflating a
 * member (kGzip), looking for another one (kLook), copying plain bytes (kCopy) and stopping
 * (kEnd). Writing puts a hand-made header in place, then raw deflate output, and Close must run
 * last to append the CRC and length trailer and commit the file. The first error is kept in err_
 * through Fail; after it Read gives -1, Write 0 and Close that error.
 */
#include "formats/gzip/gz_open_at.h"

#include <algorithm>
#include <cstring>

namespace formats {

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

}  // namespace

std::unique_ptr<GzStream> GzOpenAt(const std::filesystem::path& path, std::string_view mode,
                                   std::uint8_t flag_byte, std::uint64_t start_offset) {
  // The last 'r' or 'w' in mode wins, a digit sets the level and f, h, R or F the strategy; any
  // other character is ignored, so "wb9" writes at level 9.
  int how = 0;  // 'r' or 'w'
  int level = Z_DEFAULT_COMPRESSION;
  int strategy = Z_DEFAULT_STRATEGY;
  for (char c : mode) {
    if (c == 'r' || c == 'w')
      how = c;
    else if (c >= '0' && c <= '9')
      level = c - '0';
    else if (c == 'f')
      strategy = Z_FILTERED;
    else if (c == 'h')
      strategy = Z_HUFFMAN_ONLY;
    else if (c == 'R')
      strategy = Z_RLE;
    else if (c == 'F')
      strategy = Z_FIXED;
  }
  if (how == 0) return nullptr;

  std::unique_ptr<GzStream> s(new GzStream);
  if (how == 'r') {
    s->in_ = common::InputFile(path);
    // An offset equal to the file size is accepted. The buffer below holds the bytes past the
    // start, clamped to 1..256 KiB, so a 1000-byte file opened at 900 gets 100 bytes.
    if (!s->in_.is_open() || start_offset > s->in_.size()) return nullptr;
    // No more room than the file holds past the start: a small member reads in one piece.
    s->zbuf_.resize(static_cast<std::size_t>(
        std::clamp<std::uint64_t>(s->in_.size() - start_offset, 1, kBufferSize)));
    s->pos_ = start_offset;
    // Gzip members only; zlib's own header check (method, flags, header CRC) applies.
    if (inflateInit2(&s->zs_, 15 + 16) != Z_OK) return nullptr;
    // Set only after a successful init, so the destructor ends only a stream that was started.
    s->zinit_ = true;
    s->zs_.next_in = s->zbuf_.data();
    s->zs_.avail_in = 0;
    return s;
  }

  s->zbuf_.resize(kBufferSize);
  s->reading_ = false;
  s->path_ = path;
  // Raw deflate, with no wrapper: the header below and the trailer in Close are written by hand.
  if (deflateInit2(&s->zs_, level, Z_DEFLATED, -MAX_WBITS, 8, strategy) != Z_OK) return nullptr;
  s->zinit_ = true;
  s->crc_ = crc32(0, nullptr, 0);
  if (!s->out_.Open(path) || !s->out_.Seek(start_offset)) return nullptr;
  // Magic, method 8 (deflate), the caller's flags, and zero for time, extra flags and system.
  // Bytes that those flags call for can follow through WriteRaw.
  const std::uint8_t header[kGzipHeaderSize] = {0x1F, 0x8B, 8, flag_byte, 0, 0, 0, 0, 0, 0};
  if (!s->out_.Write(header, sizeof header)) return nullptr;
  return s;
}

GzStream::~GzStream() {
  // reading_ picks the end call that matches the init that was done.
  if (zinit_) reading_ ? inflateEnd(&zs_) : deflateEnd(&zs_);
}

std::int64_t GzStream::Fail(int code, const char* text) {
  err_ = code;
  message_ = text ? text : "compressed data error";
  return -1;
}

// Keeps the unread input and appends what the file has next; false on a read error.
bool GzStream::Fill() {
  if (eof_) return true;
  // Unread input moves to the front so the read gets the most room. For example, 10 leftover bytes
  // leave room for 262,134 more.
  if (zs_.avail_in > 0 && zs_.next_in != zbuf_.data())
    std::memmove(zbuf_.data(), zs_.next_in, zs_.avail_in);
  zs_.next_in = zbuf_.data();
  const std::size_t room = zbuf_.size() - zs_.avail_in;
  const std::int64_t got = in_.ReadSomeAt(pos_, zbuf_.data() + zs_.avail_in, room);
  if (got < 0) return false;
  if (got == 0) eof_ = true;
  pos_ += static_cast<std::uint64_t>(got);
  zs_.avail_in += static_cast<uInt>(got);
  return true;
}

// Plain bytes come from the buffer first, then straight from the file into out. A result of 0 ends
// the stream.
std::int64_t GzStream::ReadCopy(std::uint8_t* out, std::size_t n) {
  std::size_t got = std::min<std::size_t>(n, zs_.avail_in);
  std::memcpy(out, zs_.next_in, got);
  zs_.next_in += got;
  zs_.avail_in -= static_cast<uInt>(got);
  if (got < n && !eof_) {
    const std::int64_t more = in_.ReadSomeAt(pos_, out + got, n - got);
    if (more < 0) return Fail(Z_ERRNO, "read error");
    pos_ += static_cast<std::uint64_t>(more);
    got += static_cast<std::size_t>(more);
  }
  if (got == 0) how_ = How::kEnd;
  return static_cast<std::int64_t>(got);
}

std::int64_t GzStream::ReadMember(std::uint8_t* out, std::size_t n) {
  zs_.next_out = out;
  zs_.avail_out = static_cast<uInt>(n);
  int ret = Z_OK;
  do {
    if (zs_.avail_in == 0 && !Fill()) return Fail(Z_ERRNO, "read error");
    if (zs_.avail_in == 0) {
      // The file ends inside the member: what inflated so far is the data there is, and
      // reading stops here cleanly.
      how_ = How::kEnd;
      return static_cast<std::int64_t>(n - zs_.avail_out);
    }
    ret = inflate(&zs_, Z_NO_FLUSH);
    // Memory errors keep their code; any other failure is reported as a data error.
    if (ret == Z_STREAM_ERROR || ret == Z_NEED_DICT || ret == Z_MEM_ERROR || ret == Z_DATA_ERROR)
      return Fail(ret == Z_MEM_ERROR ? Z_MEM_ERROR : Z_DATA_ERROR, zs_.msg);
  } while (zs_.avail_out > 0 && ret != Z_STREAM_END);
  // A caller that asks for exactly the member's length would otherwise stop before its
  // trailer; when the trailer is already in the buffer, check it now.
  if (ret != Z_STREAM_END && zs_.avail_in > 0) {
    // For example, when a 100-byte member is asked for 100 bytes, output is full with the trailer
    // still unread. This extra call reads the trailer and gives Z_STREAM_END, so the next Read
    // looks for another member.
    ret = inflate(&zs_, Z_NO_FLUSH);
    if (ret == Z_DATA_ERROR || ret == Z_STREAM_ERROR || ret == Z_NEED_DICT)
      return Fail(Z_DATA_ERROR, zs_.msg);
  }
  if (ret == Z_STREAM_END) how_ = How::kLook;
  return static_cast<std::int64_t>(n - zs_.avail_out);
}

std::int64_t GzStream::Read(void* buffer, std::size_t n) {
  if (!reading_ || closed_ || err_ != Z_OK) return -1;
  auto* out = static_cast<std::uint8_t*>(buffer);
  // inflate counts in 32 bits.
  n = std::min<std::size_t>(n, 1u << 30);
  while (n > 0) {
    switch (how_) {
      case How::kEnd:
        return 0;
      case How::kCopy:
        return ReadCopy(out, n);
      case How::kGzip: {
        const std::int64_t got = ReadMember(out, n);
        if (got != 0) return got;
        break;  // an empty member: look for the next
      }
      case How::kLook:
        // Two bytes are needed to test for the gzip magic, so it refills until they are there or
        // the file ends.
        while (zs_.avail_in < 2 && !eof_)
          if (!Fill()) return Fail(Z_ERRNO, "read error");
        if (zs_.avail_in >= 2 && zs_.next_in[0] == 0x1F && zs_.next_in[1] == 0x8B) {
          // A new member begins with the gzip settings kept. With direct_ cleared, non-gzip bytes
          // after it end the stream and are not copied.
          inflateReset(&zs_);
          how_ = How::kGzip;
          direct_ = false;
        } else if (!direct_ || zs_.avail_in == 0) {
          // Bytes after a member that do not start another one are not data.
          how_ = How::kEnd;
        } else {
          how_ = How::kCopy;
        }
        break;
    }
  }
  return 0;
}

bool GzStream::WriteRaw(const void* data, std::size_t n) {
  // Once data is deflated, raw bytes would land after it, so they are refused.
  if (reading_ || closed_ || data_started_ || err_ != Z_OK) return false;
  return out_.Write(data, n);
}

// Writes each buffer of output. It goes on while deflate filled the buffer or, when finishing,
// until the stream ends.
bool GzStream::Deflate(int flush) {
  int ret;
  do {
    zs_.next_out = zbuf_.data();
    zs_.avail_out = static_cast<uInt>(zbuf_.size());
    ret = deflate(&zs_, flush);
    if (ret == Z_STREAM_ERROR) return false;
    const std::size_t have = zbuf_.size() - zs_.avail_out;
    if (have > 0 && !out_.Write(zbuf_.data(), have)) return false;
  } while (zs_.avail_out == 0 || (flush == Z_FINISH && ret != Z_STREAM_END));
  return true;
}

std::int64_t GzStream::Write(const void* data, std::size_t n) {
  if (reading_ || closed_ || err_ != Z_OK) return 0;
  data_started_ = true;
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t left = n;
  while (left > 0) {
    // Each chunk fits deflate's 32-bit counts, and the CRC covers the same bytes.
    const uInt take = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
    crc_ = crc32(crc_, p, take);
    zs_.next_in = const_cast<Bytef*>(p);
    zs_.avail_in = take;
    if (!Deflate(Z_NO_FLUSH)) {
      Fail(Z_ERRNO, "write error");
      return 0;
    }
    p += take;
    left -= take;
  }
  // The trailer stores this total modulo 2^32 (the cast in Close).
  length_ += n;
  return static_cast<std::int64_t>(n);
}

int GzStream::Close() {
  if (closed_) return Z_STREAM_ERROR;
  closed_ = true;
  if (reading_) return err_;
  if (err_ != Z_OK) {
    out_.Abandon();
    return err_;
  }
  // Finishing with no input flushes what deflate still holds.
  zs_.next_in = nullptr;
  zs_.avail_in = 0;
  std::uint8_t trailer[8];
  common::PutU32(trailer, static_cast<std::uint32_t>(crc_));
  common::PutU32(trailer + 4, static_cast<std::uint32_t>(length_));
  // The order is final deflate output, then CRC, then length, then commit. Any failure abandons
  // the output.
  if (!Deflate(Z_FINISH) || !out_.Write(trailer, sizeof trailer) || !out_.Commit(path_)) {
    out_.Abandon();
    Fail(Z_ERRNO, "write error");
    return Z_ERRNO;
  }
  return Z_OK;
}

}  // namespace formats
