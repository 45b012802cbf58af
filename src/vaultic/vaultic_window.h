// The archive editor's main window: menu, toolbar, folder tree, entry list, file panel and
// status bar, the settings it loads when first shown and writes back when it closes.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/agg/agg_palette.h"
#include "formats/archive_view.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/open_archive.h"
#include "platform/command_runner.h"
#include "vaultic/settings.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QItemSelection;

namespace platform {
class Dialogs;
class Registry;
}  // namespace platform

namespace vaultic {

class FilePanel;
class H4rTreePane;
class RecentFiles;
class TForm2;
class TForm4;
class TLauncher;
class TQuickView;
struct SelectedEntry;

// What the window takes from its surroundings; tests fill it with folders of their own.
struct StartOptions {
  // The program's arguments after its own name; the first one names an archive to open.
  std::vector<std::string> args;
  std::filesystem::path wine_prefix;  // where the game's own keys are looked up
  std::string program_folder;         // SetIn.ProgramFolder is the running program's folder
  std::string config_folder;          // ConfigFolder: the per-user cache folder, ends in "/"
  std::string temp_path;              // TempPath: the private temporary folder, ends in "/"
  // Where entries handed to outside programs are written, each in a folder of its own: a
  // folder the run's end leaves alone, since an edit the user keeps, or an editor still open,
  // outlives the program. Ends in "/".
  std::string work_path;
};

// The options of the real program: its arguments, $WINEPREFIX, the XDG folders.
StartOptions DefaultStartOptions(int argc, char** argv);

inline constexpr const char* kMainCaption =
    "Vaultic2 archive editor for Heroes of Might and Magic I-IV Ver (40.0)";

class TVaultic : public QMainWindow, public formats::ArchiveView, public formats::H4rTreeView {
  Q_OBJECT

 public:
  TVaultic(platform::Dialogs& dialogs, platform::Registry& registry, StartOptions options,
           QWidget* parent = nullptr);
  ~TVaultic() override;

  Settings& SetIn() { return SetIn_; }
  formats::OpenArchive& archive() { return archive_; }
  const std::string& TempPath() const { return TempPath_; }
  const std::string& ConfigFolder() const { return ConfigFolder_; }
  // The folder the open dialog starts in.
  const std::string& OpenDialogFolder() const { return open_dialog_folder_; }
  QString StatusText(int panel) const;
  QMenu* PM2() const { return PM2_; }
  TForm4* Form4() const { return Form4_; }
  TForm2* Form2() const { return Form2_; }
  // The folder last chosen for "ExtractTo" in this run.
  const std::string& ExtractToFolder() const { return ExtractToFolder_; }
  // True while a command works; no other command starts meanwhile.
  bool busy() const { return commands_.busy(); }

  // formats::ArchiveView
  void ShowMessage(const std::string& text) override;
  void SetStatusText(int panel, const std::string& text) override;
  void ClearTree() override;
  void SetTreeVisible(bool visible) override;
  void SetFilterVisible(bool visible) override;
  void SetFileMask(formats::ArchiveKind kind) override;
  void Cbchanger() override;
  void LodRefresh() override;
  void AGGRefresh() override;
  void DrawTrees() override;
  void TV1Change() override;
  void Close1Click() override;
  // formats::H4rTreeView
  void LoadTree(const std::vector<formats::H4rTreeNode>& nodes) override;

  // The H4R folder tree and its pop-up commands.
  const H4rTreePane& Tree() const { return *tree_; }
  // The folder tree in tree order, as its cache saves it.
  std::vector<formats::H4rTreeNode> TreeNodes() const;
  void CreateNewFolder2Click();
  void CreateNewFolder1Click();
  void DeleteFolder1Click();

  // The entry list's commands.
  void CB1Change();
  void V1Click();
  void V2Click();
  void V3Click();
  void SelectAll1Click();
  // A row was selected (selected) or unselected.
  void LV1SelectItem(int row, bool selected);

  // Extraction and "Make".
  void SaveSingleClick();
  void SaveSelected1Click();
  void Paste1Click();
  void ToolButton2Click();
  // Before a command closes the open archive: when it holds changes not yet made, asks
  // whether to run "Make", discard them or cancel. Whether the command may go on.
  bool SettlePendingChanges();
  // The menu's "&Close": the question above, then Close1Click.
  void CloseArchiveClick();

  // The editing commands.
  void ToolButton1Click();
  void Cut1Click();
  void Delete1Click();
  // Adds a file of the file panel (its current file, or the one dragged from it).
  void Drag(const std::filesystem::path& source);
  void Filemanager1Click();
  void About1Click();
  // Shows the preferences dialog, then the file panel's mask of the open kind.
  void Preference1Click();

  // "Create new resource": the menu item creates an empty archive and makes it the open one
  // without reading it; the toolbar button then opens it.
  void Createnewresource1Click();
  void ToolButton14Click();

