// Arbitrary bytes as an unpacked map: the load checks, the Needed sequence search and the
// template walk, then, for maps that pass, a rebuild at a size and with options taken from the
// first input byte.
//
// Byte 0: bit 0 has underground, bit 1 extend roads, bit 2 convert enters, bits 3..5 the new
// size in steps of 18 (0 .. 7 x 18, kept small). The rest is the map.
#include <cstddef>
#include <cstdint>

#include "cartivo/load_map.h"
#include "cartivo/map_error.h"
#include "cartivo/save_map.h"

namespace {

using namespace cartivo;

class FuzzView : public MapView {
 public:
  explicit FuzzView(std::uint8_t options) : options_(options) {}

  std::string MapFileName() const override { return "fuzz.h3m"; }
  void SetMapFileName(const std::string&) override {}
  void SetModified(bool) override {}
  bool ConfirmUnknownVersion() override { return true; }
  void ShowLoadedMap(const LoadedMap&) override {}
  TerrainPicture DisplayedLevel(LevelKind level) const override {
    // A picture of stripes of every terrain colour and one unknown colour.
    TerrainPicture picture{CurrentSize(), {}};
    picture.pixels.resize(static_cast<std::size_t>(picture.side) * picture.side);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      const std::size_t j = (i + (level == LevelKind::Underground)) % 11;
      picture.pixels[i] = j < 10 ? kTerrainColours[j] : 0x00FFFFFF;
    }
    return picture;
  }
  int CurrentSize() const override { return 18 * ((options_ >> 3) % 8); }
  bool HasUnderground() const override { return options_ & 1; }
  bool ExtendRoads() const override { return options_ & 2; }
  bool ConvertEnters() const override { return options_ & 4; }
  FormatChoice Format() const override { return FormatChoice::Wyrdane; }

 private:
  std::uint8_t options_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  FuzzView view(data[0]);
  LoadedMap map;
  map.bytes.assign(data + 1, data + size);
  try {
    if (ParseMap(view, map) != LoadResult::Loaded) return 0;
    MapRandom random(data[0]);
    const auto saved = BuildSavedMap(view, map, kTerrainColours, random);
    (void)saved;
  } catch (const MapError&) {
  }
  return 0;
}
