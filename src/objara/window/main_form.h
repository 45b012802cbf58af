// The object editor's main window: one object template as editable fields, Paste and Copy
// through the map editor's clipboard format, Load and Save of object files, a tray icon and
// the help window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "objara/appearance_fields.h"
#include "objara/code_lists.h"
#include "objara/object_record.h"
#include "objara/picture_catalog.h"
#include "objara/settings_file.h"
#include "qz/base/messages.h"
#include "qz/exception_handler.h"
#include "qz/variant_text.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Dialogs;
struct FileDialogOptions;
}  // namespace platform
namespace qz {
class Component;
class Control;
class TQzFlatStyle;
class TQzSpeedButton;
class TQzStringer;
class TQzWinController;
}  // namespace qz
namespace checkcontrol {
class TZuCheckControl;
}

namespace objara {

class CellGridWidget;
class Clipboard;
class TrayIcon;

struct MainFormServices {
  platform::Dialogs& dialogs;  // boxes owned by the window
  // A box without an owner window, with an empty caption and an OK button: the lists' internal
  // errors (qz::ShowMessageText).
  qz::MessageTextSink ownerlessMessage;
  Clipboard& clipboard;
  TrayIcon& tray;
  std::filesystem::path programFolder;  // the help texts
  // The folder the program was started in: its "Data" folder holds the object and monster
  // lists, and object files are first looked for in its "Objects" folder.
  std::filesystem::path listsFolder;
  std::filesystem::path settingsFile;
  std::optional<std::string> commandLineFile;
};

class TForm1 : public QWidget {
 public:
  explicit TForm1(MainFormServices services);
  ~TForm1() override;

  // The start of the program for a show command: the window is shown, or only the tray icon
  // when the command asks for a hidden or minimised start and there is a tray to come back
  // from.
  void Start(int showCommand);

  bool RecordLoaded() const { return !record_.empty(); }
  std::uint32_t FormatId() const { return format_; }
  const std::string& FormatName() const { return formatName_; }
  const common::Bytes& Record() const { return record_; }
  // The fields as the window shows them now.
  ObjectFields CurrentFields() const;
  bool HelpOpen() const { return helpOpen_; }

  // Commands, as their buttons run them.
  void LoadFormat();
  // Does nothing while a paste runs (its box open), whatever started either.
  void Paste();
  void Copy();
  void LoadFile();
  void SaveFile();
  void ShowHelp();
  void ShowFromTray();

  QLineEdit* Edit1() const { return edit1_; }
  QPushButton* Button2() const { return loadFormat_; }
  QPushButton* Button3() const { return paste_; }
  QCheckBox* CheckBox20() const { return trayBox_; }
  QCheckBox* CheckBox21() const { return alphaBox_; }
  QGroupBox* GroupBox1() const { return properties_; }
  QGroupBox* GroupBox4() const { return appearance_; }
  QComboBox* ComboBox1() const { return combo1_; }
  QComboBox* ComboBox2() const { return combo2_; }
  QComboBox* ComboBox3() const { return combo3_; }
  QComboBox* ComboBox4() const { return combo4_; }
  QComboBox* ComboName() const { return comboName_; }
  QCheckBox* CheckBox17() const { return ground_; }
  CellGridWidget* Grid() const { return grid_; }
  checkcontrol::TZuCheckControl* Terrain(int i) const { return terrains_.at(i); }
  QLabel* LegendImage(int i) const { return legend_.at(i); }
  QLabel* LegendLabel(int i) const { return legendLabels_.at(i); }
  QLabel* Image15() const { return leftImage_; }
  QLabel* Image16() const { return rightImage_; }
  QLabel* CheckAll() const { return checkAll_; }
  QLabel* CheckNone() const { return checkNone_; }
  QFrame* Panel1() const { return panel_; }
  QWidget* Image12() const { return cellTemplate_; }
  CellKind LeftKind() const { return leftKind_; }
  CellKind RightKind() const { return rightKind_; }
  qz::TQzFlatStyle* QzFlatStyle1() const { return flatStyle_; }
  qz::TQzWinController* QzWinController1() const { return winController1_; }
  qz::TQzWinController* QzWinController2() const { return winController2_; }
  // The form's code list of this name ("ListTypes", "ListSubtypes", ...), or null.
  qz::TQzStringer* CodeStringer(const std::string& name) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  // Frames the edits and combo boxes of the form.
  void BuildFlatStyle();
  // The Properties combos take key-downs and carriage returns to select the typed number.
  void BuildWinControllers();
  void QzWinController1WndProc(qz::Component* sender, qz::TMessage& msg, bool& handled,
                               const qz::TWndMethod& next);
  // The combo as a control for the flat style, and its edit part, where the keys typed into
  // it arrive, as a control of its own.
  qz::Control* AddComboControls(QComboBox* combo);
  void BuildProperties();
  // Lays the terrain row, the cells and the legend out from the designed places, and gives the
  // panel, its group and the window the height the rows need.
  void LayOutProperties();
  void BuildAppearance();
  void ReadLists();
  // The Load and Save dialogs: in the folder of the last file with its name offered, or in
  // "Objects" of the start folder.
  platform::FileDialogOptions ObjectFileDialog() const;
  void ShowRecord(common::Bytes record, const ObjectFields& fields);
  void ForgetRecord();
  void SetButtonKind(bool left, CellKind kind);
  void SetTrayIcon(bool on);
  // "Tray Icon" ticked and a tray to live in: a minimise hides the program there. Without a
  // tray the windows only minimise, so the program is never out of reach.
  bool MinimisesToTray() const;
  // The paste of the window's activation and showing: only when no record is loaded, and not
  // again for the clipboard content and format that the last paste failed on.
  void AutomaticPaste();
  // The Up and Down arrows in an empty-listed combo step its number; true when handled.
  bool StepNumber(QComboBox* combo, int key);
  void SelectTypedNumber(QComboBox* combo);
  void ReportInternal(const std::string& text);
  // Tells the user that a typed character has no byte in the game's code page.
  void RefuseCharacter(const QString& character);

