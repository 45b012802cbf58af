// The pictures of the archive editor, drawn by the program itself: one icon per type code
// for the entry list, the folder picture of the tree, and the toolbar glyphs.
#pragma once

#include <QIcon>

namespace vaultic {

// The icon of a type code, at 16 and 32 pixels; made once per code.
const QIcon& TypeIcon(int code);

// A closed folder, for the tree.
const QIcon& FolderIcon();

enum class Glyph { NewResource, Open, SaveSelected, SaveAll, QuickView, Quit };
QIcon ToolbarIcon(Glyph glyph);

}  // namespace vaultic
