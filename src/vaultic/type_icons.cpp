/*
 * Draws every icon of the editor with QPainter at run time, so no picture files are needed. LookOf
 * turns a type code into a band colour and a label, and Sheet draws a page with a folded corner
 * and that band. TypeIcon draws each code's 16- and 32-pixel sheets once and caches them in a map.
 * FolderIcon caches one folder picture the same way. Toolbar glyphs are built from the same Sheet
 * and Folder drawings plus a few shapes, and they are drawn fresh on each call.
 */
#include "vaultic/type_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace vaultic {
namespace {

struct Look {
  QColor colour;
  const char* label;
};

// Codes 21 and 16, and any code without a case, get a grey band with an empty label, so only the
// band colour is drawn. Code 22 reuses the colour of 7 but is labelled "SPR".
Look LookOf(int code) {
  switch (code) {
    case 4:
      return {QColor(46, 139, 87), "PIC"};
    case 5:
      return {QColor(218, 112, 38), "WAV"};
    case 6:
      return {QColor(178, 34, 34), "H3C"};
    case 7:
      return {QColor(106, 90, 205), "DEF"};
    case 9:
      return {QColor(199, 21, 133), "PAL"};
    case 10:
      return {QColor(70, 110, 160), "TXT"};
    case 11:
      return {QColor(85, 85, 85), "FNT"};
    case 12:
      return {QColor(184, 134, 11), "XMI"};
    case 13:
      return {QColor(0, 128, 128), "BIK"};
    case 14:
      return {QColor(0, 100, 160), "SMK"};
    case 15:
      return {QColor(120, 60, 140), "MSG"};
    case 22:
      return {QColor(106, 90, 205), "SPR"};
    case 21:
    case 16:
    default:
      return {QColor(150, 150, 150), ""};
  }
}

// A sheet of paper with a folded corner and, at the foot, a coloured band with the type.
QPixmap Sheet(int size, const Look& look) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Derives the layout from the size: at 16 pixels the side margin is 2 and the page is 12 wide,
  // and the fold cuts 4 pixels off the top-right corner.
  const qreal m = size / 8.0;
  const QRectF page(m, 0.5, size - 2 * m, size - 1.0);
  const qreal fold = size / 4.0;
  QPainterPath outline;
  outline.moveTo(page.left(), page.top());
  outline.lineTo(page.right() - fold, page.top());
  outline.lineTo(page.right(), page.top() + fold);
  outline.lineTo(page.right(), page.bottom());
  outline.lineTo(page.left(), page.bottom());
  outline.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), size >= 32 ? 1.2 : 0.8));
  p.setBrush(Qt::white);
  p.drawPath(outline);
  QPainterPath corner;
  corner.moveTo(page.right() - fold, page.top());
  corner.lineTo(page.right() - fold, page.top() + fold);
  corner.lineTo(page.right(), page.top() + fold);
  p.setBrush(QColor(225, 225, 225));
  p.drawPath(corner);
  // The band's height is 32% of the icon and its top sits 42% above the page's bottom. At 32
  // pixels that gives a band about 10.2 high, starting about 13.4 above the bottom.
  const QRectF band(page.left(), page.bottom() - size * 0.42, page.width(), size * 0.32);
  p.setPen(Qt::NoPen);
  p.setBrush(look.colour);
  p.drawRect(band);
  // Labels are drawn only at 32 pixels and up and only when non-empty, because a 16-pixel band is
  // too small for text. The font is 26% of the size, which is 8 pixels at 32.
  if (size >= 32 && *look.label) {
    QFont f;
    f.setPixelSize(static_cast<int>(size * 0.26));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, look.label);
  }
  return pm;
}

QPixmap Folder(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  p.setPen(QPen(QColor(150, 110, 20), 0.8));
  p.setBrush(QColor(240, 200, 80));
  // The first rectangle is the folder's tab and the second its body. The body is drawn after the
  // tab, so it covers the tab's lower edge.
  p.drawRect(QRectF(s * 0.06, s * 0.22, s * 0.4, s * 0.2));
  p.drawRect(QRectF(s * 0.06, s * 0.32, s * 0.88, s * 0.56));
  return pm;
}

QPixmap GlyphPixmap(Glyph g) {
  // Every glyph is drawn on a fixed 24-pixel canvas, whatever size the toolbar asks for.
  const int s = 24;
  QPixmap pm(s, s);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPen outline(QColor(60, 60, 60), 1.2);
  // Draws a floppy disk as a square of side w at (x, y), with a white shutter along its top and a
  // grey label area in its lower 40%. SaveAll overlaps two 14-pixel floppies, offset by 8.
  auto floppy = [&](qreal x, qreal y, qreal w) {
    p.setPen(outline);
    p.setBrush(QColor(60, 90, 160));
    p.drawRect(QRectF(x, y, w, w));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + w * 0.2, y, w * 0.6, w * 0.35));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(x + w * 0.2, y + w * 0.6, w * 0.6, w * 0.4));
  };
  switch (g) {
    case Glyph::NewResource:
      // Inset by 2 pixels, the 20-pixel sheet leaves room for the green plus centred at (16, 17).
      p.drawPixmap(2, 2, Sheet(20, {QColor(70, 110, 160), ""}));
      p.setPen(QPen(QColor(0, 140, 0), 2.5));
      p.drawLine(QPointF(16, 12), QPointF(16, 22));
      p.drawLine(QPointF(11, 17), QPointF(21, 17));
      break;
    case Glyph::Open:
      p.drawPixmap(0, 0, Folder(24));
      break;
    case Glyph::SaveSelected:
      floppy(3, 3, 18);
      break;
    case Glyph::SaveAll:
      floppy(1, 1, 14);
      floppy(9, 9, 14);
      break;
    case Glyph::QuickView:
      p.setPen(outline);
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(2, 7, 20, 10));
      p.setBrush(QColor(40, 100, 180));
      p.drawEllipse(QRectF(8, 8, 8, 8));
      break;
    case Glyph::Quit:
      p.setPen(outline);
      p.setBrush(QColor(160, 100, 50));
      p.drawRect(QRectF(4, 2, 12, 20));
      p.setPen(QPen(QColor(200, 0, 0), 2.5));
      p.drawLine(QPointF(12, 12), QPointF(22, 12));
      p.drawLine(QPointF(18, 8), QPointF(22, 12));
      p.drawLine(QPointF(18, 16), QPointF(22, 12));
      break;
  }
  return pm;
}

}  // namespace

const QIcon& TypeIcon(int code) {
  // Kept for the whole run: pictures must not outlive the application object.
  static auto* icons = new std::map<int, QIcon>;
  // Icons are made on first request only. std::map keeps references to its elements valid across
  // later inserts, so references returned earlier stay usable.
  auto it = icons->find(code);
  if (it == icons->end()) {
    QIcon icon;
    icon.addPixmap(Sheet(16, LookOf(code)));
    icon.addPixmap(Sheet(32, LookOf(code)));
    it = icons->emplace(code, icon).first;
  }
  return it->second;
}

const QIcon& FolderIcon() {
  // The lambda runs once, on the first call, and the same icon is returned after that.
  static const QIcon* icon = [] {
    auto* i = new QIcon;
    i->addPixmap(Folder(16));
    i->addPixmap(Folder(32));
    return i;
  }();
  return *icon;
}

QIcon ToolbarIcon(Glyph glyph) {
  // Not cached: each call draws the glyph again and returns a new QIcon.
  return QIcon(GlyphPixmap(glyph));
}

}  // namespace vaultic
