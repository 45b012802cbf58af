/*
 * Builds gzip members and raw deflate streams directly with zlib, and expands multi-member gzip
 * files, so tests can compare the code under test with an independent writer and reader.
 * GzipMember and RawDeflate each set up a deflate stream with deflateInit2 and pass it to Run,
 * which compresses the whole input in one Z_FINISH call and then frees the stream. Gunzip inflates
 * one member after another until the input is used up.
 */
#include "gzip_fixture.h"

#include <zlib.h>

#include <stdexcept>

namespace fixtures {

namespace {

std::vector<std::uint8_t> Run(z_stream& zs, const std::vector<std::uint8_t>& data) {
  // The 1024 bytes above deflateBound are headroom so that a single Z_FINISH call can finish. Any
  // result other than Z_STREAM_END throws.
  std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 1024);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  if (deflate(&zs, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate failed");
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace

std::vector<std::uint8_t> GzipMember(const std::vector<std::uint8_t>& data,
                                     const GzipMemberSpec& spec) {
  z_stream zs{};
  // windowBits 15 + 16 makes zlib wrap the stream in a gzip header and trailer, whereas the -15 in
  // RawDeflate writes neither.
  if (deflateInit2(&zs, spec.level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  gz_header h{};
  // The local copies give writable buffers that live until Run returns, because zlib reads the
  // header fields while deflating, after deflateSetHeader.
  std::string name = spec.name, comment = spec.comment, extra = spec.extra;
  h.name = name.empty() ? Z_NULL : reinterpret_cast<Bytef*>(name.data());
  h.comment = comment.empty() ? Z_NULL : reinterpret_cast<Bytef*>(comment.data());
  h.extra = extra.empty() ? Z_NULL : reinterpret_cast<Bytef*>(extra.data());
  h.extra_len = static_cast<uInt>(extra.size());
  h.hcrc = spec.header_crc;
  h.os = 3;
  deflateSetHeader(&zs, &h);
  return Run(zs, data);
}

std::vector<std::uint8_t> RawDeflate(const std::vector<std::uint8_t>& data, int level,
                                     int strategy) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  return Run(zs, data);
}

std::vector<std::uint8_t> Gunzip(const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> out;
  std::size_t pos = 0;
  while (pos < file.size()) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) throw std::runtime_error("inflateInit2 failed");
    zs.next_in = const_cast<Bytef*>(file.data() + pos);
    zs.avail_in = static_cast<uInt>(file.size() - pos);
    std::uint8_t chunk[4096];
    int rc;
    do {
      zs.next_out = chunk;
      zs.avail_out = sizeof chunk;
      rc = inflate(&zs, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END) {
        inflateEnd(&zs);
        throw std::runtime_error("damaged gzip data");
      }
      out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
    } while (rc != Z_STREAM_END);
    // total_in counts the bytes this member consumed, so pos moves to where the next member
    // starts. Trailing bytes that are not gzip make inflate fail and throw.
    pos += zs.total_in;
    inflateEnd(&zs);
  }
  return out;
}

}  // namespace fixtures
