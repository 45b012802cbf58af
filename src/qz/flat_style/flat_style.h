// A component placed once on a form that frames every edit-like control of it: a global
// controller that chooses its targets by class, follows each target's state (enabled, mouse
// over it, focused, left button or space held) from its messages and draws one of two edit
// painters over the control after the control painted itself: FrameHotTrack while the mouse is
// over it or it has the focus, Frame otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "qz/hooks/global_win_controller.h"
#include "qz/painters/edit_painter.h"

namespace qz {

class Canvas;

// Bit n of the hook's data word is member n.
enum TQzControlStateFlag : std::int32_t {
  QzcsEnabled = 1 << 0,
  QzcsMouseIn = 1 << 1,
  QzcsFocused = 1 << 2,
  QzcsMouseDown = 1 << 3,
  QzcsSpaceDown = 1 << 4,
};
using TQzControlState = std::int32_t;

using TQzPaintProc = std::function<void(Control* target, Canvas& c, TQzControlState state)>;
using TQzPaintEvent = std::function<void(Component* sender, Control* target, Canvas& canvas,
                                         TQzControlState state, const TQzPaintProc& default_paint)>;

class TQzFlatStyle : public TQzCustomGlobalWinController {
 public:
  explicit TQzFlatStyle(Component* owner);
  ~TQzFlatStyle() override;

  TQzEditPainter& Frame() { return *frame_; }
  TQzEditPainter& FrameHotTrack() { return *frame_hot_track_; }
  // Take over value's settings; the own painters keep their own (empty) change handlers, so a
  // change shows at each target's next paint.
  void SetFrame(const TQzEditPainter& value);
  void SetFrameHotTrack(const TQzEditPainter& value);

  // Draws the frame in place of the default painting; default_paint draws it as without.
  TQzPaintEvent OnPaint;

  // The state of c as the desktop shows it now.
  TQzControlState ReadControlState(Control* c) const;
  void PaintTarget(Control* target, TQzControlState state);
  void DefaultPaint(Control* target, Canvas& c, TQzControlState state);

 protected:
  bool IsTarget(Control* c, std::int32_t& data) override;
  void TargetWndProc(TQzWPM* sender, TMessage& msg, std::int32_t& data,
                     const TWndMethod& next) override;

 private:
  bool IsHot(TQzControlState state) const;
  static void TakeSettings(TQzEditPainter& own, const TQzEditPainter& value);

  std::unique_ptr<TQzEditPainter> frame_;
  std::unique_ptr<TQzEditPainter> frame_hot_track_;
};

}  // namespace qz
