/*
 * Paints the editor's own pictures with QPainter. These are cells by kind, the four states of each
 * terrain toggle, the all/none boxes and the program icon. DrawCellKind is the one routine behind
 * every cell picture, so the grid, the legend, the L/R pictures and the icon all draw each kind
 * the same way.
 */
#include "objara/window/cell_pictures.h"

#include <QPainter>
#include <QPixmap>
#include <array>

#include "checkcontrol/check_image_list.h"
#include "qz/base/canvas.h"

namespace objara {

namespace {

// The ground of every cell and the colour of the not-an-object kind.
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

// The ground colour of each terrain, Dirt .. Water.
constexpr std::array<QRgb, kTerrainCount> kTerrainColors = {
    0x8B6B3D, 0xE0C878, 0x4C9A2A, 0xF4F8FC, 0x4F6F4A, 0x9C8458, 0x5A5050, 0x5A1A0A, 0x2A5CA8};

}  // namespace

QColor CellKindColor(CellKind kind) {
  switch (kind) {
    case CellKind::kObject:
      return QColor(0xFF, 0, 0);
    case CellKind::kNotAnObject:
      return kButtonFace;
    case CellKind::kEnter:
      return QColor(0xFF, 0xFF, 0);
    case CellKind::kNonEnterableEnter:
      return QColor(0, 0x80, 0);
  }
  // Reached only for a value outside the four named kinds.
  return kButtonFace;
}

void DrawCellKind(QPainter& painter, const QRect& rect, CellKind kind) {
  // save and restore leave the caller's pen and brush as they were, which matters when one painter
  // draws all 48 cells.
  painter.save();
  painter.fillRect(rect, kButtonFace);
  painter.setPen(Qt::black);
  painter.setBrush(QBrush(CellKindColor(kind), Qt::DiagCrossPattern));
  // A one-pixel pen draws one pixel past the rectangle's right and bottom edges, so the outline is
  // shrunk by one to stay inside rect.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

checkcontrol::CheckImageList* MakeTerrainImages(int terrain, QObject* parent) {
  auto* list = new checkcontrol::CheckImageList(kTerrainImageSize, kTerrainImageSize);
  list->setParent(parent);
  // std::array::at throws std::out_of_range for a terrain outside 0 .. 8.
  const QColor ground(kTerrainColors.at(terrain));
  for (int i = 0; i < 4; ++i) {
    // Images 0 and 1 are enabled, 2 and 3 disabled; odd indices are ticked. The order Add receives
    // them in is the order the header lists.
    const bool enabled = i < 2;
    const bool ticked = i % 2 == 1;
    qz::Bitmap image(kTerrainImageSize, kTerrainImageSize);
    image.Paint([&](qz::Canvas& canvas) {
      QPainter& p = canvas.Painter();
      const QRect all(0, 0, kTerrainImageSize, kTerrainImageSize);
      // darker(260) divides the colour's brightness by 2.6, so an unticked field is a dim version
      // of its ground.
      QColor fill = ticked ? ground : ground.darker(260);
      // A disabled field keeps only the grey level of the colour it would have had.
      if (!enabled) fill = QColor(qGray(fill.rgb()), qGray(fill.rgb()), qGray(fill.rgb()));
      p.fillRect(all, fill);
      p.setPen(ticked ? Qt::white : Qt::black);
      p.drawRect(all.adjusted(0, 0, -1, -1));
      if (ticked) {
        // A tick, so the state reads without telling colours apart.
        constexpr int s = kTerrainImageSize;
        p.setPen(QPen(enabled ? Qt::black : Qt::darkGray, 3));
        // For s = 33 the tick runs through (6,16), (13,24) and (26,8), from integer division.
        p.drawPolyline(QPolygon(
            {QPoint(s / 5, s / 2), QPoint(s * 2 / 5, s * 3 / 4), QPoint(s * 4 / 5, s / 4)}));
      }
    });
    list->Add(std::move(image));
  }
  return list;
}

QPixmap CellKindPicture(CellKind kind, QSize size) {
  // DrawCellKind fills the whole rectangle, so the pixmap needs no fill of its own.
  QPixmap pixmap(size);
  QPainter painter(&pixmap);
  DrawCellKind(painter, QRect(QPoint(0, 0), size), kind);
  return pixmap;
}

QPixmap CheckBoxPicture(bool ticked) {
  QPixmap pixmap(kCheckPictureSize, kCheckPictureSize);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setPen(QColor(0x40, 0x40, 0x40));
  // The outline covers pixels 0 .. 12 of the 13-pixel box.
  p.drawRect(0, 0, kCheckPictureSize - 1, kCheckPictureSize - 1);
  if (ticked) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)}));
  }
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int half = size / 2;
    const CellKind kinds[4] = {CellKind::kObject, CellKind::kNotAnObject, CellKind::kEnter,
                               CellKind::kNonEnterableEnter};
    for (int i = 0; i < 4; ++i) {
      // Quadrants in reading order: object top left, not-an-object top right, enter bottom left,
      // non-enterable enter bottom right. Each is 8 pixels at size 16 and 16 at size 32.
      DrawCellKind(painter, QRect((i % 2) * half, (i / 2) * half, half, half), kinds[i]);
    }
    // The painter must end before the pixmap is handed to the icon while the painter still works
    // on it.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace objara
