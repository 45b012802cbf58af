// The sprite builder's main window: the frame list, the type and compression choices, the
// pre-processing options and the buttons that fill the list and build the DEF.
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace spritana {

inline constexpr char kWindowCaption[] = "Spritana Ver 3.5  Users edition";
inline constexpr char kContinueQuestion[] = "Do you wnat continue?";
inline constexpr char kUnsavedQuestion[] =
    "The frame list was neither built nor saved. Close anyway?";
inline constexpr char kReplaceUnsavedQuestion[] =
    "The frame list was neither built nor saved. Replace it anyway?";

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(platform::Dialogs& dialogs, QWidget* parent = nullptr);

  std::vector<std::string> FrameLines() const;
  void SetFrameLines(const std::vector<std::string>& lines);

  // The buttons' and controls' handlers, reached by their signals.
  void Button1Click();  // "Convert"
  void Button2Click();  // "ADD File"
  void Button3Click();  // "Cut File (Key: Delete)"
  void Button4Click();  // "Load DefList"
  void Button5Click();  // "AddSeparator"
  void Button6Click();  // "Save DefList"
  void BitBtn1Click();  // "Save As"
  void ListBox1Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void CB4Click();

  QListWidget* ListBox1;
  QLabel* Image1;
  QCheckBox* CheckBox1;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;
  QPushButton* Button6;
  QPushButton* BitBtn1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QProgressBar* Gauge1;
  QLabel* Label1;
  QLabel* Label7;
  QLabel* Label8;
  QCheckBox* CB2;
  QCheckBox* CB3;
  QCheckBox* CB4;
  QCheckBox* CheckBox2;

 signals:
  // The preview and "Num Item" were brought to the line of this row.
  void lineShown(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void AppendLine(const std::string& line);
  void CountSeparators();
  void ShowFirstFrameSize(const std::string& path);
  bool PalettesAccepted(const std::vector<std::string>& lines);
  void ListChanged();
  // True when the list holds nothing unsaved, or the user, asked question, lets it go.
  bool UnsavedListMayGo(const char* question);
  void FocusList();

  platform::Dialogs& dialogs_;
  int add_filter_ = 1;          // the filter last chosen for "ADD File"
  std::filesystem::path list_;  // the list file last loaded or saved
  bool unsaved_ = false;
  bool click_on_current_ = false;  // the last press in the list hit the current line
};

}  // namespace spritana
