#include "formats/pcx/bmp_to_pcx.h"

#include <cstring>
#include <limits>
#include <system_error>

#include "formats/bmp/bmp_reader.h"
#include "formats/common/file_io.h"
#include "formats/pcx/game_pcx_header.h"

namespace formats {

PictureBytes BmpToPcxBytes(std::span<const std::uint8_t> file) {
  BmpReadResult read = ReadBmp(file);
  if (!read.picture) return PictureBytes::Fail(read.error);
  const BmpPicture& pic = *read.picture;

  const std::uint64_t size = std::uint64_t{pic.width} * pic.height * (pic.bits / 8);
  if (size > std::numeric_limits<std::uint32_t>::max())
    return PictureBytes::Fail("Picture too large for the game");
  const bool palettised = pic.bits == 8;
  Bytes out(kGamePcxHeaderSize + size + (palettised ? kGamePcxPaletteBytes : 0));
  GamePcxHeader{static_cast<std::uint32_t>(size), pic.width, pic.height}.Serialize(out.data());

  // Top row first, padding dropped; 24-bit pixels keep the BMP's blue, green, red order.
  std::uint8_t* row = out.data() + kGamePcxHeaderSize;
  const std::size_t row_bytes = pic.row_bytes();
  for (std::uint32_t m = 0; m < pic.height; ++m, row += row_bytes)
    std::memcpy(row, pic.TopRow(m), row_bytes);

  if (palettised) {
    for (std::size_t i = 0; i < kBmpPaletteEntries; ++i) {
      row[3 * i] = pic.palette[4 * i + 2];
      row[3 * i + 1] = pic.palette[4 * i + 1];
      row[3 * i + 2] = pic.palette[4 * i];
    }
  }
  return {std::move(out), {}};
}

namespace {

// The last four characters of a file name go, whatever they are.
std::string WithoutLastFour(const std::string& name) {
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

}  // namespace

std::optional<std::filesystem::path> FindPcxSource(const std::filesystem::path& path) {
  std::error_code ec;
  const std::string name = path.filename().string();
  if (LastFourUpper(name) == ".BMP" && std::filesystem::is_regular_file(path, ec)) return path;
  const std::filesystem::path folder = path.parent_path();
  const std::string wanted = WithoutLastFour(name) + ".BMP";
  const std::filesystem::path exact = folder / wanted;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  // Names were compared without regard to case where these pictures come from; several
  // candidates differing only in case are taken in name order so the choice is stable.
  const std::string key = AsciiLower(wanted);
  std::optional<std::filesystem::path> found;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (AsciiLower(candidate) != key || !it->is_regular_file(ec)) continue;
    if (!found || candidate < found->filename().string()) found = folder / candidate;
  }
  return found;
}

std::filesystem::path PcxOutputPath(const std::filesystem::path& path,
                                    const std::filesystem::path& folder) {
  return folder / (WithoutLastFour(path.filename().string()) + ".PCX");
}

PictureResult BmpToPcx(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto source = FindPcxSource(path);
  if (!source) return PictureResult::Fail("Can't open: " + path.string());
  const auto bmp = ReadWholeFile(*source, std::numeric_limits<std::uint32_t>::max());
  if (!bmp) return PictureResult::Fail("Can't open: " + source->string());
  PictureBytes pcx = BmpToPcxBytes(*bmp);
  if (!pcx.ok()) return PictureResult::Fail(pcx.message + ": " + source->string());
  const std::filesystem::path out = PcxOutputPath(path, folder);
  if (!WriteFileAtomic(out, pcx.bytes, /*sync=*/false))
    return PictureResult::Fail("Can't create: " + out.string());
  return PictureResult::Done(out);
}

}  // namespace formats
