// The preferences dialog `TPreference`: the editor's settings and the shell verb for text
// files. Lives for the whole run and is shown without being modal.
#pragma once

#include <QDialog>
#include <QFont>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace platform {
class Dialogs;
class Registry;
}  // namespace platform

namespace versat {

class TVersator;

inline constexpr const char* kPreferenceCaption = "Preference";
inline constexpr const char* kBrowseCaption = "Please choose default path for open txt files";

class TPreference : public QDialog {
  Q_OBJECT

 public:
  TPreference(TVersator& main, platform::Dialogs& dialogs, platform::Registry& registry);

  QLineEdit* Edit1() const { return Edit1_; }
  QSpinBox* Edit2() const { return Edit2_; }
  // The radio item of RG1 with this index (0 to 2).
  QRadioButton* RG1Item(int index) const { return RG1_[index]; }
  int RG1Index() const;
  // CB1 to CB5 by their number.
  QCheckBox* CB(int number) const { return CB_[number - 1]; }
  const QFont& FD1Font() const { return FD1_font_; }
  std::int32_t FD1Color() const { return FD1_color_; }

  // The program file the shell verb starts; the running program unless set otherwise.
  void set_program_path(std::string path) { program_path_ = std::move(path); }

  void FormShow();
  void SpeedButton1Click();  // OK
  void SpeedButton2Click();  // Cancel
  void Button1Click();       // font
  void Button2Click();       // font colour
  void BitBtn1Click();       // browse

 private:
  // The colour button shows the colour in work.
  void ShowColor();

  TVersator& main_;
  platform::Dialogs& dialogs_;
  platform::Registry& registry_;
  std::string program_path_;

  QLineEdit* Edit1_ = nullptr;
  QSpinBox* Edit2_ = nullptr;
  QRadioButton* RG1_[3] = {};
  QCheckBox* CB_[5] = {};
  QPushButton* Button2_ = nullptr;
  // The font dialog's font and colour (a Windows colour value: red in the low byte).
  QFont FD1_font_;
  std::int32_t FD1_color_ = 0;
};

}  // namespace versat
