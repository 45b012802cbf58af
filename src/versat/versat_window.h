// The text-table editor's main window `TVersator`: the grid `SG1`, toolbar, menus and status
// bar, with the commands that open, save, shape and close the table in work.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <string>
#include <vector>

#include "versat/open_table.h"
#include "versat/resize_text.h"
#include "versat/settings.h"

class QAction;
class QLabel;
class QMenu;
class QSpinBox;
class QTableView;
class QToolButton;

namespace platform {
class Dialogs;
class Registry;
}  // namespace platform

namespace vaultic {
class RecentFiles;
class TForm4;
}  // namespace vaultic

namespace versat {

class FixedLines;
class TableModel;

inline constexpr const char* kMainCaption = "HMM III,IV Text Editor Version 3.0 Lumora";
inline constexpr const char* kOpenFilter = "Text Files HMMIII,IV|*.Txt";
inline constexpr const char* kSaveFilter =
    "Heroes of Might and Magic III|*.txt|Heroes of Might and Magic IV|*.txt";

class TVersator : public QMainWindow {
  Q_OBJECT

 public:
  // args: the program's arguments after its own name.
  TVersator(platform::Dialogs& dialogs, platform::Registry& registry, std::vector<std::string> args,
            QWidget* parent = nullptr);
  ~TVersator() override;

  OpenTable& doc() { return doc_; }
  const Settings& CurrentSettings() const { return CurrentSettings_; }
  QTableView* SG1() const { return SG1_; }
  TableModel* model() const { return model_; }
  FixedLines* fixed_lines() const { return fixed_lines_; }
  QSpinBox* SpinEdit1() const { return SpinEdit1_; }
  QMenu* PM2() const { return PM2_; }
  vaultic::TForm4* Form4() const { return Form4_; }
  QTimer* Timer1() { return &Timer1_; }
  QString StatusText(int panel) const;

  // Commands.
  void OpenClick();
  void SaveClick();
  void SaveAsClick();
  void CloseClick();
  void AboutClick();
  // A recent-file item: opens path as Open does after its dialog.
  void OpenRecent(const std::string& path);
  void AddFixedLineClick();
  void RemoveFixedLineClick();
  void RemoveFixedColumnClick();
  void AddFixedColumnClick();
  void RemoveColumnClick();
  void AddNewColumnClick();
  void RemoveLineClick();
  void AddNewLineClick();
  void SystemSymbolClick();
  void SpinEdit1Change();
  // A row dragged from index from to index to.
  void RowMoved(int from, int to);
  void ResizeText();
  void Timer1Timer();

  // The recent-file list: loads the registry's list into PM2, and stores the table in work
  // on top of it.
  void Openrefresh();
  void SaveOpenrefresh();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  // Runs a command and shows what it throws.
  void Run(void (TVersator::*command)());
  void RefreshSettings();
  void ApplyFont();
  // Reads path into the grid; shows the error and keeps the table in work when it fails.
  bool LoadTable(const std::filesystem::path& path);
  void ApplySizing(const GridSizing& sizing);
  void SetDefaultColumnWidth(int width);
  void SetStatusText(int panel, const QString& text);
  void CurrentCellChanged(int row, int col);

  void BuildMenus();
  void BuildToolbar();
  void BuildGrid();
  void BuildStatusBar();

  platform::Dialogs& dialogs_;
  platform::Registry& registry_;
  std::vector<std::string> args_;
  OpenTable doc_;
  Settings CurrentSettings_;
  int save_filter_index_ = 1;
  bool shown_once_ = false;

  TableModel* model_ = nullptr;
  FixedLines* fixed_lines_ = nullptr;
  QTableView* SG1_ = nullptr;
  QSpinBox* SpinEdit1_ = nullptr;
  QMenu* PM2_ = nullptr;
  vaultic::RecentFiles* recent_ = nullptr;  // the six recent-file items of PM2
  vaultic::TForm4* Form4_ = nullptr;        // the About box, hidden until asked for
  std::array<QLabel*, 4> panels_{};
  QTimer Timer1_;
};

}  // namespace versat
