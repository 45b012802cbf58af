// "Create new resource" from the menu and the toolbar, and the "Preference" command: the
// main window's commands that make a new empty archive or show the preferences.
#include <QGuiApplication>
#include <QToolButton>
#include <system_error>

#include "formats/archive_opening.h"
#include "formats/h4r/h4r_caches.h"
#include "formats/new_archive.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/save_dialog.h"
#include "vaultic/editing.h"
#include "vaultic/preferences_dialog.h"
#include "vaultic/settings_store.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {
namespace {

using formats::ArchiveKind;

constexpr const char* kSaveTitle = "Please select or enter new name H4R file";
// In this order: the index of the chosen entry is the kind of the new archive.
constexpr const char* kSaveFilter =
    "Heroes of Might and Magic IV: Resource|*.H4R|Heroes of Might and Magic III: "
    "Resource|*.LOD|Heroes of Might and Magic III: Video|*.VID|Heroes of Might and Magic III: "
    "Sounds|*.SND";

ArchiveKind KindOfFilter(int index) {
  switch (index) {
    case 2:
      return ArchiveKind::akLOD;
    case 3:
      return ArchiveKind::akVID;
    case 4:
      return ArchiveKind::akSND;
    default:
      return ArchiveKind::akH4R;
  }
}

}  // namespace

bool TVaultic::CreateNewArchive() {
  platform::FileDialogOptions o;
  o.title = kSaveTitle;
  o.file_name = "Untitled";
  o.filter = kSaveFilter;
  int filter = 1;
  o.chosen_filter = &filter;
  const auto chosen =
      platform::SaveFileCompleted(dialogs_, o, [](const std::filesystem::path& name, int filter) {
        return formats::NewArchivePath(name, KindOfFilter(filter));
      });
  if (!chosen) return false;
  const ArchiveKind kind = KindOfFilter(filter);
  const std::filesystem::path& path = *chosen;
  std::error_code ec;
  // Last question before the open archive is left.
  if (!SettlePendingChanges()) return false;
  // The file comes first: when it cannot be made, the open archive and its pending changes
  // stay as they were.
  std::string error;
  if (!formats::CreateEmptyArchive(path, kind, &error)) {
    dialogs_.MessageBox(error, kErrorCaption, platform::Buttons::OK);
    return false;
  }

  Close1Click();
  // Path, kind, an empty table and the LOD component change together: nothing of the archive
  // that was open before can be read through the new one.
  archive_.StartNew(path, kind);
  ToolButton2_->setEnabled(false);
  if (kind == ArchiveKind::akH4R) {
    SetTreeVisible(true);
    SetFilterVisible(false);
    // The (empty) folder tree is kept for the archive's name until "Make" writes it anew.
    std::filesystem::create_directories(ConfigFolder_, ec);
    const auto tree_cache =
        formats::H4rCachePath(ConfigFolder_, path, formats::kH4rTreeCacheExtension);
    if (!formats::WriteH4rCacheFile(tree_cache, *formats::SerializeH4rTreeCache({}), &error)) {
      dialogs_.MessageBox(
          "Cannot write the folder tree of " + path.filename().string() + ": " + error,
          kErrorCaption, platform::Buttons::OK);
    }
  } else {
    ClearTree();
    SetTreeVisible(false);
    SetFilterVisible(true);
  }
  return true;
}

void TVaultic::Createnewresource1Click() {
  CreateNewArchive();
}

void TVaultic::ToolButton14Click() {
  // Only an archive made just now is opened: a cancelled or failed creation leaves the open
  // archive, with its pending changes, alone.
  if (!CreateNewArchive()) return;
  std::error_code ec;
  if (std::filesystem::exists(archive_.path, ec)) {
    const std::filesystem::path path = archive_.path;
    formats::Opens(archive_, *this, path, {ConfigFolder_});
  }
}

void TVaultic::Preference1Click() {
  if (!Form2_->isVisible()) {
    Form2_->move(geometry().center() - Form2_->rect().center());
  }
  Form2_->show();
  Form2_->raise();
  Form2_->activateWindow();
  switch (archive_.kind) {
    case ArchiveKind::akH4R:
    case ArchiveKind::akLOD:
    case ArchiveKind::akVID:
    case ArchiveKind::akSND:
      SetFileMask(archive_.kind);
      break;
    default:
      break;  // AGG archives and no archive keep the mask they have
  }
}

std::optional<std::string> TVaultic::RestoreDefaults() {
  const std::string program_folder =
      options_.program_folder.empty() ? platform::ProgramFolder() : options_.program_folder;
  SetIn_.ProgramFolder = program_folder;
  // The extraction folder goes back to the one of the very first start, never to the root.
  auto error = RestoreDefaultSettings(registry_, open_dialog_folder_ + "/", SetIn_);
  SetIn_.ProgramFolder = program_folder;
  return error;
}

}  // namespace vaultic
