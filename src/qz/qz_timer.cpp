/*
 * Every setter goes through Update, which compares the wanted running state with the TimerWindow
 * it holds and then allocates, restarts or drops that window. Ticks arrive through Tick, which
 * keeps exceptions away from the event loop, and Timer then calls the handler.
 */
#include "qz/qz_timer.h"

#include <utility>

#include "qz/exception_handler.h"

namespace qz {

TQzTimer::TQzTimer() : TQzTimer(QtTimerWindows()) {}

TQzTimer::TQzTimer(TimerWindows& windows) : windows_(windows) {}

TQzTimer::~TQzTimer() {
  // Clearing enabled_ first makes Update drop the window, so no tick is left to reach a destroyed
  // timer.
  enabled_ = false;
  Update();
}

void TQzTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TQzTimer::SetInterval(std::uint32_t interval_ms) {
  if (interval_ms == interval_) return;
  interval_ = interval_ms;
  Update();
}

void TQzTimer::SetOnTimer(Event on_timer) {
  on_timer_ = std::move(on_timer);
  Update();
}

void TQzTimer::Timer() {
  if (on_timer_) {
    // A copy: the handler may replace OnTimer while it runs.
    const Event on_timer = on_timer_;
    on_timer(*this);
  }
}

void TQzTimer::Tick() {
  // Ticks come from the event loop, which no exception may cross; the timer keeps running.
  try {
    Timer();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TQzTimer::Update() {
  const bool active = interval_ != 0 && enabled_ && on_timer_;
  if (window_) {
    // Killing the timer first means every restart begins a full new period.
    window_->KillTimer();
    if (!active) {
      window_.reset();
      return;
    }
    if (!window_->SetTimer(interval_)) {
      window_.reset();
      throw OutOfResources(kNotEnoughTimers);
    }
    return;
  }
  if (!active) return;
  // The window is stored only after SetTimer succeeds, so a refusal leaves Running false.
  std::unique_ptr<TimerWindow> window = windows_.Allocate([this] { Tick(); });
  if (!window->SetTimer(interval_)) throw OutOfResources(kNotEnoughTimers);
  window_ = std::move(window);
}

}  // namespace qz
