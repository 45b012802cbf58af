#include "formats/pcx/bmp_to_pcx.h"

#include <cstring>
#include <limits>
#include <system_error>

#include "common/file_io.h"
#include "formats/bmp/bmp_reader.h"
#include "formats/pcx/game_pcx_header.h"

namespace formats {

namespace {

// Work memory kept between conversions, up to this size.
constexpr std::size_t kKeptScratch = 16u << 20;

// Builds the game picture in out (every byte of it is written); returns why it could not,
// or nothing.
std::string Convert(std::span<const std::uint8_t> file, common::Bytes& out) {
  BmpReadResult read = ReadBmp(file);
  if (!read.picture) return read.error;
  const BmpPicture& pic = *read.picture;

  const std::uint64_t size = std::uint64_t{pic.width} * pic.height * (pic.bits / 8);
  if (size > std::numeric_limits<std::uint32_t>::max()) return "Picture too large for the game";
  const bool palettised = pic.bits == 8;
  out.resize(kGamePcxHeaderSize + size + (palettised ? kGamePcxPaletteBytes : 0));
  GamePcxHeader{static_cast<std::uint32_t>(size), pic.width, pic.height}.Serialize(out.data());

  // Top row first, padding dropped; 24-bit pixels keep the BMP's blue, green, red order.
  std::uint8_t* row = out.data() + kGamePcxHeaderSize;
  const std::size_t row_bytes = pic.row_bytes();
  // A picture without columns has no pixels however many rows it claims.
  const std::uint32_t rows = row_bytes == 0 ? 0 : pic.height;
  for (std::uint32_t m = 0; m < rows; ++m, row += row_bytes)
    std::memcpy(row, pic.TopRow(m), row_bytes);

  if (palettised) {
    for (std::size_t i = 0; i < kBmpPaletteEntries; ++i) {
      row[3 * i] = pic.palette[4 * i + 2];
      row[3 * i + 1] = pic.palette[4 * i + 1];
      row[3 * i + 2] = pic.palette[4 * i];
    }
  }
  return {};
}

bool ReadInto(const std::filesystem::path& path, common::Bytes& buffer) {
  const common::InputFile in(path);
  if (!in.is_open() || in.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  buffer.resize(static_cast<std::size_t>(in.size()));
  return in.ReadAt(0, buffer.data(), buffer.size());
}

}  // namespace

PictureBytes BmpToPcxBytes(std::span<const std::uint8_t> file) {
  PictureBytes result;
  result.message = Convert(file, result.bytes);
  if (!result.ok()) result.bytes.clear();
  return result;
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
  if (common::LastFourUpper(name) == ".BMP" && std::filesystem::is_regular_file(path, ec))
    return path;
  const std::filesystem::path folder = path.parent_path();
  const std::string wanted = WithoutLastFour(name) + ".BMP";
  const std::filesystem::path exact = folder / wanted;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  // Names were compared without regard to case where these pictures come from; several
  // candidates differing only in case are taken in name order so the choice is stable.
  const std::string key = common::AsciiLower(wanted);
  std::optional<std::filesystem::path> found;
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (common::AsciiLower(candidate) != key || !it->is_regular_file(ec)) continue;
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
  // The files are read and built in memory kept from the last picture, as "Make" converts
  // pictures one after another.
  thread_local common::Bytes bmp, pcx;
  const std::filesystem::path out = PcxOutputPath(path, folder);
  std::string message;
  std::string why;
  if (!ReadInto(*source, bmp))
    message = "Can't open: " + source->string();
  else if (message = Convert(bmp, pcx); !message.empty())
    message += ": " + source->string();
  else if (!common::WriteFileAtomic(out, pcx, /*sync=*/false, &why))
    message = "Can't create: " + out.string() + ": " + common::ReasonAfterName(out, why);
  for (common::Bytes* b : {&bmp, &pcx})
    if (b->capacity() > kKeptScratch) common::Bytes().swap(*b);
  return message.empty() ? PictureResult::Done(out) : PictureResult::Fail(message);
}

}  // namespace formats
