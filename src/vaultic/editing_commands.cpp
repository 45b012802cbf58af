// The main window's editing commands: open, delete, drop from the file panel, close, the file
// manager and the About box. Changes stay in the file table until "Make".
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "common/cp1251.h"
#include "platform/dialogs.h"
#include "vaultic/editing.h"
#include "vaultic/file_panel.h"
#include "vaultic/msgbox.h"
#include "vaultic/shared/about_box.h"
#include "vaultic/type_codes.h"
#include "vaultic/type_icons.h"
#include "vaultic/vaultic_window.h"

namespace vaultic {
namespace {

using formats::ArchiveKind;

constexpr const char* kOpenTitle = "Please select H4R file";
constexpr const char* kOpenFilter =
    "Heroes of Might and Magic I-IV|*.h4r;*.lod;*.vid;*.snd;*.agg|Heroes of Might and Magic "
    "IV|*.h4r|Heroes of Might and Magic III|*.lod;*.vid;*.snd;|Heroes of Might and Magic "
    "I-II|*.agg";

bool IsFlatKind(ArchiveKind kind) {
  return kind >= ArchiveKind::akLOD && kind <= ArchiveKind::akAggHMMII;
}

}  // namespace

void TVaultic::ToolButton1Click() {
  platform::FileDialogOptions o;
  o.title = kOpenTitle;
  o.filter = kOpenFilter;
  if (archive_.path.empty()) {
    o.initial_folder = open_dialog_folder_;
  } else {
    o.initial_folder = archive_.path.parent_path();
    o.file_name = archive_.path.filename().string();
  }
  const auto chosen = dialogs_.OpenFile(o);
  if (!chosen) return;
  OpenAndRemember(chosen->string());
}

int TVaultic::AskDelete(const std::string& name) {
  const QString shown = QString::fromStdString(common::Cp1251ToUtf8(name));
  return dialogs_.ShowForm(shown.toStdString(), "Warning", [this, &shown] {
    Tmsgbox box(shown, this);
    return box.exec();
  });
}

void TVaultic::Cut1Click() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) {
    dialogs_.MessageBox(kDeleteNothingSelected, kErrorCaption, platform::Buttons::OK);
    return;
  }
  if (IsReadOnlyKind(archive_.kind)) {
    dialogs_.MessageBox(kAggReadOnly, kErrorCaption, platform::Buttons::OK);
    return;
  }
  int answer = 0;
  bool bulk = false;
  filling_ = true;  // rows leave the list; the selection panels are not asked meanwhile
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const int r = *it;
    if (static_cast<std::size_t>(r) >= archive_.rowMap.rows.size()) continue;
    const std::uint32_t index = archive_.rowMap.rows[r];
    if (index >= archive_.table.size()) continue;
    if (answer != mrYesToAll) {
      answer = AskDelete(archive_.table[index].name);
      if (answer == mrYesToAll) {
        bulk = true;
        LV1_->setUpdatesEnabled(false);
      }
    }
    if (answer != mrYes && answer != mrYesToAll) continue;
    MarkDeleted(archive_.table[index]);
    if (IsFlatKind(archive_.kind)) {
      delete LV1_->takeItem(r);
      archive_.rowMap.RemoveRow(static_cast<std::size_t>(r));
    }
  }
  filling_ = false;
  if (archive_.kind == ArchiveKind::akH4R) TV1Change();
  ToolButton2_->setEnabled(true);
  if (bulk) LV1_->setUpdatesEnabled(true);
}

void TVaultic::Delete1Click() {
  // The tree's folder deletion comes with the folder tree.
  if (LV1_->hasFocus()) Cut1Click();
}

