/*
 * The main window: a menu and tool bar for opening and saving a map, a size field, three toggle
 * buttons, format radio buttons, and previews of the ground and underground Levels with Import and
 * Export buttons. ShowLoadedMap puts a loaded map's Levels into groundLevel_ and
 * undergroundLevel_. Edits change those pictures, currentSize_ or the toggles, and call
 * SetModified. DrawLevelPictures recomputes groundShown_ and undergroundShown_, which a save reads
 * back through DisplayedLevel. Commands run inside Guarded, which shows any std::exception in an
 * error box, and AskSaveChanges is asked before a modified map is left.
 */
#include "cartivo/window/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <exception>
#include <filesystem>

#include "cartivo/help/help_form.h"
#include "cartivo/load_map.h"
#include "cartivo/picture_export.h"
#include "cartivo/pictures/filter_form.h"
#include "cartivo/pictures/level_picture.h"
#include "cartivo/save_map.h"
#include "cartivo/size_rounding.h"
#include "cartivo/window/speed_button_paint.h"
#include "cartivo/window/tool_glyphs.h"
#include "platform/click_on_return.h"
#include "platform/dialogs.h"
#include "platform/save_dialog.h"
#include "platform/window_class.h"
#include "qz/base/control.h"
#include "qz/exception_message.h"
#include "qz/menus/menu_attach.h"
#include "qz/speed_button/qz_speed_button.h"
#include "qz/spin_edit/qz_spin_edit.h"

namespace cartivo {
namespace {

// Side of each preview on screen; setScaledContents stretches any map size to it.
constexpr int kImageSide = 144;
constexpr int kToolBarHeight = 30;
// The margin around the pictures, and the room between them: together they make the window wide
// enough for the whole tool bar.
constexpr int kImageLeft = 16;
constexpr int kImageGap = 80;
constexpr const char* kTitle = "Cartivo";

// The name without its folders, for the caption and the questions.
std::string FilePart(const std::string& name) {
  return std::filesystem::path(name).filename().string();
}

// Picture form has a zero top byte, so 0xFF000000 is ORed in to make every pixel opaque. An empty
// picture gives a null pixmap.
QPixmap PixmapOf(const TerrainPicture& picture) {
  if (picture.side <= 0) return {};
  QImage image(picture.side, picture.side, QImage::Format_RGB32);
  for (int y = 0; y < picture.side; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < picture.side; ++x) row[x] = picture.At(x, y) | 0xFF000000u;
  }
  return QPixmap::fromImage(image);
}

}  // namespace

// Deleter that hands a component to qz::Component::Free instead of delete.
void TForm1::FreeControls::operator()(qz::Component* c) const {
  qz::Component::Free(c);
}

