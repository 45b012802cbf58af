// Gzip members made with zlib's own gzip writer, apart from the member component, so the
// two check each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

struct GzipMemberSpec {
  int level = 6;
  std::string name;     // written when not empty
  std::string comment;  // written when not empty
  std::string extra;    // written when not empty
  bool header_crc = false;
};

std::vector<std::uint8_t> GzipMember(const std::vector<std::uint8_t>& data,
                                     const GzipMemberSpec& spec = {});
// Expands every member of a gzip file; throws on damaged data.
std::vector<std::uint8_t> Gunzip(const std::vector<std::uint8_t>& file);
// Raw deflate (no header or trailer) of data.
std::vector<std::uint8_t> RawDeflate(const std::vector<std::uint8_t>& data, int level,
                                     int strategy);

}  // namespace fixtures
