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

}  // namespace

// With no archive open, the dialog starts in open_dialog_folder_. Otherwise it starts in the open
// archive's folder with that archive's file name already filled in. A cancelled dialog gives no
// path and nothing happens.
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

// Entry names are held as CP1251 bytes, so they are converted to UTF-8 before the Tmsgbox shows
// them. The button code that exec returns comes back through dialogs_.ShowForm to the caller.
int TVaultic::AskDelete(const std::string& name) {
  const QString shown = QString::fromStdString(common::Cp1251ToUtf8(name));
  return dialogs_.ShowForm(shown.toStdString(), "Warning", [this, &shown] {
    Tmsgbox box(shown, this);
    return box.exec();
  });
}

// DeleteSelectedRows calls ask once per selected row. The first "Yes to all" answer stops LV1_
// from repainting, so each later removal does not redraw the list; repainting is switched back on
// at the end only when that happened.
void TVaultic::Cut1Click() {
  bool bulk = false;
  const auto ask = [this, &bulk](const std::string& name) {
    const int answer = AskDelete(name);
    if (answer == mrYesToAll && !bulk) {
      bulk = true;
      LV1_->setUpdatesEnabled(false);
    }
    return answer;
  };
  filling_ = true;  // rows leave the list; the selection panels are not asked meanwhile
  // The removal callback takes row r out of LV1_ and deletes the item. The row numbers therefore
  // follow the list as it shrinks.
  const auto refusal = DeleteSelectedRows(archive_, SelectedRows(), ask, [this](std::size_t r) {
    delete LV1_->takeItem(static_cast<int>(r));
  });
  filling_ = false;
  // A refusal is reported and the method returns early, so "Make" is not enabled for it.
  if (refusal) {
    dialogs_.MessageBox(refusal->text, refusal->caption, platform::Buttons::OK);
    return;
  }
  if (archive_.kind == ArchiveKind::akH4R) TV1Change();
  // The deletions now wait in the file table. Enabling ToolButton2_ lets "Make" write them.
  ToolButton2_->setEnabled(true);
  if (bulk) LV1_->setUpdatesEnabled(true);
}

// The command goes to whichever control has the keyboard focus. When neither the list nor the tree
// has it, nothing happens.
void TVaultic::Delete1Click() {
  if (LV1_->hasFocus())
    Cut1Click();
  else if (TV1_->hasFocus())
    DeleteFolder1Click();
}

// H4R archives take the file through H4rDrag, whose false result ends the method without a beep.
// Other kinds go through AddDroppedFile, whose callback asks OK/Cancel and agrees to a replacement
// only on OK.
void TVaultic::Drag(const std::filesystem::path& source) {
  if (archive_.kind == ArchiveKind::akH4R) {
    if (!H4rDrag(source)) return;
    QApplication::beep();
    ToolButton2_->setEnabled(true);
    return;
  }
  const DropResult drop = AddDroppedFile(archive_, source, [this] {
    return dialogs_.MessageBox(kReplaceQuestion, kReplaceCaption, platform::Buttons::OKCancel) ==
           platform::idOk;
  });
  if (drop.refusal) {
    dialogs_.MessageBox(drop.refusal->text, drop.refusal->caption, platform::Buttons::OK);
    return;
  }
  // Only a newly added record gets a new list row. Any other outcome still beeps and enables
  // "Make".
  if (drop.outcome == DropResult::Outcome::Added) {
    const std::string& name = archive_.table[drop.index].name;
    const int code = IconOfExtension(name);
    auto* item =
        new QListWidgetItem(TypeIcon(code), QString::fromStdString(common::Cp1251ToUtf8(name)));
    // The type code stored in Qt::UserRole is what ExtractSelected reads back for each selected
    // row.
    item->setData(Qt::UserRole, code);
    LV1_->addItem(item);
  }
  QApplication::beep();
  ToolButton2_->setEnabled(true);
}

// filling_ guards the list clear the same way it guards row removal in Cut1Click.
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
  ClearTree();
  // The table keeps its records until another archive is opened; the count says so.
  SetStatusText(0, "Count of Files: " + std::to_string(archive_.FileCount()));
  SetStatusText(1, "Item Selected: 0");
  SetStatusText(2, "Size: 0");
  SetStatusText(3, "Resource File Name: none");
  archive_.Close();
}

void TVaultic::Filemanager1Click() {
  // Read-only kinds only show a message. With no archive open, the file panel is not toggled at
  // all.
  if (IsReadOnlyKind(archive_.kind)) {
    dialogs_.MessageBox(kFileManagerAgg, kFileManagerAggCaption, platform::Buttons::OK);
  } else if (archive_.kind != ArchiveKind::akClosed) {
    Panel1_->setVisible(!Panel1_->isVisible());
  }
}

void TVaultic::About1Click() {
  // The About box is centred on the primary screen's free area only while it is hidden, so an open
  // one keeps its place. primaryScreen can be null, and then no move is made.
  if (!Form4_->isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      Form4_->move(screen->availableGeometry().center() - Form4_->rect().center());
  }
  Form4_->show();
  Form4_->raise();
  Form4_->activateWindow();
}

// Only events on the viewports of LV1_ and TV1_ are handled here; everything else goes to the base
// filter. Drag events are consumed whether they are accepted or ignored, and they are refused
// while a command is running.
bool TVaultic::eventFilter(QObject* watched, QEvent* event) {
  const bool on_list = watched == LV1_->viewport();
  const bool on_tree = watched == TV1_->viewport();
  if (!on_list && !on_tree) return QMainWindow::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      // Only the file panel's files are dropped here.
      if (!FilePanel::DraggedFile(e->mimeData()) || commands_.busy()) {
        e->ignore();
        return true;
      }
      if (on_tree) {
        // Over the tree, the node under the cursor becomes the current item as the drag moves.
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
      const auto file = FilePanel::DraggedFile(e->mimeData());
      // A drop that carries no panel file is swallowed without any action.
      if (!file) return true;
      e->setDropAction(Qt::CopyAction);
      e->accept();
      // Questions are asked once the drag has ended.
      QTimer::singleShot(0, this,
                         [this, file = *file] { commands_.Run([this, &file] { Drag(file); }); });
      return true;
    }
    default:
      return QMainWindow::eventFilter(watched, event);
  }
}

}  // namespace vaultic