void TVaultic::Drag() {
  if (archive_.path.empty()) {
    dialogs_.MessageBox(kDropNoArchive, kDropNoArchiveCaption, platform::Buttons::OK);
    return;
  }
  const QListWidgetItem* current = Panel1_->files()->currentItem();
  if (!current) return;
  const std::string file_name = current->text().toStdString();
  const std::filesystem::path source = Panel1_->folder() / file_name;
  if (IsReadOnlyKind(archive_.kind)) {
    dialogs_.MessageBox(kAggReadOnly, kErrorCaption, platform::Buttons::OK);
    return;
  }
  // Generation IV archives take drops into their folder tree, which comes with its reader.
  if (IsFlatKind(archive_.kind)) {
    const DropName drop = FlatDropName(archive_.kind, file_name);
    if (!drop.refusal.empty()) {
      dialogs_.MessageBox(drop.refusal, kErrorCaption, platform::Buttons::OK);
      return;
    }
    if (const auto found = FindRecord(archive_.table, drop.name)) {
      if (dialogs_.MessageBox(kReplaceQuestion, kReplaceCaption, platform::Buttons::OKCancel) ==
          platform::idOk) {
        formats::FileRecord& r = archive_.table[*found];
        r.state = formats::FileState::fsNew;
        r.second_name = source.string();
      }
    } else {
      if (archive_.table.size() >= formats::kFileTableCapacity) {
        dialogs_.MessageBox(kTableFull, kErrorCaption, platform::Buttons::OK);
        return;
      }
      const auto index = static_cast<std::uint32_t>(archive_.table.size());
      archive_.table.push_back({drop.name, source.string(), 0, 0, 0, formats::FileState::fsNew});
      archive_.rowMap.rows.push_back(index);
      const int code = IconOfExtension(drop.name);
      auto* item = new QListWidgetItem(TypeIcon(code),
                                       QString::fromStdString(common::Cp1251ToUtf8(drop.name)));
      item->setData(Qt::UserRole, code);
      LV1_->addItem(item);
    }
  }
  QApplication::beep();
  ToolButton2_->setEnabled(true);
}

void TVaultic::Close1Click() {
  Panel1_->SetMask("*.*");
  SetTreeVisible(true);
  SetFilterVisible(false);
  filling_ = true;
  LV1_->setUpdatesEnabled(false);
  LV1_->clear();
  LV1_->setUpdatesEnabled(true);
  filling_ = false;
  archive_.rowMap.rows.clear();
  TV1_->clear();
  // The table keeps its records until another archive is opened; the count says so.
  SetStatusText(0, "Count of Files: " + std::to_string(archive_.FileCount()));
  SetStatusText(1, "Item Selected: 0");
  SetStatusText(2, "Size: 0");
  SetStatusText(3, "Resource File Name: none");
  archive_.Close();
}

void TVaultic::Filemanager1Click() {
  if (IsReadOnlyKind(archive_.kind)) {
    dialogs_.MessageBox(kFileManagerAgg, kFileManagerAggCaption, platform::Buttons::OK);
  } else if (archive_.kind != ArchiveKind::akClosed) {
    Panel1_->setVisible(!Panel1_->isVisible());
  }
}

void TVaultic::About1Click() {
  if (!Form4_->isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      Form4_->move(screen->availableGeometry().center() - Form4_->rect().center());
  }
  Form4_->show();
  Form4_->raise();
  Form4_->activateWindow();
}

bool TVaultic::eventFilter(QObject* watched, QEvent* event) {
  const bool on_list = watched == LV1_->viewport();
  const bool on_tree = watched == TV1_->viewport();
  if (!on_list && !on_tree) return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      // Only the file panel's files are dropped here.
      if (e->source() != Panel1_->files() || busy_) {
        e->ignore();
        return true;
      }
      if (on_tree) {
        if (QTreeWidgetItem* node = TV1_->itemAt(e->position().toPoint()))
          TV1_->setCurrentItem(node);
      }
      // A copy: the panel keeps listing the file.
      e->setDropAction(Qt::CopyAction);
      e->accept();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      if (e->source() != Panel1_->files()) return true;
      e->setDropAction(Qt::CopyAction);
      e->accept();
      // Questions are asked once the drag has ended.
      QTimer::singleShot(0, this, [this] { Run([this] { Drag(); }); });
      return true;
    }
    default:
      return QMainWindow::eventFilter(watched, event);
  }
}

}  // namespace vaultic
