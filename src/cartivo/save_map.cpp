/*
 * Builds the unpacked map bytes for a save and writes them out gzip-packed. BuildSavedMap rebuilds
 * the ground Level, and the underground one when the window asks for it, from the displayed
 * pictures. It patches fields of the loaded map's bytes in place, then splices: the header up to
 * the old ground Level, the new Levels, then the tail from the Objects Table, or a rewritten table
 * followed by the bytes from the locations table. SaveMap writes that to a work file, packs it
 * with gzip and puts the packed file in place of the map.
 */
#include "cartivo/save_map.h"

#include <system_error>

#include "cartivo/gzip_tool.h"
#include "cartivo/map_error.h"
#include "common/file_io.h"
#include "tilecopa/layout/le_bytes.h"

namespace cartivo {

namespace {

// A span over one old Level starting at offset, LevelBytes long for the loaded size.
std::span<const std::uint8_t> LevelAt(const LoadedMap& map, std::int64_t offset) {
  return std::span<const std::uint8_t>(map.bytes).subspan(
      static_cast<std::size_t>(offset), static_cast<std::size_t>(map.LevelBytes()));
}

void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> part) {
  out.insert(out.end(), part.begin(), part.end());
}

}  // namespace

std::vector<std::uint8_t> BuildSavedMap(const MapView& view, LoadedMap& map,
                                        const TerrainColours& colours, MapRandom& random) {
  const int m = view.CurrentSize();
  const bool underground = view.HasUnderground();
  const bool extend_roads = view.ExtendRoads();
  const auto ground =
      MakeLevelTiles(view.DisplayedLevel(LevelKind::Ground), m, LevelAt(map, map.ground),
                     map.loadedSize, extend_roads, colours, random);
  std::vector<std::uint8_t> lower;
  if (underground) {
    std::optional<std::span<const std::uint8_t>> old_lower;
    // With no old underground Level, the new one is built without copied Tiles.
    if (map.underground) old_lower = LevelAt(map, *map.underground);
    lower = MakeLevelTiles(view.DisplayedLevel(LevelKind::Underground), m, old_lower,
                           map.loadedSize, extend_roads, colours, random);
  }
  const FormatChoice format = view.Format();
  if (format != FormatChoice::Hidden) {
    // This writes into map.bytes itself, so later reads of the loaded map see the new values. A
    // hidden format choice leaves the loaded version as it is.
    tilecopa::StoreI32(map.bytes.data(), format == FormatChoice::Wyrdane ? 51 : 28);
  }
  const bool convert = view.ConvertEnters();
  std::vector<std::uint8_t> table;
  if (convert) table = ConvertEnters(map.templates);
  tilecopa::StoreI32(map.bytes.data() + 5, m);
  map.bytes[9] = underground ? 1 : 0;

  const std::span<const std::uint8_t> bytes(map.bytes);
  std::vector<std::uint8_t> out;
  out.reserve(map.bytes.size() + ground.size() + lower.size());
  // Everything before the old ground Level; the old Levels are dropped and the new ones take their
  // place, even at another size.
  Append(out, bytes.first(static_cast<std::size_t>(map.ground)));
  Append(out, ground);
  Append(out, lower);
  if (convert) {
    // The bytes from objectsTable up to locationsTable are left out, and table stands in their
    // place.
    Append(out, table);
    Append(out, bytes.subspan(static_cast<std::size_t>(map.locationsTable)));
  } else {
    Append(out, bytes.subspan(static_cast<std::size_t>(map.objectsTable)));
  }
  return out;
}

void SaveMap(MapView& view, LoadedMap& map, const std::string& gzip, const TerrainColours& colours,
             MapRandom& random) {
  const std::string target = view.MapFileName();
  // With no name or no open map nothing is written, and the modified flag stays as it is.
  if (target.empty() || !map.IsOpen()) return;
  const auto unpacked = BuildSavedMap(view, map, colours, random);

  WorkFolder work;
  // Removes any packed work file already there, so the ReadWholeFile below finds only what this
  // gzip run wrote.
  DeleteWorkFile(work.Packed());
  std::string error;
  if (!common::WriteFileAtomic(work.Unpacked(), unpacked, false, &error)) throw MapError(error);
  try {
    // -f lets gzip overwrite and -9 asks for its strongest compression. On failure, the unpacked
    // work file is removed before the error goes on.
    RunGzip(gzip, {"-f", "-9"}, work.Unpacked(), work.path(), std::nullopt);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(work.Unpacked(), ec);
    throw;
  }
  DeleteWorkFile(work.Unpacked());
  const auto packed = common::ReadWholeFile(work.Packed());
  if (!packed) throw MapError("gzip left no packed map");
  // Written beside the map and renamed into place: the map keeps its old content on failure.
  if (!common::WriteUsersFileAtomic(target, *packed, &error)) throw MapError(error);
  DeleteWorkFile(work.Packed());
  // Reached only after the packed map is in place.
  view.SetModified(false);
}

}  // namespace cartivo
