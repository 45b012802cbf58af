// Draws the About box's picture and saves it as a JPEG: a night sky over hills with a
// castle, in the game's spirit.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

// Takes exactly one argument, the output path; any other count exits with 2, and a failed save
// exits with 1.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // The offscreen platform lets the drawing run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QImage image(208, 329, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 329);
  sky.setColorAt(0, QColor(10, 12, 40));
  sky.setColorAt(0.6, QColor(60, 40, 90));
  sky.setColorAt(1, QColor(150, 80, 60));
  p.fillRect(image.rect(), sky);
  // A fixed seed places the stars the same way on every run, so the picture comes out the same
  // each time.
  QRandomGenerator stars(7);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 80; ++i) {
    p.setBrush(QColor(255, 255, 220, 120 + stars.bounded(135)));
    p.drawEllipse(QPointF(stars.bounded(208), stars.bounded(200)), 0.8, 0.8);
  }
  p.setBrush(QColor(240, 230, 180));
  p.drawEllipse(QPointF(160, 70), 18, 18);
  QPainterPath hills;
  hills.moveTo(0, 250);
  hills.cubicTo(60, 200, 120, 270, 208, 225);
  hills.lineTo(208, 329);
  hills.lineTo(0, 329);
  p.setBrush(QColor(25, 45, 30));
  p.drawPath(hills);
  p.setBrush(QColor(30, 30, 35));
  p.drawRect(70, 170, 70, 70);
  // Two towers flank the 70-pixel keep, each topped by three 5-pixel battlements spaced 8 pixels
  // apart.
  for (int x : {62, 128}) {
    p.drawRect(x, 140, 20, 100);
    for (int c = 0; c < 3; ++c) p.drawRect(x + c * 8, 132, 5, 8);
  }
  // A lit window in the keep.
  p.setBrush(QColor(255, 200, 90));
  p.drawRect(100, 200, 10, 16);
  p.end();
  // Saved as JPEG at quality 90.
  return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90) ? 0 : 1;
}