  // The search and extraction dialogs.
  void SearchFile1Click();
  void SaveAllFiles1Click();
  // "Extract Folder" for the folder selected in the tree.
  void ExtractFolder1Click();
  // "Extract Folder" for the H4R folder at folder_path (its dotted path, ending in "."), all
  // of whose records are entries of type_word (the text of its top-level folder).
  void ExtractFolderClick(const std::string& folder_path, const std::string& type_word);
  // The quick viewer ("Quick View", "QuickView") and the outside programs (the list's "Open"
  // and double click).
  void ToolButton10Click();
  void OpenClick();
  void LV1DblClick();
  TQuickView* QuickView() const { return QuickView_; }
  TLauncher* Launcher() const { return launcher_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Drags from the file panel onto the list and the tree.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void RefreshSettings();
  void FormClose();

  void BuildMenus();
  void BuildToolbar();
  void BuildCentre();
  void BuildStatusBar();
  void MakeTreePane();
  // A drop into an H4R archive; false when it was refused.
  bool H4rDrag(const std::filesystem::path& source);
  void FillList(bool agg);
  // Opens path as the command line and the recent items do, then stores the recent list
  // (also when the open failed).
  void OpenAndRemember(const std::string& path);
  void SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
  void ApplyViewStyle(int style);

  // The action or button runs command through the window's command runner.
  void Connect(QAction* action, void (TVaultic::*command)());
  void Connect(QToolButton* button, void (TVaultic::*command)());
  // The selected rows of the list, first to last.
  std::vector<int> SelectedRows() const;
  // Writes the selected rows into folder and reports the rows that failed, once.
  void ExtractSelected(const std::string& folder);
  // The gauge for a long command: done of total; lets the window paint it.
  void ShowProgress(std::size_t done, std::size_t total);
  // The controls that start commands, disabled while a long command works.
  std::vector<QWidget*> CommandControls() const;
  int AskDelete(const std::string& name);
  // The menu item's work; whether an archive was created.
  bool CreateNewArchive();
  // What the search results' commands do in the window.
  void GotoSearchResult(std::uint32_t record);
  void SearchResultDeleted(std::uint32_t record);
  // What "Open" of the search results does: the launcher takes the record.
  std::function<void(std::uint32_t record, int type_code)> SearchOpener();
  // Writes the defaults of "Restore default settings" and reloads them.
  std::optional<std::string> RestoreDefaults();
  void CreateViewerAndLauncher();
  // Hands the record, listed with the type code icon, to the outside program of its kind.
  void OpenRecord(std::uint32_t record, int icon);
  // The record and type code of the first selected row.
  std::optional<SelectedEntry> FirstSelected() const;
  // A record taken back from an outside program: "Make" is enabled, its rows renamed.
  void TakenBack(std::uint32_t record);

  platform::Dialogs& dialogs_;
  // Every command, and the window's show and close, runs here: one at a time, errors shown.
  platform::CommandRunner commands_;
  platform::Registry& registry_;
  StartOptions options_;
  Settings SetIn_;
  formats::OpenArchive archive_;
  std::string TempPath_;
  std::string ConfigFolder_;
  std::string open_dialog_folder_;
  bool shown_once_ = false;
  bool filling_ = false;
  std::string ExtractToFolder_;

  QToolBar* TB1_ = nullptr;
  QProgressBar* PB1_ = nullptr;
  QComboBox* CB1_ = nullptr;
  QAction* CB1Action_ = nullptr;
  QTreeWidget* TV1_ = nullptr;
  QSplitter* Splitter1_ = nullptr;
  QListWidget* LV1_ = nullptr;
  FilePanel* Panel1_ = nullptr;
  QLabel* panels_[4] = {};
  QMenu* PM2_ = nullptr;
  QMenu* PopupM1_ = nullptr;
  QMenu* PopupMenu1_ = nullptr;
  QAction* OpenItem_ = nullptr;  // "Open" of the list's pop-up menu
  QAction* V1_ = nullptr;
  QAction* V2_ = nullptr;
  QAction* V3_ = nullptr;
  QToolButton* ToolButton2_ = nullptr;
  RecentFiles* recent_ = nullptr;      // the six recent-file menu items
  TForm4* Form4_ = nullptr;            // the About box, made hidden at start
  TForm2* Form2_ = nullptr;            // the preferences, made hidden at start
  std::unique_ptr<H4rTreePane> tree_;  // the H4R folder tree's work on TV1

  // The quick viewer (made hidden at start) and the runs of outside programs.
  TQuickView* QuickView_ = nullptr;
  TLauncher* launcher_ = nullptr;
  // The context of the viewer's connections to the list: it goes with the window's members,
  // before the list is destroyed and resets its model.
  std::unique_ptr<QObject> list_watch_;
};

}  // namespace vaultic
