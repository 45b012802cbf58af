// A window made of plain fields, drawn the way the real window draws its pictures.
#pragma once

#include <string>

#include "cartivo/map_view.h"

namespace cartivo_test {

// The fields double as the window's state: tests set them beforehand to script answers and read
// them afterwards to see what the loader did.
class FakeView : public cartivo::MapView {
 public:
  std::string fileName;
  // This starts true, so a test can see a successful load clear it.
  bool modified = true;
  // `answerOk` is the answer given to every unknown-version question, and `questions` counts how
  // often one was asked.
  bool answerOk = true;
  int questions = 0;
  // This counts calls to ShowLoadedMap.
  int shown = 0;
  cartivo::TerrainPicture groundPicture, undergroundPicture;  // at the loaded size
  int currentSize = 0;
  // ShowLoadedMap resets extendRoads and convertEnters to false on each call.
  bool hasUnderground = false, extendRoads = false, convertEnters = false;
  cartivo::FormatChoice format = cartivo::FormatChoice::Hidden;

  std::string MapFileName() const override { return fileName; }
  void SetMapFileName(const std::string& name) override { fileName = name; }
  void SetModified(bool value) override { modified = value; }
  // Each call counts as one question, whatever the answer.
  bool ConfirmUnknownVersion() override {
    ++questions;
    return answerOk;
  }
  void ShowLoadedMap(const cartivo::LoadedMap& map) override;
  cartivo::TerrainPicture DisplayedLevel(cartivo::LevelKind level) const override;
  int CurrentSize() const override { return currentSize; }
  bool HasUnderground() const override { return hasUnderground; }
  bool ExtendRoads() const override { return extendRoads; }
  bool ConvertEnters() const override { return convertEnters; }
  cartivo::FormatChoice Format() const override { return format; }
};

}  // namespace cartivo_test
