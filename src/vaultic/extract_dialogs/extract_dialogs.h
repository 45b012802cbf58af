// The two extraction dialogs: "Extract All" writes every record of the open archive, "Extract
// Folder" the records of one generation IV folder, into a folder the user picks, with the
// naming options of generation IV archives. Shown modally and freed after one use.
#pragma once

#include <QDialog>
#include <string>

#include "formats/open_archive.h"
#include "vaultic/extract_dialogs/extract_run.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace platform {
class Dialogs;
}

namespace vaultic {

inline constexpr const char* kExtractBrowseCaption = "Please select path for extract files";

// What the two dialogs share: the target folder, the naming options, the info box, the gauge
// and the two buttons.
class TExtractDialog : public QDialog {
  Q_OBJECT

 public:
  // extract_path: the ExtractPath setting; home: the folder offered when it is empty.
  TExtractDialog(formats::OpenArchive& archive, platform::Dialogs& dialogs,
                 std::string extract_path, std::string home, QWidget* parent);

  void BitBtn1Click();
  void RG1Click();
  // The run, then the gauge full and the dialog closed; what failed is told on the way.
  void Button1Click();
  H4rNaming Naming() const;

 protected:
  // Run by each opening; the two dialogs fill their info and target folder.
  virtual void FormShow() = 0;
  virtual formats::ExtractReport Run(const std::filesystem::path& target, H4rNaming naming,
                                     const formats::ExtractProgress& progress) = 0;
  // The target folder as the edit first shows it.
  void ShowTarget();
  void ShowSum(const RecordSum& sum);

  formats::OpenArchive& archive_;
  platform::Dialogs& dialogs_;
  std::string extract_path_;
  std::string home_;
  std::uint32_t records_ = 0;

  QLabel* Label1_ = nullptr;
  QLineEdit* Edit1_ = nullptr;
  QToolButton* BitBtn1_ = nullptr;
  QGroupBox* RG1_ = nullptr;
  QRadioButton* FullName_ = nullptr;
  QRadioButton* Catalogs_ = nullptr;
  QCheckBox* CB1_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* Label3_ = nullptr;
  QLabel* Label4_ = nullptr;
  QLabel* Label5_ = nullptr;
  QProgressBar* Bar_ = nullptr;
  QPushButton* Button1_ = nullptr;
  QPushButton* Button2_ = nullptr;
};

// "Extract All": every record, for every kind of archive; the naming options only for H4R.
class TForm1 : public TExtractDialog {
  Q_OBJECT

 public:
  TForm1(formats::OpenArchive& archive, platform::Dialogs& dialogs, std::string extract_path,
         std::string home, QWidget* parent = nullptr);

 protected:
  void FormShow() override;
  formats::ExtractReport Run(const std::filesystem::path& target, H4rNaming naming,
                             const formats::ExtractProgress& progress) override;

 private:
  void FormCreate();
};

// "Extract Folder": the records whose names begin with folder_path ("sound.heroes."), all
// written as entries of type_word, the text of the folder's top-level folder.
class TExtrFolder : public TExtractDialog {
  Q_OBJECT

 public:
  TExtrFolder(formats::OpenArchive& archive, platform::Dialogs& dialogs, std::string extract_path,
              std::string home, std::string folder_path, std::string type_word,
              QWidget* parent = nullptr);

 protected:
  void FormShow() override;
  formats::ExtractReport Run(const std::filesystem::path& target, H4rNaming naming,
                             const formats::ExtractProgress& progress) override;

 private:
  std::string ExtractFolderPath_;
  std::string type_word_;
};

}  // namespace vaultic
