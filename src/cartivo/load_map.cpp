#include "cartivo/load_map.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "cartivo/gzip_tool.h"
#include "cartivo/map_error.h"
#include "cartivo/terrain_picture.h"
#include "common/file_io.h"
#include "tilecopa/layout/checked_math.h"
#include "tilecopa/layout/level.h"
#include "tilecopa/layout/object_template_io.h"
#include "tilecopa/layout/signature.h"

namespace cartivo {

namespace {

constexpr std::int64_t kMinimumMapSize = 300;

[[noreturn]] void ThrowSystemError(int code) {
  throw MapError(std::strerror(code));
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::vector<std::uint8_t> ReadUnpacked(const std::filesystem::path& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) throw MapError(kExtractedNotFoundMessage);
    ThrowSystemError(errno);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowSystemError(errno);
  if (st.st_size > kMaxUnpackedSize) throw MapError("");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowSystemError(errno);
    if (got == 0) throw MapError("");  // the file shrank while it was read
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

bool KnownVersion(std::int32_t version) {
  return version == 14 || version == 21 || version == 28 || version == 51;
}

}  // namespace

std::int32_t LoadedMap::Version() const {
  return bytes.size() >= 4 ? tilecopa::LoadI32(bytes.data()) : 0;
}

std::int64_t LoadedMap::LevelBytes() const {
  return tilecopa::LevelByteSize(loadedSize < 0 ? 0 : loadedSize).value_or(0);
}

bool ReadObjRecs(LoadedMap& map) {
  const tilecopa::ByteSpan data(map.bytes);
  const auto count = tilecopa::ReadI32(data, map.objectsTable);
  if (!count || *count < 0) return false;
  std::vector<tilecopa::ObjectTemplate> templates;
  std::int64_t offset = map.objectsTable + 4;
  for (std::int32_t k = 0; k < *count; ++k) {
    // Each entry is at least 46 bytes, so a count beyond the bytes fails before reserving.
    const auto size = tilecopa::ObjectTemplateEntrySize(data, offset);
    if (!size) return false;
    auto entry = tilecopa::ReadObjectTemplate(data, offset);
    if (!entry) return false;
    templates.push_back(std::move(*entry));
    offset += *size;
  }
  map.templates = std::move(templates);
  map.locationsTable = offset;
  return true;
}

LoadResult ParseMap(MapView& view, LoadedMap& map) {
  const tilecopa::ByteSpan data(map.bytes);
  const auto length = static_cast<std::int64_t>(data.size());
  if (length < kMinimumMapSize) throw MapError("");
  const std::int32_t size = tilecopa::LoadI32(data.data() + 5);
  const std::uint8_t has_underground = data[9];
  // A map of size 0 or below has no Tiles: its old Levels would stay in the header and a save
  // would write a map no reader can open. A size above the file's length cannot have its
  // Levels in the file; refusing it first keeps 7 x N x N x 2 well inside 64 bits.
  if (size <= 0 || size > length || size % 18 != 0 || has_underground > 1) throw MapError("");
  if (!KnownVersion(map.Version()) && !view.ConfirmUnknownVersion()) return LoadResult::Cancelled;

  // Still taken in checked 64-bit arithmetic: the bytes given need not come from a bounded
  // file.
  const std::int64_t level_bytes = tilecopa::LevelByteSize(size).value_or(-1);
  const auto checked_levels = tilecopa::CheckedMul(level_bytes, 1 + has_underground);
  if (level_bytes < 0 || !checked_levels || *checked_levels > length - 16) throw MapError("");
  const std::int64_t levels = *checked_levels;
  // The match must end before the file's last byte.
  const auto match =
      tilecopa::FindSequence(data.first(data.size() - 1), tilecopa::kNeededSequence, levels + 16);
  if (!match) throw MapError(kNeededSequenceMessage);

  map.loadedSize = size;
  map.objectsTable = *match - 4;
  map.ground = map.objectsTable - levels;
  if (has_underground == 1) map.underground = map.ground + level_bytes;
  if (!ReadObjRecs(map)) throw MapError("");
  // Every terrain byte is checked before the window draws a picture from it.
  for (const auto level : {std::optional<std::int64_t>(map.ground), map.underground}) {
    if (!level) continue;
    LevelPicture(std::span(map.bytes).subspan(static_cast<std::size_t>(*level),
                                              static_cast<std::size_t>(level_bytes)),
                 size, kTerrainColours);
  }
  return LoadResult::Loaded;
}

LoadResult LoadMap(MapView& view, LoadedMap& map, const std::string& gzip) {
  view.SetModified(false);
  try {
    map.Clear();
    // A folder, a named pipe or a device is no map, and the copy would refuse it only with
    // "Invalid argument". The map is first opened without blocking (a pipe would wait for a
    // writer) and must be a regular file, so that a failure names the file and says why.
    if (const common::OpenedFile file = common::OpenRegularFile(view.MapFileName()); file.fd >= 0)
      ::close(file.fd);
    else
      throw MapError(file.error);
    WorkFolder work;
    std::error_code ec;
    std::filesystem::copy_file(view.MapFileName(), work.Packed(),
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) throw MapError(ec.message());
    DeleteWorkFile(work.Unpacked());
    try {
      // A packed file can unpack to far more than any map: gzip is stopped as soon as its
      // output passes the cap, before it fills the disk or reaches the time-out.
      RunGzip(gzip, {"-d", "-f"}, work.Packed(), work.path(),
              GzipOutputCap{work.Unpacked(), kMaxUnpackedSize});
    } catch (...) {
      std::filesystem::remove(work.Packed(), ec);
      throw;
    }
    DeleteWorkFile(work.Packed());
    map.bytes = ReadUnpacked(work.Unpacked());
    DeleteWorkFile(work.Unpacked());

    if (ParseMap(view, map) == LoadResult::Cancelled) {
      view.SetMapFileName("");
      map.Clear();
      view.SetModified(false);
      return LoadResult::Cancelled;
    }
    view.ShowLoadedMap(map);
    view.SetModified(false);
    return LoadResult::Loaded;
  } catch (...) {
    view.SetMapFileName("");
    map.Clear();
    view.SetModified(false);
    throw;
  }
}

}  // namespace cartivo
