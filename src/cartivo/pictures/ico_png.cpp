/*
 * Checks that the file starts with an icon directory (reserved field zero, type 1 for icons or 2
 * for cursors, at least one entry), then takes the first entry's byte count and offset, requires
 * that range to lie inside the file, and reads the PNG header found there. The width and height
 * come from the header chunk, stored big-endian at bytes 16 and 20 after the signature; any failed
 * read or check gives nothing.
 */
#include "cartivo/pictures/ico_png.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/bytes.h"
#include "common/file_io.h"

namespace cartivo {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Clamps to the largest int, so a width above 2^31 - 1 does not turn negative in QSize.
int SizeValue(std::uint32_t v) {
  return static_cast<int>(std::min<std::uint32_t>(v, std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<IcoPng> FindIcoPng(const std::string& path) {
  const common::InputFile in(path);
  if (!in.is_open()) return std::nullopt;
  std::array<std::uint8_t, kDirectorySize + kEntrySize> head{};
  if (!in.ReadAt(0, head.data(), head.size())) return std::nullopt;
  const std::uint16_t type = common::GetU16(head.data() + 2);
  if (common::GetU16(head.data()) != 0 || (type != 1 && type != 2) ||
      common::GetU16(head.data() + 4) == 0) {
    return std::nullopt;
  }
  const std::uint32_t bytes = common::GetU32(head.data() + kDirectorySize + 8);
  const std::uint32_t offset = common::GetU32(head.data() + kDirectorySize + 12);
  // Qt's reader refuses a picture that runs past the end of the file.
  if (std::uint64_t{offset} + bytes > in.size()) return std::nullopt;
  // The signature, then the header chunk's length and type, then the width and the height.
  std::array<std::uint8_t, 24> png{};
  // An entry shorter than 24 bytes cannot hold that header.
  if (bytes < png.size() || !in.ReadAt(offset, png.data(), png.size()) ||
      !std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin())) {
    return std::nullopt;
  }
  return IcoPng{offset, QSize(SizeValue(BigEndian32(png.data() + 16)),
                              SizeValue(BigEndian32(png.data() + 20)))};
}

}  // namespace cartivo