  // The combo boxes and what they show.
  ComboState ReadCombo(const QComboBox* combo, ListTag tag) const;
  void ShowCombo(QComboBox* combo, const ComboState& state);
  void PropertiesTypeChanged();
  void AppearanceToWidgets();
  void ReadAppearance();

  MainFormServices services_;
  // An error that no command caught, from any message of the window's controls, is shown in
  // a message box while the window lives.
  qz::ScopedExceptionHandler errors_;
  struct FreeControls {
    void operator()(qz::Component* c) const;
  };
  // The form as a control, owning the check items and speed buttons; freed before the widgets.
  std::unique_ptr<qz::Component, FreeControls> owner_;
  CodeLists lists_;
  PictureCatalog catalog_;
  AppearanceFields appearanceState_;
  ListTag tag1_ = ListTag::kByPosition;
  ListTag tag2_ = ListTag::kByPosition;
  EditorSettings settings_;
  std::uint32_t format_ = 0;
  std::string formatName_;
  common::Bytes record_;
  ObjectFields loaded_;
  CellKind leftKind_ = CellKind::kObject;
  CellKind rightKind_ = CellKind::kNotAnObject;
  QString rememberedPicture_;
  std::optional<std::filesystem::path> lastFileName_;
  bool helpOpen_ = false;
  QPointer<QWidget> help_;
  bool pasting_ = false;  // a Paste runs, its box possibly open
  // Counts the clipboard's new contents, so that a failed paste can tell whether its input is
  // still the same.
  std::uint64_t clipboardContent_ = 0;
  // What the last paste failed on. Closing its box gives the focus back through the window
  // manager, which activates the application again: an automatic paste of the same input
  // would show the same box at once, for ever.
  struct PasteInput {
    std::uint32_t format;
    std::uint64_t content;
  };
  std::optional<PasteInput> failedPaste_;
  bool updating_ = false;
  bool refusalPending_ = false;

  QLineEdit* edit1_ = nullptr;
  QPushButton* loadFormat_ = nullptr;
  std::array<QRadioButton*, 3> formats_{};
  QPushButton* paste_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* save_ = nullptr;
  QCheckBox* trayBox_ = nullptr;
  QCheckBox* alphaBox_ = nullptr;
  QPushButton* help1_ = nullptr;
  QGroupBox* properties_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  std::array<checkcontrol::TZuCheckControl*, 9> terrains_{};
  QLabel* checkAll_ = nullptr;
  QLabel* checkNone_ = nullptr;
  QLabel* checkAllLabel_ = nullptr;
  QFrame* panel_ = nullptr;
  QWidget* cellTemplate_ = nullptr;
  CellGridWidget* grid_ = nullptr;
  std::array<QLabel*, 4> legend_{};
  std::array<QLabel*, 4> legendLabels_{};
  QLabel* leftImage_ = nullptr;
  QLabel* rightImage_ = nullptr;
  QLabel* leftLabel_ = nullptr;
  QLabel* rightLabel_ = nullptr;
  QGroupBox* appearance_ = nullptr;
  QComboBox* comboName_ = nullptr;
  QComboBox* combo3_ = nullptr;
  QComboBox* combo4_ = nullptr;
  qz::TQzSpeedButton* remember_ = nullptr;
  qz::TQzSpeedButton* restore_ = nullptr;
  QCheckBox* ground_ = nullptr;
  qz::Control* comboEdit1_ = nullptr;
  qz::Control* comboEdit2_ = nullptr;
  qz::TQzFlatStyle* flatStyle_ = nullptr;
  qz::TQzWinController* winController1_ = nullptr;
  qz::TQzWinController* winController2_ = nullptr;
};

}  // namespace objara
