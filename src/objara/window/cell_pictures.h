// The pictures the editor draws itself: a cell of a given kind, and the nine terrain toggles'
// fields.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRect>

#include "objara/object_record.h"

class QObject;
class QPainter;

namespace checkcontrol {
class CheckImageList;
}

namespace objara {

// Red, button face, yellow, green for kinds 0 .. 3.
QColor CellKindColor(CellKind kind);
// A black outline over the whole rectangle, filled with diagonal cross-hatch lines in the
// kind's colour on a button-face ground.
void DrawCellKind(QPainter& painter, const QRect& rect, CellKind kind);

// The small boxes that tick or clear every terrain at once: ticked or empty.
inline constexpr int kCheckPictureSize = 13;
QPixmap CheckBoxPicture(bool ticked);

// A picture of the given size showing a cell of the kind.
QPixmap CellKindPicture(CellKind kind, QSize size);

// The program's picture, for its window and its tray icon: the four cell kinds as a two by
// two grid.
QIcon ProgramIcon();

inline constexpr int kTerrainCount = 9;
inline constexpr int kTerrainImageSize = 33;
// The four field pictures of terrain t (0 Dirt .. 8 Water) for the image-list style:
// enabled unticked, enabled ticked, disabled unticked, disabled ticked.
checkcontrol::CheckImageList* MakeTerrainImages(int terrain, QObject* parent);

}  // namespace objara
