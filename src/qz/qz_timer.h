// A timer that calls its handler every Interval milliseconds from the event loop. It holds
// its tick receiver only while it runs, so a control that starts and stops its timer with
// every press (the spin button) costs nothing while idle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "qz/timer_windows.h"

namespace qz {

// The platform would not give a timer.
class OutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kNotEnoughTimers = "Not enough timers available";

class TQzTimer {
 public:
  using Event = std::function<void(TQzTimer& sender)>;

  // A timer ticking on the Qt event loop of the thread that starts it.
  TQzTimer();
  // A timer whose ticks come from windows.
  explicit TQzTimer(TimerWindows& windows);
  virtual ~TQzTimer();
  TQzTimer(const TQzTimer&) = delete;
  TQzTimer& operator=(const TQzTimer&) = delete;

  // The timer runs exactly when Interval is not 0, Enabled is true and OnTimer is set.
  // Writing Enabled or Interval with its present value changes nothing; another value, or
  // any OnTimer, starts, stops or restarts the period at once. Starting throws
  // OutOfResources when the platform refuses a timer; the timer is stopped then.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t interval_ms);
  const Event& OnTimer() const { return on_timer_; }
  void SetOnTimer(Event on_timer);

  // Free for the owner's use (the spin button carries its extra steps here).
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  // True while the timer holds its receiver and the platform timer is set.
  bool Running() const { return window_ != nullptr; }

 protected:
  // One tick: calls OnTimer.
  virtual void Timer();

 private:
  void Update();
  void Tick();

  TimerWindows& windows_;
  std::uint32_t interval_ = 1000;
  std::unique_ptr<TimerWindow> window_;
  Event on_timer_;
  bool enabled_ = true;
  std::intptr_t tag_ = 0;
};

}  // namespace qz
