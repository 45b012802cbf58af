#include "qz/flat_style/flat_style.h"

#include <QWidget>

#include "qz/base/canvas.h"
#include "qz/base/control.h"
#include "qz/base/environment.h"
#include "qz/hooks/win_proc_man.h"

namespace qz {

namespace {

// Sets or clears bit in state; true when that changed it.
bool Put(std::int32_t& state, std::int32_t bit, bool on) {
  const std::int32_t old = state;
  state = on ? (state | bit) : (state & ~bit);
  return state != old;
}

}  // namespace

TQzFlatStyle::TQzFlatStyle(Component* owner)
    : TQzCustomGlobalWinController(owner, {"TQzFlatStyle"}),
      frame_(std::make_unique<TQzEditPainter>()),
      frame_hot_track_(std::make_unique<TQzEditPainter>()) {
  frame_hot_track_->SetEnabled(false);
  SetExcepting({"TQzSpinEdit", "TCustomComboBoxEx"});
  SetTargets({"TCustomEdit", "TCustomCombo", "TCustomListBox", "TCustomTreeView", "TCustomListView",
              "TDateTimePicker", "TDirectoryOutline", "TCustomHotKey"});
}

TQzFlatStyle::~TQzFlatStyle() {
  // The hooks reach the painters; they go before the painters do.
  Deactivate();
  UnhookNoted();
}

void TQzFlatStyle::TakeSettings(TQzEditPainter& own, const TQzEditPainter& value) {
  // Assigning copies the change handler too, and that handler belongs to value's owner, which
  // may be gone by the time the own painter changes next.
  TQzPainterNotifyEvent keep = std::move(own.OnChange);
  own.Assign(value);
  own.OnChange = std::move(keep);
}

void TQzFlatStyle::SetFrame(const TQzEditPainter& value) {
  TakeSettings(*frame_, value);
}

void TQzFlatStyle::SetFrameHotTrack(const TQzEditPainter& value) {
  TakeSettings(*frame_hot_track_, value);
}

bool TQzFlatStyle::IsTarget(Control* c, std::int32_t& data) {
  if (!c->InheritsFrom("TWinControl") || !TQzCustomGlobalWinController::IsTarget(c, data)) {
    return false;
  }
  data = ReadControlState(c);
  return true;
}

TQzControlState TQzFlatStyle::ReadControlState(Control* c) const {
  TQzControlState state = 0;
  if (c->Enabled()) state |= QzcsEnabled;
  const InputState& input = Input();
  const QWidget* own = c->Widget();
  for (const QWidget* w = input.WidgetAt(input.CursorPos()); w && own; w = w->parentWidget()) {
    if (w != own) continue;
    state |= QzcsMouseIn;
    if (input.LeftButtonDown()) state |= QzcsMouseDown;
    break;
  }
  if (c->Focused()) {
    state |= QzcsFocused;
    if (input.SpaceDown()) state |= QzcsSpaceDown;
  }
  return state;
}

void TQzFlatStyle::TargetWndProc(TQzWPM* sender, TMessage& msg, std::int32_t& data,
                                 const TWndMethod& next) {
  auto* man = dynamic_cast<TQzWinProcMan*>(sender);
  Control* target = man && man->ControlAlive() ? man->GetControl() : nullptr;
  bool changed = false;
  switch (msg.Msg) {
    case WM_SETFOCUS:
      changed = Put(data, QzcsFocused, true);
      break;
    case WM_KILLFOCUS:
      changed = Put(data, QzcsFocused, false);
      break;
    case WM_ENABLE:
      changed = Put(data, QzcsEnabled, msg.WParam != 0);
      break;
    case WM_PAINT:
    case WM_NCPAINT:
      changed = true;
      break;
    case WM_KEYDOWN:
      if ((msg.WParam & 0xFFFF) == 32) Put(data, QzcsSpaceDown, true);
      break;
    case WM_KEYUP:
      if ((msg.WParam & 0xFFFF) == 32) Put(data, QzcsSpaceDown, false);
      break;
    case WM_LBUTTONDOWN:
      Put(data, QzcsMouseDown, true);
      break;
    case WM_LBUTTONUP:
      Put(data, QzcsMouseDown, false);
      break;
    case CM_MOUSEENTER:
      changed = Put(data, QzcsMouseIn, true);
      break;
    case CM_MOUSELEAVE:
      // A control inside the target reports its own leave here too, while the mouse may still
      // be over the target.
      if (msg.LParam == 0 || msg.LParam == reinterpret_cast<std::intptr_t>(target)) {
        changed = Put(data, QzcsMouseIn, false);
      }
      break;
    default:
      break;
  }
  if (target && target->Widget()) {
    if (Put(data, QzcsEnabled, target->Enabled())) changed = true;
    if (Put(data, QzcsFocused, target->Focused())) changed = true;
  }
  // The state is copied: the message may unhook the target and take its data word with it.
  const TQzControlState state = data;
  TQzCustomGlobalWinController::TargetWndProc(sender, msg, data, next);
  if (changed && target && man->ControlAlive() && !target->HasState(csDestroying)) {
    PaintTarget(target, state);
  }
}

bool TQzFlatStyle::IsHot(TQzControlState state) const {
  return frame_hot_track_->CanPaint() && (state & QzcsEnabled) &&
         (state & (QzcsMouseIn | QzcsFocused));
}

void TQzFlatStyle::PaintTarget(Control* target, TQzControlState state) {
  if (!OnPaint && !IsHot(state) && !frame_->CanPaint()) return;
  // Qt draws on a widget only inside its paint. Outside one, the control is asked to paint,
  // and that paint's message draws the frame of the state it then has.
  if (!target->InPaint()) {
    target->Invalidate();
    return;
  }
  // The frame goes over the whole window, border included.
  target->PaintWindow([this, target, state](Canvas& canvas) {
    if (OnPaint) {
      OnPaint(this, target, canvas, state,
              [this](Control* t, Canvas& c, TQzControlState s) { DefaultPaint(t, c, s); });
    } else {
      DefaultPaint(target, canvas, state);
    }
  });
}

void TQzFlatStyle::DefaultPaint(Control* target, Canvas& c, TQzControlState state) {
  const QWidget* w = target->Widget();
  if (!w) return;
  const TRect r{0, 0, w->width(), w->height()};
  if (IsHot(state)) {
    frame_hot_track_->PaintFrame(c, r);
  } else if (frame_->CanPaint()) {
    frame_->PaintFrame(c, r);
  }
}

}  // namespace qz
