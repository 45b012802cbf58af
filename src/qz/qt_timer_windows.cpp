/*
 * Supplies Qt-backed timer windows. Each QtTimerWindow owns a TickReceiver QObject, whose
 * QBasicTimer delivers timerEvent calls that run the tick callback. When a window is destroyed
 * from inside its own tick, the receiver's deletion is put off to the event loop. QtTimerWindows
 * hands out one shared factory.
 */
#include <QBasicTimer>
#include <QObject>
#include <QTimerEvent>
#include <algorithm>
#include <climits>

#include "qz/timer_windows.h"

namespace qz {
namespace {

// Receives the timer events of one running timer.
class TickReceiver : public QObject {
 public:
  explicit TickReceiver(std::function<void()> on_tick) : on_tick_(std::move(on_tick)) {}

  QBasicTimer timer;
  bool ticking = false;  // inside on_tick_, where this object may not be deleted
  std::function<void()> on_tick_;

 protected:
  void timerEvent(QTimerEvent* event) override {
    // Events from any other timer, and ticks after the callback was dropped, are ignored.
    if (event->timerId() != timer.timerId() || !on_tick_) return;
    ticking = true;
    // A copy: the tick may give back the window, which drops on_tick_.
    const std::function<void()> on_tick = on_tick_;
    on_tick();
    ticking = false;
  }
};

class QtTimerWindow : public TimerWindow {
 public:
  explicit QtTimerWindow(std::function<void()> on_tick)
      : receiver_(new TickReceiver(std::move(on_tick))) {}

  ~QtTimerWindow() override {
    receiver_->timer.stop();
    receiver_->on_tick_ = nullptr;
    // Deleting the receiver while its timerEvent is still on the stack would free the running
    // object, so deleteLater waits until control is back in the event loop.
    if (receiver_->ticking) {
      receiver_->deleteLater();
    } else {
      delete receiver_;
    }
  }

  bool SetTimer(std::uint32_t interval_ms) override {
    // QBasicTimer takes an int, so intervals above INT_MAX are clamped to it instead of wrapping
    // negative.
    const int interval = static_cast<int>(std::min<std::uint32_t>(interval_ms, INT_MAX));
    receiver_->timer.start(interval, receiver_);
    // isActive reports whether Qt accepted the timer, so the caller can treat a refusal as a
    // failure.
    return receiver_->timer.isActive();
  }

  void KillTimer() override { receiver_->timer.stop(); }

 private:
  TickReceiver* receiver_;
};

class QtWindows : public TimerWindows {
 public:
  std::unique_ptr<TimerWindow> Allocate(std::function<void()> on_tick) override {
    return std::make_unique<QtTimerWindow>(std::move(on_tick));
  }
};

}  // namespace

TimerWindows& QtTimerWindows() {
  static QtWindows windows;
  return windows;
}

}  // namespace qz
