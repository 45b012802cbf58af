// The "Search File" dialog: finds records of the open archive by a wildcard and a size, lists
// them, and goes to, opens, extracts or deletes the listed results. Shown modally by the main
// window's "Search File" command and freed after one use.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/extraction.h"
#include "formats/open_archive.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace platform {
class Dialogs;
}

namespace vaultic {

inline constexpr const char* kSearchExtractToCaption =
    "Please select default path for extract files";
inline constexpr const char* kSearchDeleteQuestion = "Delete this file? - ";

// What the results' commands need of the main window.
struct SearchWindowHooks {
  // Shows the record in the main window: its folder in the tree, or its row in the list.
  std::function<void(std::uint32_t record)> goto_record;
  // The record was marked deleted: the main window's list follows and "Make" is enabled.
  std::function<void(std::uint32_t record)> record_deleted;
  // Hands the record, with its type code, to the outside-editor launcher. Without a launcher
  // "Open" is disabled.
  std::function<void(std::uint32_t record, int type_code)> open;
};

class TSrch : public QDialog {
  Q_OBJECT

 public:
  // extract_path: the folder "Extract" writes into.
  TSrch(formats::OpenArchive& archive, platform::Dialogs& dialogs, std::string extract_path,
        SearchWindowHooks hooks, QWidget* parent = nullptr);

  // The results as the list shows them, each its record index.
  std::vector<std::uint32_t> ResultRecords() const;

  void Button1Click();
  void Button3Click();
  void GotoFile1Click();
  void Open1Click();
  void Extract1Click();
  void ExtractTo1Click();
  void Delete1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void AddResult(std::uint32_t record, const std::string& size_text, int icon);
  // The selected result rows, in list order.
  std::vector<int> SelectedRows() const;
  std::uint32_t RecordOf(int row) const;
  int IconOf(int row) const;
  void ExtractInto(const std::string& folder);

  formats::OpenArchive& archive_;
  platform::Dialogs& dialogs_;
  std::string extract_path_;
  SearchWindowHooks hooks_;

  QLineEdit* Edit1_ = nullptr;
  QComboBox* CB1_ = nullptr;
  QComboBox* CB2_ = nullptr;
  QSpinBox* SE_ = nullptr;
  QPushButton* Button1_ = nullptr;
  QPushButton* Button2_ = nullptr;
  QPushButton* Button3_ = nullptr;
  QProgressBar* PB_ = nullptr;
  QTableWidget* LV1_ = nullptr;
  QMenu* PopupMenu1_ = nullptr;
};

}  // namespace vaultic
