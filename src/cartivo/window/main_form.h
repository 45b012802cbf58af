// The map reshaper's main window: the ground and underground Levels of the open map as two
// terrain pictures, the size field, the underground, road and entrance toggles, the format
// choice, and the commands that open, save, save under a new name and revert the map.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "cartivo/loaded_map.h"
#include "cartivo/map_random.h"
#include "cartivo/map_view.h"
#include "cartivo/pictures/picture_import.h"
#include "cartivo/terrain_picture.h"
#include "qz/base/bitmap.h"
#include "qz/exception_handler.h"

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace platform {
class Dialogs;
}
namespace qz {
class Component;
class TQzSpeedButton;
class TQzSpinEdit;
}  // namespace qz

namespace cartivo {

inline constexpr const char* kMapFilter = "Heroes 3 Maps (*.h3m)|*.h3m|All files|*.*";

struct MainFormServices {
  platform::Dialogs& dialogs;
  std::string programFolder;  // where the help texts lie, ending in "/"
  std::string gzip;           // the program that packs and unpacks maps
  std::string mapsFolder;     // the open dialog's first folder; may be empty
  MapRandom random;
};

class TForm1 : public QWidget, public MapView {
 public:
  explicit TForm1(MainFormServices services);
  ~TForm1() override;

  // MapView
  std::string MapFileName() const override { return mapFileName_; }
  void SetMapFileName(const std::string& name) override;
  void SetModified(bool modified) override;
  bool ConfirmUnknownVersion() override;
  void ShowLoadedMap(const LoadedMap& map) override;
  TerrainPicture DisplayedLevel(LevelKind level) const override;
  int CurrentSize() const override { return currentSize_; }
  bool HasUnderground() const override;
  bool ExtendRoads() const override;
  bool ConvertEnters() const override;
  FormatChoice Format() const override;

  bool Modified() const { return modified_; }
  const LoadedMap& Map() const { return map_; }

  // The commands of the menu items and buttons. Each shows its own errors.
  void OpenClick();
  void SaveClick();
  void SaveAsClick();
  void RevertClick();
  void HelpClick();
  // The "Import" and "Export" buttons of a Level.
  void ImportClick(LevelKind level);
  void ExportClick(LevelKind level);
  // The size field's completed entry.
  void SizeChanged();

  // True when the map may be left: unchanged, saved, or the user chose not to save. A failing
  // save propagates.
  bool AskSaveChanges();

  qz::TQzSpeedButton* OpenButton() const { return buttons_[0]; }
  qz::TQzSpeedButton* SaveButton() const { return buttons_[1]; }
  qz::TQzSpeedButton* SaveAsButton() const { return buttons_[2]; }
  qz::TQzSpeedButton* UndergroundButton() const { return buttons_[3]; }
  qz::TQzSpeedButton* ExtendRoadsButton() const { return buttons_[4]; }
  qz::TQzSpeedButton* ConvertEntersButton() const { return buttons_[5]; }
  qz::TQzSpinEdit* SizeField() const { return sizeField_; }
  QRadioButton* WyrdaneRadio() const { return radio1_; }
  QRadioButton* SodRadio() const { return radio2_; }
  QWidget* MapPanel() const { return panel1_; }
  QLabel* GroundImage() const { return image1_; }
  QLabel* UndergroundImage() const { return image2_; }
  QPushButton* UndergroundExport() const { return button4_; }
  QAction* SaveItem() const { return saveItem_; }
  QAction* SaveAsItem() const { return saveAsItem_; }
  QAction* RevertItem() const { return revertItem_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct FreeControls {
    void operator()(qz::Component* c) const;
  };
  void BuildControls();
  void BuildMenu();
  void EnableMapControls(bool value);
  void DrawLevelPictures();
  void UndergroundClick();
  void LoadMapFile();
  // Reads a picture file the user chooses into a level picture; false when nothing was read.
  bool ImportPicture(LevelKind level);
  PictureFilter AskFilter();
  // Runs command; an error it raises is shown and the window stays usable.
  template <typename F>
  void Guarded(F command);

  MainFormServices services_;
  // An error that no command caught, from any message of the window's controls, is shown in
  // a message box while the window lives.
  qz::ScopedExceptionHandler errors_;
  LoadedMap map_;
  std::string mapFileName_;
  // The last picture imported or exported: both picture dialogs start from it.
  std::string pictureFileName_;
  bool modified_ = false;
  int currentSize_ = 0;
  qz::Bitmap groundLevel_;
  qz::Bitmap undergroundLevel_;
  TerrainPicture groundShown_;
  TerrainPicture undergroundShown_;

  std::unique_ptr<qz::Component, FreeControls> owner_;
  QMenuBar* menu_ = nullptr;
  QAction* saveItem_ = nullptr;
  QAction* saveAsItem_ = nullptr;
  QAction* revertItem_ = nullptr;
  QWidget* panel2_ = nullptr;
  qz::TQzSpeedButton* buttons_[6] = {};
  qz::TQzSpinEdit* sizeField_ = nullptr;
  QRadioButton* radio1_ = nullptr;
  QRadioButton* radio2_ = nullptr;
  QWidget* panel1_ = nullptr;
  QLabel* image1_ = nullptr;
  QLabel* image2_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* button3_ = nullptr;
  QPushButton* button4_ = nullptr;
};

}  // namespace cartivo
