// What an edit window does by itself with the messages that Qt's line edit has no event for:
// its context menu, whose edit commands come back to the edit as messages, and WM_CLEAR.
#pragma once

class QLineEdit;
class QPoint;

namespace qz {

// Shows the edit's standard context menu at global_pos. Its Cut, Copy, Paste and Delete reach
// the edit's control as WM_CUT, WM_COPY, WM_PASTE and WM_CLEAR, as an edit window's own menu
// sends them, so that what a window procedure makes of those messages (a field that refuses
// pasted text) holds for the menu as for the keys.
void PopupEditMenu(QLineEdit& edit, const QPoint& global_pos);

// WM_CLEAR: deletes the selection of an edit that is not read-only; without a selection,
// nothing.
void ClearSelection(QLineEdit& edit);

}  // namespace qz
