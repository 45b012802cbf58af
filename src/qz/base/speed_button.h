// A tool button without a focus of its own: a glyph and a caption on a raised face, pressed by
// the left mouse button, flat until the mouse comes over it when Flat is set, and held down as
// one of a group when it has a group index.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "qz/base/bitmap.h"
#include "qz/base/canvas.h"
#include "qz/base/control.h"
#include "qz/base/notify_events.h"

namespace qz {

enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class SpeedButton : public Control {
 public:
  // parent: the widget the button sits on, or null. class_names: the names of a derived class,
  // most derived first; "TSpeedButton" and "TGraphicControl" follow them.
  SpeedButton(Component* owner, QWidget* parent, std::vector<std::string> class_names);

  void SetBounds(int left, int top, int width, int height);
  int Width() const;
  int Height() const;
  void SetEnabled(bool enabled);

  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  // A transparent button shows what lies behind it wherever it draws no face.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // Buttons of one parent that share a group index other than 0 stay down when clicked, one
  // at a time (or none, with AllowAllUp).
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int index);
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool allow);
  bool Down() const { return down_; }
  void SetDown(bool down);

  // NumGlyphs pictures side by side: up, disabled, clicked, down. The bottom-left pixel's
  // colour is transparent.
  const Bitmap& Glyph() const { return glyph_; }
  void SetGlyph(const Bitmap& glyph);
  int NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int count);
  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

  void Click();
  // Paints at once; Invalidate asks for a paint.
  virtual void Repaint();

  // The canvas of the paint in progress; null outside a paint.
  Canvas* GetCanvas() const { return canvas_; }

 protected:
  void WndProc(TMessage& msg) override;
  // The button's look on GetCanvas().
  virtual void Paint();
  virtual void CMMouseEnter(TMessage& msg);
  virtual void CMMouseLeave(TMessage& msg);

  TButtonState FState = TButtonState::bsUp;
  // Set while the mouse is over a flat (or themed) button, so that it paints raised.
  bool FMouseInControl = false;

 private:
  void PaintMessage(TMessage& msg);
  void MouseDown(TMouseButton button, unsigned shift, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(TMouseButton button, unsigned shift, int x, int y);
  bool Inside(int x, int y) const;
  void ReleaseGroup();
  bool IsDownState() const {
    return FState == TButtonState::bsDown || FState == TButtonState::bsExclusive;
  }
  void PaintFace(Canvas& canvas);
  void PaintThemedFace(Canvas& canvas, bool down);
  void PaintGlyphAndCaption(Canvas& canvas, TRect r, int offset);

  bool flat_ = false;
  bool transparent_ = true;
  TColor color_ = clBtnFace;
  int group_index_ = 0;
  bool allow_all_up_ = false;
  bool down_ = false;
  Bitmap glyph_;
  int num_glyphs_ = 1;
  QString caption_;
  TFont font_;
  bool dragging_ = false;
  Canvas* canvas_ = nullptr;
};

}  // namespace qz
