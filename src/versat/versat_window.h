// The text-table editor's main window `TVersator`: the grid `SG1`, toolbar, menus and status
// bar, with the commands that open, save, shape and close the table in work.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <string>
#include <vector>

#include "platform/command_runner.h"
#include "versat/open_table.h"
#include "versat/resize_text.h"
#include "versat/search.h"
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
class GridView;
class TableModel;
class TPreference;
class TReplace;

inline constexpr const char* kUnsavedChangesMessage =
    "The table has changes that are not saved. Save them?";
inline constexpr const char* kDefaultFaceName = "Default";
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
  TReplace* Replace() const { return Replace_; }
  TPreference* Preference() const { return Preference_; }
  QString StatusText(int panel) const;

  // Commands.
  void OpenClick();
  void SaveClick();
  void SaveAsClick();
  // Before the table in work is dropped (Exit, closing the window, Open, a recent item): when
  // it holds unsaved edits, asks whether to save them, drop them or keep the table. True when
  // the command may go on (saved, or dropped by the user's choice).
  bool AskToSaveChanges();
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
  void Find1Click();
  void FindNext1Click();
  void Replace1Click();
  void Preference1Click();
  void Help1Click();
  void EditBox1Click();

  // `LastFindText`: the text last entered in the Find prompt, as cell bytes.
  const std::string& LastFindText() const { return LastFindText_; }
  void SetLastFindText(std::string text) { LastFindText_ = std::move(text); }
  // `Search`: scans the table from the cell (col, row); a hit becomes the current cell.
  Finder Search(int col, int row, const std::string& text, std::int32_t mode);
  // The grid's current cell as (column, row); (0, 0) when there is none.
  std::pair<int, int> CurrentCell() const;
  // The top-left cell of the grid's selection, else the current cell.
  std::pair<int, int> SelectionTopLeft() const;
  void MoveToCell(int col, int row);
  // Stores a cell's text and shows it.
  void StoreCell(int col, int row, std::string text);
  // A cell of the table changed without the grid: show it again.
  void CellChanged(int col, int row);
  // Before a command reads or replaces the table: ends the edit in progress in a cell as Enter
  // does. False when the typed text was refused: its editor stays open, the command stops.
  bool CommitCellEdit();
  // Whether an edit may put a TAB, CR or LF into a cell: only when Save, with the current
  // settings, writes the table in work as a binary table.
  bool CellsMayHoldTab() const;

  // The grid font for a face and point size of the settings: the face "Default" is the
  // system's fixed-width face; an empty face and a size below 1 leave that part as it is.
  QFont GridFontFor(const std::string& face, int size) const;
  // The grid takes this font and colour (a Windows colour value: red in the low byte).
  void ApplyGridFont(const QFont& font, std::int32_t color);
  // The preferences were confirmed: read the settings again and apply them to the grid.
  void PreferencesConfirmed();
  // Reads the settings again; the preferences dialog stores the font and its colour the
  // moment they are chosen, before OK or Cancel.
  void RefreshSettings();

  // The recent-file list: loads the registry's list into PM2, and stores the table in work
  // on top of it.
  void Openrefresh();
  void SaveOpenrefresh();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  // The action runs command through the window's command runner, after the text typed into a
  // cell so far is committed.
  void Connect(QAction* action, void (TVersator::*command)());
  GridView* Grid() const;
  // The fixed lines or the sizes changed: the overlays follow, the current cell stays free.
  void FixedAreaChanged();
  void ApplyFont();
  // Reads path into the grid; shows the error and keeps the table in work when it fails.
  bool LoadTable(const std::filesystem::path& path);
  // Save and Save as; true when the table was written.
  bool SaveTableInWork();
  bool SaveTableAsChosen();
  void ApplySizing(const GridSizing& sizing);
  void SetDefaultColumnWidth(int width);
  void SetStatusText(int panel, const QString& text);
  void CurrentCellChanged(int row, int col);

  void BuildMenus();
  void BuildToolbar();
  void BuildGrid();
  void BuildStatusBar();

  platform::Dialogs& dialogs_;
  // Every command, and the window's show and close, runs here: one at a time, errors shown.
  platform::CommandRunner commands_;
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
  TReplace* Replace_ = nullptr;
  TPreference* Preference_ = nullptr;
  std::string LastFindText_;
};

}  // namespace versat