TForm1::TForm1(MainFormServices services)
    : services_(std::move(services)), errors_(qz::ShowInMessageBox(services_.dialogs, kTitle)) {
  setObjectName("Form1");
  // One border, the system menu and the minimise box: the window is never maximised.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  platform::SetWindowClassName(*this, "Cartivo Main Form");
  platform::RefuseMaximize(*this);
  // The window takes the scheme's button-face colour, on which the tool bar's disabled buttons
  // paint their faces.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, qz::ToQColor(qz::clBtnFace));
  setPalette(colours);
  // owner_ hosts the speed buttons and spin edit that BuildControls creates, so it must exist
  // before them.
  owner_.reset(new qz::Control(nullptr, this, qz::WidgetOwnership::Attach, qz::ClassNamesOf(this)));
  // The menu comes first, because BuildControls places the tool bar below the menu's height.
  BuildMenu();
  BuildControls();
  // The client area by the pictures: their margin on the left, right and below, the tool bar
  // (and the menu bar, which lies inside the client area here) above.
  const int left = image1_->x();
  const int width = image2_->x() + image2_->width() + left;
  setFixedSize(width, panel1_->y() + button4_->y() + button4_->height() + left);
  // The panels were built with zero width and are stretched to the window now that its width is
  // known.
  menu_->resize(width, menu_->height());
  panel2_->resize(width, panel2_->height());
  panel1_->resize(width, panel1_->height());
  // An empty name sets the bare title and hides the map controls, the starting state.
  SetMapFileName("");
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu() {
  menu_ = new QMenuBar(this);
  menu_->setObjectName("MainMenu1");
  // The menu is drawn inside the window on every platform, which the height computations rely on.
  menu_->setNativeMenuBar(false);
  QMenu* file = menu_->addMenu("&File");
  file->addAction(ToolGlyphIcon(ToolGlyph::Open), "Open", this, [this] { OpenClick(); });
  saveItem_ =
      file->addAction(ToolGlyphIcon(ToolGlyph::Save), "Save", this, [this] { SaveClick(); });
  saveAsItem_ = file->addAction(ToolGlyphIcon(ToolGlyph::SaveAs), "Save &As...", this,
                                [this] { SaveAsClick(); });
  revertItem_ =
      file->addAction(ToolGlyphIcon(ToolGlyph::Revert), "Revert", this, [this] { RevertClick(); });
  // Revert stays off until something is modified.
  revertItem_->setEnabled(false);
  // Both separator lines are drawn, as the menu was designed.
  file->setSeparatorsCollapsible(false);
  file->addSeparator();
  file->addSeparator();
  // Exit goes through close(), so closeEvent asks about unsaved changes.
  file->addAction("E&xit", this, [this] { close(); });
  menu_->addAction("Help", this, [this] { HelpClick(); });
  // Disabled items show their picture as a shadow-coloured shape, as the tool bar's buttons do.
  qz::MenuPainter().FadeDisabled = false;
  qz::AttachMainMenu(menu_);
  menu_->adjustSize();
}

void TForm1::BuildControls() {
  const int menuHeight = menu_->sizeHint().height();
  panel2_ = new QWidget(this);
  panel2_->setObjectName("Panel2");
  panel2_->setGeometry(0, menuHeight, 0, kToolBarHeight);

  // Buttons 0 to 2 are plain commands. Buttons 3 to 5 each get a group of their own (1, 2, 3) with
  // all-up allowed, which makes each a toggle whose Down state HasUnderground, ExtendRoads and
  // ConvertEnters read.
  static constexpr ToolGlyph kGlyphs[6] = {ToolGlyph::Open,        ToolGlyph::Save,
                                           ToolGlyph::SaveAs,      ToolGlyph::Underground,
                                           ToolGlyph::ExtendRoads, ToolGlyph::ConvertEnters};
  static constexpr const char* kHints[6] = {
      "", "", "", "Has underground", "Extend Roads", "Convert Enters"};
  const int lefts[6] = {4, 27, 50, 180, 203, 226};
  for (int i = 0; i < 6; ++i) {
    auto* button = new qz::TQzSpeedButton(owner_.get(), panel2_);
    button->Widget()->setObjectName(QString("QzSpeedButton%1").arg(i + 1));
    button->SetBounds(lefts[i], 4, 23, 22);
    button->SetFlat(true);
    button->SetGlyph(ToolGlyphBitmap(kGlyphs[i]));
    button->SetNumGlyphs(1);
    button->OnPaint = QzSpeedButton2Paint;
    // An empty hint gives no tooltip.
    if (*kHints[i]) button->Widget()->setToolTip(kHints[i]);
    if (i >= 3) {
      button->SetGroupIndex(i - 2);
      button->SetAllowAllUp(true);
    }
    buttons_[i] = button;
  }
  OpenButton()->OnClick = [this](qz::Component*) { OpenClick(); };
  SaveButton()->OnClick = [this](qz::Component*) { SaveClick(); };
  SaveAsButton()->OnClick = [this](qz::Component*) { SaveAsClick(); };
  UndergroundButton()->OnClick = [this](qz::Component*) { UndergroundClick(); };
  // These toggles only mark the map modified; their state is read when the map is saved.
  ExtendRoadsButton()->OnClick = [this](qz::Component*) { SetModified(true); };
  ConvertEntersButton()->OnClick = [this](qz::Component*) { SetModified(true); };

  auto* label3 = new QLabel("Size", panel2_);
  label3->setObjectName("Label3");
  label3->setGeometry(81, 7, 28, 16);
  sizeField_ = new qz::TQzSpinEdit(owner_.get(), panel2_);
  sizeField_->Widget()->setObjectName("QzSpinEdit1");
  sizeField_->Widget()->setGeometry(110, 4, 64, 22);
  // The arrows step by one 18-Tile block, and SizeChanged rounds typed values.
  sizeField_->SetIncrement(18);
  sizeField_->SetMaxValue(900);
  sizeField_->OnChanged = [this](qz::Component*) { SizeChanged(); };

  radio1_ = new QRadioButton("wyrdane", panel2_);
  radio1_->setObjectName("RadioButton1");
  radio1_->setToolTip("Heroes3: Wyrdane");
  radio1_->setGeometry(256, 5, 80, 20);
  // The first is the default; EnableMapControls then checks the one that matches the loaded
  // version.
  radio1_->setChecked(true);
  radio2_ = new QRadioButton("sod", panel2_);
  radio2_->setObjectName("RadioButton2");
  radio2_->setToolTip("Heroes3: The Shadow Of Death");
  radio2_->setGeometry(340, 5, 50, 20);
  connect(radio1_, &QRadioButton::clicked, this, [this] { SetModified(true); });
  connect(radio2_, &QRadioButton::clicked, this, [this] { SetModified(true); });

  panel1_ = new QWidget(this);
  panel1_->setObjectName("Panel1");
  // Stays hidden until EnableMapControls(true) shows it.
  panel1_->hide();
  const auto label = [this](const char* name, const char* text, int left) {
    auto* l = new QLabel(text, panel1_);
    l->setObjectName(name);
    l->setGeometry(left, 6, kImageSide, 16);
  };
  const int left1 = kImageLeft;
  const int left2 = left1 + kImageSide + kImageGap;
  label("Label1", "Surface:", left1);
  label("Label2", "Underground:", left2);
  const auto image = [this](const char* name, int left) {
    auto* i = new QLabel(panel1_);
    i->setObjectName(name);
    i->setGeometry(left, 24, kImageSide, kImageSide);
    i->setScaledContents(true);
    return i;
  };
  image1_ = image("Image1", left1);
  image2_ = image("Image2", left2);
  const auto button = [this](const char* name, const char* text, int left, int top) {
    auto* b = new QPushButton(text, panel1_);
    b->setObjectName(name);
    b->setGeometry(left, top, 70, 25);
    platform::ClickOnReturn(b);
    return b;
  };
  // The buttons sit 6 pixels under the previews: 24 + 144 + 6 = 174.
  const int top = 24 + kImageSide + 6;
  button1_ = button("Button1", "Import", left1, top);
  // Export is right-aligned under its preview: 16 + 144 - 70 = 90.
  button2_ = button("Button2", "Export", left1 + kImageSide - 70, top);
  button3_ = button("Button3", "Import", left2, top);
  button4_ = button("Button4", "Export", left2 + kImageSide - 70, top);
  connect(button1_, &QPushButton::clicked, this, [this] { ImportClick(LevelKind::Ground); });
  connect(button2_, &QPushButton::clicked, this, [this] { ExportClick(LevelKind::Ground); });
  connect(button3_, &QPushButton::clicked, this, [this] { ImportClick(LevelKind::Underground); });
  connect(button4_, &QPushButton::clicked, this, [this] { ExportClick(LevelKind::Underground); });
  // The height covers labels, previews, buttons and a bottom margin of kImageLeft: 174 + 25 + 16 =
  // 215.
  panel1_->setGeometry(0, panel2_->y() + panel2_->height(), 0, top + 25 + left1);
}

// Runs command and shows the message of any std::exception in an error box, so a failed command
// leaves the window running. Other exceptions pass through.
template <typename F>
void TForm1::Guarded(F command) {
  try {
    command();
  } catch (const std::exception& e) {
    services_.dialogs.MessageBox(e.what(), kTitle, platform::Buttons::OK, platform::Icon::Critical);
  }
}

// A non-empty name only changes the caption; the map controls are enabled when a map is shown.
void TForm1::SetMapFileName(const std::string& name) {
  mapFileName_ = name;
  if (name.empty()) {
    setWindowTitle(kTitle);
    EnableMapControls(false);
  } else {
    setWindowTitle(QString::fromStdString(FilePart(name) + " - " + kTitle));
  }
}

// With no open map nothing counts as modified. Save follows the flag. Revert is turned on by any
// modification and off only when no map is open, by RevertClick, or by ShowLoadedMap.
void TForm1::SetModified(bool modified) {
  if (!map_.IsOpen()) modified = false;
  modified_ = modified;
  saveItem_->setEnabled(modified);
  SaveButton()->SetEnabled(modified);
  if (modified) revertItem_->setEnabled(true);
  if (!map_.IsOpen()) revertItem_->setEnabled(false);
}

// Turning the controls on never enables Save, which only SetModified decides.
void TForm1::EnableMapControls(bool value) {
  panel1_->setVisible(value);
  saveAsItem_->setEnabled(value);
  SaveAsButton()->SetEnabled(value);
  for (int i = 3; i < 6; ++i) buttons_[i]->SetEnabled(value);
  sizeField_->SetEnabled(value);
  if (!value) {
    saveItem_->setEnabled(false);
    SaveButton()->SetEnabled(false);
  }
  const std::int32_t version = value ? map_.Version() : 0;
  // The format radios appear only for versions 28 and 51, where 51 checks the first and 28 the
  // second. For other versions Format reports Hidden, so a save keeps the loaded version.
  const bool formats = value && (version == 28 || version == 51);
  radio1_->setVisible(formats);
  radio2_->setVisible(formats);
  if (formats) (version == 51 ? radio1_ : radio2_)->setChecked(true);
  // Exporting the underground needs an underground picture.
  if (value) button4_->setEnabled(!undergroundLevel_.Empty());
}

bool TForm1::ConfirmUnknownVersion() {
  return services_.dialogs.MessageBox("Unknown game version. Try to load?", kTitle,
                                      platform::Buttons::OKCancel,
                                      platform::Icon::Question) == platform::idOk;
}

void TForm1::ShowLoadedMap(const LoadedMap& map) {
  // A Level that is not there gives an empty bitmap.
  const auto level = [&](std::optional<std::int64_t> offset) {
    if (!offset) return qz::Bitmap();
    return LevelBitmap(
        LevelPicture(std::span(map.bytes).subspan(static_cast<std::size_t>(*offset),
                                                  static_cast<std::size_t>(map.LevelBytes())),
                     map.loadedSize, kTerrainColours));
  };
  groundLevel_ = level(map.ground);
  undergroundLevel_ = level(map.underground);
  // currentSize_ is set before SetValue. If setting the field raises SizeChanged, a value that
  // rounds to the loaded size then leaves the map unmodified.
  currentSize_ = map.loadedSize;
  sizeField_->SetValue(map.loadedSize);
  UndergroundButton()->SetDown(map.underground.has_value());
  ExtendRoadsButton()->SetDown(false);
  ConvertEntersButton()->SetDown(false);
  DrawLevelPictures();
  // Right after loading there is nothing to revert.
  revertItem_->setEnabled(false);
  EnableMapControls(true);
}

void TForm1::DrawLevelPictures() {
  // Surface padding is Water and underground padding is Rock, both cut or padded to currentSize_.
  // These shown pictures, not the imported ones, are what a save writes.
  groundShown_ = DisplayedPicture(RowsOf(groundLevel_), currentSize_, kTerrainColours[kWater]);
  undergroundShown_ =
      DisplayedPicture(RowsOf(undergroundLevel_), currentSize_, kTerrainColours[kRock]);
  image1_->setPixmap(PixmapOf(groundShown_));
  image2_->setPixmap(PixmapOf(undergroundShown_));
  // The underground preview follows the toggle, not whether a picture exists.
  image2_->setVisible(HasUnderground());
}

TerrainPicture TForm1::DisplayedLevel(LevelKind level) const {
  return level == LevelKind::Ground ? groundShown_ : undergroundShown_;
}

bool TForm1::HasUnderground() const {
  return UndergroundButton()->Down();
}
bool TForm1::ExtendRoads() const {
  return ExtendRoadsButton()->Down();
}
bool TForm1::ConvertEnters() const {
  return ConvertEntersButton()->Down();
}

FormatChoice TForm1::Format() const {
  // Hidden radios mean the loaded version is neither 28 nor 51.
  if (radio1_->isHidden()) return FormatChoice::Hidden;
  return radio1_->isChecked() ? FormatChoice::Wyrdane : FormatChoice::Sod;
}

void TForm1::UndergroundClick() {
  image2_->setVisible(HasUnderground());
  button4_->setEnabled(!undergroundLevel_.Empty());
  SetModified(true);
}

void TForm1::SizeChanged() {
  // Rounds the typed value and writes it back: typing 40 shows 36. With a map loaded, 0 becomes
  // 18.
  const int v = RoundMapSize(sizeField_->Value(), map_.loadedSize);
  sizeField_->SetValue(v);
  // An unchanged size marks nothing modified and redraws nothing.
  if (v == currentSize_) return;
  currentSize_ = v;
  SetModified(true);
  DrawLevelPictures();
}

void TForm1::LoadMapFile() {
  // A cancelled load has closed the map already, as a failed one has.
  LoadMap(*this, map_, services_.gzip);
}

// Returns false only for Cancel. Yes saves, and a failing save throws out of here, so an open is
// then abandoned and a close refused.
bool TForm1::AskSaveChanges() {
  if (!modified_) return true;
  const int answer =
      services_.dialogs.MessageBox("Save changes to \"" + FilePart(mapFileName_) + "\"?", kTitle,
                                   platform::Buttons::YesNoCancel, platform::Icon::Question);
  if (answer == platform::idCancel) return false;
  if (answer == platform::idYes)
    SaveMap(*this, map_, services_.gzip, kTerrainColours, services_.random);
  return true;
}

void TForm1::OpenClick() {
  Guarded([this] {
    platform::FileDialogOptions options;
    options.filter = kMapFilter;
    options.initial_folder = services_.mapsFolder;
    options.file_name = mapFileName_;
    const auto chosen = services_.dialogs.OpenFile(options);
    if (!chosen) return;
    const std::string name = chosen->string();
    // Reopening the map that is already open only asks for confirmation; it does not offer to save
    // the edits.
    if (name == mapFileName_) {
      if (services_.dialogs.MessageBox(
              "Are you sure you want to reopen \"" + FilePart(mapFileName_) + "\"?", kTitle,
              platform::Buttons::OKCancel, platform::Icon::Question) != platform::idOk)
        return;
    } else {
      if (!AskSaveChanges()) return;
      // The new name is set before LoadMapFile, which is given only the form and map_.
      SetMapFileName(name);
    }
    LoadMapFile();
  });
}

void TForm1::SaveClick() {
  Guarded([this] { SaveMap(*this, map_, services_.gzip, kTerrainColours, services_.random); });
}

void TForm1::SaveAsClick() {
  if (!map_.IsOpen()) return;
  Guarded([this] {
    platform::FileDialogOptions options;
    options.filter = kMapFilter;
    options.file_name = mapFileName_;
    const auto chosen = platform::SaveFileCompleted(services_.dialogs, options,
                                                    [](std::filesystem::path name, int) {
                                                      // A name without an extension gets .h3m; a name with
                                                      // any extension is kept as it is.
                                                      if (!name.has_extension()) name += ".h3m";
                                                      return name;
                                                    });
    if (!chosen) return;
    const std::filesystem::path& name = *chosen;
    // The caption and later saves keep naming the file that really holds the map: a failed
    // save leaves the new name unwritten.
    const std::string previous = mapFileName_;
    SetMapFileName(name.string());
    try {
      SaveMap(*this, map_, services_.gzip, kTerrainColours, services_.random);
    } catch (...) {
      SetMapFileName(previous);
      throw;
    }
  });
}

void TForm1::RevertClick() {
  if (!map_.IsOpen()) return;
  if (services_.dialogs.MessageBox("Are you sure you want to cancel all changes?", kTitle,
                                   platform::Buttons::OKCancel,
                                   platform::Icon::Question) != platform::idOk)
    return;
  Guarded([this] {
    // Rebuilds the pictures from the bytes held in map_, not from disk. SetModified(true)
    // re-enables Save and would also enable Revert, so Revert is turned off after it.
    currentSize_ = map_.loadedSize;
    ShowLoadedMap(map_);
    SetModified(true);
    revertItem_->setEnabled(false);
  });
}

void TForm1::HelpClick() {
  Guarded([this] {
    // Each click opens a new help window with this form as parent, shown without waiting.
    auto* help = new TForm3(this, services_.programFolder);
    help->show();
  });
}

// Passes the filter chooser's result through ShowForm as Yes/No/Cancel codes and back: Pixelize is
// Yes, ScaleX2 is No, and anything else gives None.
PictureFilter TForm1::AskFilter() {
  const int answer =
      services_.dialogs.ShowForm("Choose picture filter", "Choose picture filter", [this] {
        switch (AskPictureFilter(this)) {
          case PictureFilter::Pixelize:
            return int{platform::idYes};
          case PictureFilter::ScaleX2:
            return int{platform::idNo};
          case PictureFilter::None:
            break;
        }
        return int{platform::idCancel};
      });
  if (answer == platform::idYes) return PictureFilter::Pixelize;
  if (answer == platform::idNo) return PictureFilter::ScaleX2;
  return PictureFilter::None;
}

bool TForm1::ImportPicture(LevelKind level) {
  platform::FileDialogOptions options;
  options.filter = kOpenPictureFilter;
  options.file_name = pictureFileName_;
  const auto chosen = services_.dialogs.OpenFile(options);
  if (!chosen) return false;
  pictureFileName_ = chosen->string();
  const bool ground = level == LevelKind::Ground;
  // Replaces the chosen Level's picture. The padding colour follows the Level: Water above ground,
  // Rock below. The filter question is asked only if ImportLevelPicture calls back.
  ImportLevelPicture(ground ? groundLevel_ : undergroundLevel_, pictureFileName_,
                     kTerrainColours[ground ? kWater : kRock], kTerrainColours,
                     [this] { return AskFilter(); });
  // Reached only when the import did not throw.
  SetModified(true);
  return true;
}

void TForm1::ImportClick(LevelKind level) {
  Guarded([&] {
    if (!ImportPicture(level)) return;
    if (level == LevelKind::Ground) {
      // A ground import sets the underground toggle from whether an underground picture exists.
      UndergroundButton()->SetDown(!undergroundLevel_.Empty());
    } else if (!undergroundLevel_.Empty()) {
      UndergroundButton()->SetDown(true);
      image2_->setVisible(true);
      button4_->setEnabled(true);
    }
    DrawLevelPictures();
  });
}

void TForm1::ExportClick(LevelKind level) {
  Guarded([&] {
    platform::FileDialogOptions options;
    options.filter = kSavePictureFilter;
    options.file_name = pictureFileName_;
    const auto chosen = platform::SaveFileCompleted(
        services_.dialogs, options, [](const std::filesystem::path& name, int) {
          return std::filesystem::path(WithBmpExtension(name.string()));
        });
    if (!chosen) return;
    pictureFileName_ = chosen->string();
    // Exports the shown picture at the current size, padding included, not the imported bitmap.
    ExportPicture(DisplayedLevel(level), pictureFileName_);
  });
}

// An exception from a save inside AskSaveChanges is shown by Guarded and leaves allowed false, so
// the window stays open.
void TForm1::closeEvent(QCloseEvent* event) {
  bool allowed = false;
  Guarded([&] { allowed = AskSaveChanges(); });
  if (allowed)
    event->accept();
  else
    event->ignore();
}

}  // namespace cartivo
