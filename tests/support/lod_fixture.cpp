/*
 * Builds LOD archive images for the tests and moves bytes to and from disk. BuildLod lays out a
 * 92-byte header area and a fixed table of 10000 directory slots of 32 bytes each, then appends
 * each entry's body in order. A packed body is deflated through the zlib wrappers Deflate and
 * Inflate, which are also used on their own. TempDir makes a unique folder with mkdtemp and
 * removes its whole tree when destroyed.
 */
#include "support/lod_fixture.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace fixtures {

namespace {

// Writes v little-endian, low byte first; the caller must have sized b to hold at + 4 bytes.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data, int level) {
  // compressBound gives the worst-case packed size, so compress2 always has room; len comes back
  // as the real size and trims out.
  uLongf len = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(len);
  if (compress2(out.data(), &len, data.data(), static_cast<uLong>(data.size()), level) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(len);
  return out;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& packed, std::size_t size) {
  std::vector<std::uint8_t> out(size);
  // The exact unpacked size must be known: a stream that inflates to fewer bytes also throws, as
  // does one too large for out.
  uLongf len = static_cast<uLongf>(size);
  if (uncompress(out.data(), &len, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      len != size)
    throw std::runtime_error("uncompress failed");
  return out;
}

std::vector<std::uint8_t> BuildLod(const std::vector<LodFixtureEntry>& entries,
                                   const LodFixtureOptions& options) {
  // The directory always takes all 10000 slots, so bodies start at 92 + 320000 = 320092 however
  // few entries there are.
  const std::size_t data_start = 92 + 10000 * 32;
  std::vector<std::uint8_t> file(data_start, 0);
  // Copies the three letters and their terminating zero into bytes 0 to 3.
  std::memcpy(file.data(), "LOD", 4);
  Put32(file, 4, 200);
  // A count override lets a test write a header that disagrees with the slots actually filled.
  Put32(file, 8, options.count.value_or(static_cast<std::uint32_t>(entries.size())));
  for (std::size_t i = 0; i < entries.size() && i < 10000; ++i) {
    const auto& e = entries[i];
    std::vector<std::uint8_t> body = e.packed ? Deflate(e.data, 1) : e.data;
    const std::size_t at = 92 + i * 32;
    std::memcpy(file.data() + at, e.name.data(), std::min<std::size_t>(e.name.size(), 16));
    // The body offset is the file size before this body is appended, e.g. the first at 320092 and
    // the second at 320092 plus the first body's length.
    Put32(file, at + 16, static_cast<std::uint32_t>(file.size()));
    Put32(file, at + 20, static_cast<std::uint32_t>(e.data.size()));
    // Offset 20 holds the unpacked size and offset 28 the packed size, 0 for a stored body; bytes
    // 24 to 27 of the slot stay zero.
    Put32(file, at + 28, e.packed ? static_cast<std::uint32_t>(body.size()) : 0);
    file.insert(file.end(), body.begin(), body.end());
  }
  return file;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "modsuite-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why the template is a writable string.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace fixtures
