// The main window's commands that open the extraction dialogs.
#include <QDir>
#include <QTreeWidget>

#include "common/cp1251.h"
#include "platform/dialogs.h"
#include "vaultic/extract_dialogs/extract_dialogs.h"
#include "vaultic/h4r_tree_pane.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {
namespace {

// Shown when the tree has no current node or the archive is not H4R.
inline constexpr const char* kNoFolderSelected = "Please select a folder in the tree first.";

// The dialogs offer this folder when no extraction path is set.
std::string HomeFolder() {
  return QDir::homePath().toStdString();
}

}  // namespace

// An archive must be open with at least one record. The modal dialog works directly on archive_.
void TVaultic::SaveAllFiles1Click() {
  if (archive_.path.empty() || archive_.FileCount() == 0) {
    dialogs_.MessageBox(kExtractNoArchive, kExtractNoArchiveCaption, platform::Buttons::OK);
    return;
  }
  TForm1 Form1(archive_, dialogs_, SetIn_.ExtractPath, HomeFolder(), this);
  Form1.exec();
}

void TVaultic::ExtractFolder1Click() {
  if (archive_.path.empty() || archive_.FileCount() == 0) {
    dialogs_.MessageBox(kExtractNoArchive, kExtractNoArchiveCaption, platform::Buttons::OK);
    return;
  }
  QTreeWidgetItem* node = TV1_->currentItem();
  if (!node || archive_.kind != formats::ArchiveKind::akH4R) {
    dialogs_.MessageBox(kNoFolderSelected, kExtractNoArchiveCaption, platform::Buttons::OK);
    return;
  }
  // The node's dotted path, spelled as the entries spell it; its first part is the type word
  // of every entry below it.
  const std::string path = H4rTreePane::GetNodePath(node, 0);
  // The text before the first dot becomes the type word; "a.b.c" gives "a". A path without a dot
  // is used whole.
  const std::string top = path.substr(0, path.find('.'));
  ExtractFolderClick(path, top);
}

// The check is repeated here because this method can be reached with a path given directly rather
// than through the tree.
void TVaultic::ExtractFolderClick(const std::string& folder_path, const std::string& type_word) {
  if (archive_.path.empty() || archive_.FileCount() == 0) {
    dialogs_.MessageBox(kExtractNoArchive, kExtractNoArchiveCaption, platform::Buttons::OK);
    return;
  }
  TExtrFolder ExtrFolder(archive_, dialogs_, SetIn_.ExtractPath, HomeFolder(), folder_path,
                         type_word, this);
  ExtrFolder.exec();
}

}  // namespace vaultic
