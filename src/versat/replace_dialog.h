// The replace dialog `TReplace`: find text, replacement, the three options, and single or
// repeated replacement in the main window's grid. Modeless: the grid stays editable.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace platform {
class Dialogs;
}

namespace versat {

class TVersator;

inline constexpr const char* kReplaceCaption = "Replace Text";

class TReplace : public QDialog {
  Q_OBJECT

 public:
  TReplace(TVersator& main, platform::Dialogs& dialogs);

  QComboBox* CB1() const { return CB1_; }
  QComboBox* CB2() const { return CB2_; }
  QCheckBox* Chb1() const { return Chb1_; }
  QCheckBox* ChB2() const { return ChB2_; }
  QCheckBox* Chb3() const { return Chb3_; }

  void Button1Click();  // "Ok"
  void Button2Click();  // "Repalce All"
  void Button3Click();  // "Cancel"

 protected:
  bool event(QEvent* event) override;

 private:
  // `FormShow`: the texts start empty, the lists stay.
  void FormShow();
  // Adds the two combo texts to their lists (an equal entry stands once).
  void History();
  std::int32_t Mode() const;
  // The find and replacement texts as cell bytes; false (after saying so) when a character
  // cannot be stored in a cell, or the replacement holds a TAB, CR or LF the table can't keep.
  // Asked before any cell changes, so a refused replacement leaves the table as it was.
  bool CellTexts(std::string& find, std::string& with);
  void NotFound();

  TVersator& main_;
  platform::Dialogs& dialogs_;
  QComboBox* CB1_ = nullptr;
  QComboBox* CB2_ = nullptr;
  QCheckBox* Chb1_ = nullptr;
  QCheckBox* ChB2_ = nullptr;
  QCheckBox* Chb3_ = nullptr;
};

}  // namespace versat
