// Dragging a file from the main window's file panel and dropping it as the window system
// delivers a drag: enter, move and drop events to the top-level window, which hands them to
// the widget under the cursor.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "vaultic/file_panel.h"
#include "vaultic/vaultic_window.h"

namespace vaultic_test {

// The MIME data of a drag started on file in the panel: the mouse press makes it the
// current and only selected item, and the list's model makes the data of the selection.
inline std::unique_ptr<QMimeData> StartPanelDrag(vaultic::TVaultic& w,
                                                 const std::filesystem::path& file) {
  auto* panel = w.findChild<vaultic::FilePanel*>("Panel1");
  panel->SetFolder(file.parent_path());
  QListWidget* files = panel->files();
  EXPECT_TRUE(files->dragEnabled());
  const auto found =
      files->findItems(QString::fromStdString(file.filename().string()), Qt::MatchExactly);
  if (found.size() != 1) {
    ADD_FAILURE() << "the panel does not list " << file;
    return nullptr;
  }
  files->clearSelection();
  files->setCurrentItem(found[0]);
  found[0]->setSelected(true);
  return std::unique_ptr<QMimeData>(
      files->model()->mimeData(files->selectionModel()->selectedIndexes()));
}

// Drags mime over the point local of target and drops it there; then lets the drop's work
// run. Returns whether the drop was taken.
inline bool DragAndDrop(QWidget* target, const QMimeData* mime, QPoint local) {
  QWidget* top = target->window();
  const QPoint at = target->mapTo(top, local);
  EXPECT_EQ(top->childAt(at), target);  // nothing covers the target
  QWindow* window = top->windowHandle();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  QDragMoveEvent move(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
  if (enter.isAccepted()) QCoreApplication::sendEvent(window, &move);
  if (!enter.isAccepted() || !move.isAccepted()) {
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window, &leave);
    return false;
  }
  EXPECT_EQ(move.dropAction(), Qt::CopyAction);  // the panel keeps its file
  QDropEvent drop(at, actions, mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &drop);
  QCoreApplication::processEvents();
  return drop.isAccepted();
}

// The same over the middle of target.
inline bool DragAndDrop(QWidget* target, const QMimeData* mime) {
  return DragAndDrop(target, mime, target->rect().center());
}

}  // namespace vaultic_test
