// The folder tree of an open H4R archive in the main window: built from the names or loaded
// as the user left it, the listing of the selected folder, the folders of dropped entries,
// and the tree's folder commands. Each node keeps its folder name as the archive's
// single-byte text, so paths never go through the shown text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/h4r/h4r_caches.h"
#include "formats/open_archive.h"

class QListWidget;
class QProgressBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class CommandRunner;
class Dialogs;
}  // namespace platform

namespace vaultic {

class H4rFolderIndex;

inline constexpr const char* kTreeNoArchive =
    "Please open or create new file, before this operation";
inline constexpr const char* kTreeWarningCaption = "Warning";

// What the tree works with; the window owns all of it.
struct H4rTreeParts {
  QTreeWidget* tree = nullptr;    // TV1
  QListWidget* list = nullptr;    // LV1
  QProgressBar* gauge = nullptr;  // PB1
  QToolButton* make = nullptr;    // "Make"
  formats::OpenArchive* archive = nullptr;
  platform::Dialogs* dialogs = nullptr;
  platform::CommandRunner* commands = nullptr;
  const std::string* config_folder = nullptr;  // ConfigFolder, where the tree cache is kept
  bool* filling = nullptr;  // set while the list is refilled: selections are not reported
};

class H4rTreePane {
 public:
  explicit H4rTreePane(H4rTreeParts parts);
  ~H4rTreePane();
  H4rTreePane(const H4rTreePane&) = delete;
  H4rTreePane& operator=(const H4rTreePane&) = delete;

  // Builds the tree from the table's names, selects its first node and saves it as the tree
  // cache of the open archive.
  void DrawTrees();
  // Replaces the tree with nodes (tree order) and selects the first.
  void LoadTree(const std::vector<formats::H4rTreeNode>& nodes);
  // The tree in tree order, as the cache saves it.
  std::vector<formats::H4rTreeNode> Nodes() const;
  // Empties the tree; no folder is selected.
  void Clear();

  // Lists the selected folder after the table's names may have changed.
  void TV1Change();
  // The folder path of the folder listed last, ending in "."; empty when none is.
  const std::string& CurrentFolderPath() const { return current_path_; }
  // The folder path of node, leaving out its last omitted levels (a top folder keeps its own).
  static std::string GetNodePath(const QTreeWidgetItem* node, int omitted);

  // Selects and lists the folder "Goto File" finds for the entry named name, at once: also
  // while a command (the search dialog itself) is at work. False, the tree left as it was,
  // when no folder fits.
  bool GotoEntry(const std::string& name);

  // Adds the folders of record index's name that the tree does not have yet.
  void DrawSingleTrees(std::uint32_t index);
  // Adds a dropped file to the selected folder or by its full dotted path. False when the
  // drop was refused (and said why).
  bool Drag(const std::filesystem::path& source);

  // The tree's pop-up commands.
  void CreateNewFolder(bool sub);
  void DeleteFolder1Click();

 private:
  void List(const QTreeWidgetItem* node, bool fresh);
  // The text of node was edited in place.
  void TV1Edited(QTreeWidgetItem* node);
  QTreeWidgetItem* NewNode(const std::string& bytes) const;
  std::vector<std::string> Siblings(const QTreeWidgetItem* parent,
                                    const QTreeWidgetItem* except) const;
  // Asks for a folder name and checks it; nothing when cancelled or refused (said why).
  std::optional<std::string> AskFolderName(const char* caption, const char* prompt,
                                           const QTreeWidgetItem* parent);
  void Message(const std::string& text, const char* caption) const;

  H4rTreeParts p_;
  std::string current_path_;
  std::unique_ptr<H4rFolderIndex> index_;
};

}  // namespace vaultic
