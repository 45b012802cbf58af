// What loading and saving read from and write to the window: the file name, the shown map,
// the displayed terrain pictures, the toggles, the format choice and the size field. The
// window implements it; tests implement it with plain fields.
#pragma once

#include <string>

#include "cartivo/loaded_map.h"
#include "cartivo/terrain_picture.h"

namespace cartivo {

enum class FormatChoice { Hidden, Wyrdane, Sod };
enum class LevelKind { Ground, Underground };

class MapView {
 public:
  virtual ~MapView() = default;

  virtual std::string MapFileName() const = 0;
  // An empty name closes the map in the window (caption and map controls).
  virtual void SetMapFileName(const std::string& name) = 0;
  virtual void SetModified(bool modified) = 0;
  // "Unknown game version. Try to load?" with OK and Cancel; true for OK.
  virtual bool ConfirmUnknownVersion() = 0;
  // Builds the pictures from the loaded Levels and resets the size field and the toggles.
  virtual void ShowLoadedMap(const LoadedMap& map) = 0;

  // The displayed picture of a Level, CurrentSize() x CurrentSize() pixels.
  virtual TerrainPicture DisplayedLevel(LevelKind level) const = 0;
  virtual int CurrentSize() const = 0;
  virtual bool HasUnderground() const = 0;
  virtual bool ExtendRoads() const = 0;
  virtual bool ConvertEnters() const = 0;
  virtual FormatChoice Format() const = 0;
};

}  // namespace cartivo
