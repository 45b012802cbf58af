// The main window's commands that open the extraction dialogs.
#include <QDir>
#include <QTreeWidget>

#include "common/cp1251.h"
#include "platform/dialogs.h"
#include "vaultic/extract_dialogs/extract_dialogs.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {
namespace {

inline constexpr const char* kNoFolderSelected = "Please select a folder in the tree first.";

std::string HomeFolder() {
  return QDir::homePath().toStdString();
}

}  // namespace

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
  // The node's path: the texts from the top down, each followed by "."; the top node's text
  // is the type word of every entry below it.
  std::string path;
  std::string top;
  for (QTreeWidgetItem* n = node; n; n = n->parent()) {
    // Folder texts come from entry names, so the code page spells them.
    top = common::Utf8ToCp1251(n->text(0).toStdString()).value_or(std::string());
    path = top + "." + path;
  }
  ExtractFolderClick(path, top);
}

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
