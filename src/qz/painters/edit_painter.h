// The frame drawn around an edit-like control, in one of four looks with four colours. The
// owner decides when to draw; the painter says whether it may (CanPaint) and draws the frame
// inside a rectangle (PaintFrame). Every change is reported through OnChange.
#pragma once

#include <array>
#include <functional>

#include "qz/base/canvas.h"
#include "qz/base/colors.h"

namespace qz {

enum class TQzEditPaintStyle { QzepsFlat, QzepsRelief, QzepsCurves, QzepsBright };

class TQzEditPainter;

using TQzPainterNotifyEvent = std::function<void(TQzEditPainter* sender)>;

class TQzEditPainter {
 public:
  // Flat, enabled, not drawn where themes draw the controls, no OnChange.
  TQzEditPainter();
  virtual ~TQzEditPainter() = default;
  TQzEditPainter(const TQzEditPainter&) = delete;
  TQzEditPainter& operator=(const TQzEditPainter&) = delete;

  TQzEditPaintStyle PaintStyle() const { return paint_style_; }
  // Loads the style's four colours and enables the painter.
  void SetPaintStyle(TQzEditPaintStyle value);
  TColor Color1() const { return colors_[0]; }
  TColor Color2() const { return colors_[1]; }
  TColor Color3() const { return colors_[2]; }
  TColor Color4() const { return colors_[3]; }
  void SetColor1(TColor value) { SetColor(0, value); }
  void SetColor2(TColor value) { SetColor(1, value); }
  void SetColor3(TColor value) { SetColor(2, value); }
  void SetColor4(TColor value) { SetColor(3, value); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Whether the frame is drawn while themes draw the controls.
  bool EnabledOnXP() const { return enabled_on_xp_; }
  void SetEnabledOnXP(bool value);

  TQzPainterNotifyEvent OnChange;

  // Copies every setting, OnChange included, into dest without reporting anything there; an
  // owner that keeps its own change handler puts it back afterwards.
  void Assign(const TQzEditPainter& source) { source.AssignTo(*this); }
  virtual void AssignTo(TQzEditPainter& dest) const;

  bool CanPaint() const;
  // The frame inside r; nothing when CanPaint is false. The pen keeps the last colour used.
  void PaintFrame(Canvas& canvas, const TRect& r) const;

 private:
  void SetColor(int index, TColor value);
  void Changed();
  void PaintLines(Canvas& canvas, const TRect& r) const;
  void PaintCurves(Canvas& canvas, const TRect& r) const;
  void PaintBright(Canvas& canvas, const TRect& r) const;

  TQzEditPaintStyle paint_style_ = TQzEditPaintStyle::QzepsRelief;
  std::array<TColor, 4> colors_{};
  bool enabled_ = true;
  bool enabled_on_xp_ = false;
};

}  // namespace qz
