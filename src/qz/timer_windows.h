// The platform side of a message timer: a small receiver of timer ticks that a timer holds
// only while it runs. Qt's event loop drives the real one; tests may count and refuse.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qz {

class TimerWindow {
 public:
  virtual ~TimerWindow() = default;
  // Starts the ticks every interval_ms milliseconds, or starts their period anew when they
  // run. False when the platform refuses a timer; no ticks come then.
  virtual bool SetTimer(std::uint32_t interval_ms) = 0;
  // Stops the ticks.
  virtual void KillTimer() = 0;
};

class TimerWindows {
 public:
  virtual ~TimerWindows() = default;
  // A new receiver whose ticks call on_tick, with no timer set yet. Destroying it (also from
  // inside on_tick) stops its ticks for good.
  virtual std::unique_ptr<TimerWindow> Allocate(std::function<void()> on_tick) = 0;
};

// The receivers that tick on the Qt event loop of the calling thread.
TimerWindows& QtTimerWindows();

}  // namespace qz
