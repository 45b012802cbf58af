/*
 * Checks TQzTimer first against CountingWindows and then against the real default windows on a Qt
 * event loop. CountingWindows is a fake that counts the windows it hands out, those still alive
 * and each interval set, and it can refuse a timer. The timer holds a window only while it is
 * enabled, has a handler and has a non-zero interval. A refusal throws OutOfResources and leaves
 * no window held.
 */
#include "qz/qz_timer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "qz/exception_handler.h"

namespace {

using qz::TQzTimer;

// Receivers that only count what the timer asks of them, and may refuse a timer.
class CountingWindows : public qz::TimerWindows {
 public:
  int allocated = 0;
  // Raised by each Window's constructor and lowered by its destructor, so it counts the windows
  // not yet destroyed.
  int live = 0;
  bool refuse = false;
  std::vector<std::uint32_t> set_timers;  // every SetTimer, with its interval

  // The callback is dropped, so these windows never tick; only the real timers further down do.
  std::unique_ptr<qz::TimerWindow> Allocate(std::function<void()>) override {
    ++allocated;
    return std::make_unique<Window>(*this);
  }

 private:
  class Window : public qz::TimerWindow {
   public:
    explicit Window(CountingWindows& owner) : owner_(owner) { ++owner_.live; }
    ~Window() override { --owner_.live; }
    bool SetTimer(std::uint32_t interval_ms) override {
      owner_.set_timers.push_back(interval_ms);
      // Returns false when refusing, which the timer turns into OutOfResources.
      return !owner_.refuse;
    }
    void KillTimer() override {}

   private:
    CountingWindows& owner_;
  };
};

void Nothing(TQzTimer&) {}

TEST(TQzTimer, HoldsAWindowOnlyOnceItHasAHandler) {
  CountingWindows windows;
  TQzTimer timer(windows);
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(windows.live, 0);
  timer.SetOnTimer(Nothing);
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(windows.live, 1);
  EXPECT_EQ(windows.set_timers, (std::vector<std::uint32_t>{1000}));
}

TEST(TQzTimer, OnlyANewIntervalRestartsThePeriod) {
  CountingWindows windows;
  TQzTimer timer(windows);
  timer.SetOnTimer(Nothing);
  timer.SetInterval(1000);
  timer.SetEnabled(true);
  // Setting the same interval, or enabling again, re-arms nothing. The new interval 250 re-arms
  // the same window, so only one was ever allocated.
  EXPECT_EQ(windows.set_timers.size(), 1u);
  timer.SetInterval(250);
  EXPECT_EQ(windows.set_timers, (std::vector<std::uint32_t>{1000, 250}));
  EXPECT_EQ(windows.allocated, 1);
}

TEST(TQzTimer, IntervalZeroGivesTheWindowBackAndALaterIntervalTakesANewOne) {
  CountingWindows windows;
  TQzTimer timer(windows);
  timer.SetOnTimer(Nothing);
  // Interval 0 gives the window back, and 40 then takes a second one.
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(windows.live, 0);
  timer.SetInterval(40);
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(windows.allocated, 2);
  EXPECT_EQ(windows.live, 1);
}

TEST(TQzTimer, StopsWhenDisabledOrWithoutHandlerOrFreed) {
  CountingWindows windows;
  {
    TQzTimer timer(windows);
    timer.SetOnTimer(Nothing);
    timer.SetEnabled(false);
    EXPECT_EQ(windows.live, 0);
    timer.SetEnabled(true);
    timer.SetOnTimer(nullptr);
    EXPECT_EQ(windows.live, 0);
    timer.SetOnTimer(Nothing);
    EXPECT_EQ(windows.live, 1);
  }
  // Leaving the scope destroys the timer, which gives its window back.
  EXPECT_EQ(windows.live, 0);
}

TEST(TQzTimer, ARefusedTimerThrowsAndHoldsNoWindow) {
  CountingWindows windows;
  windows.refuse = true;
  TQzTimer timer(windows);
  try {
    timer.SetOnTimer(Nothing);
    ADD_FAILURE() << "no error";
  } catch (const qz::OutOfResources& e) {
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(windows.live, 0);

  windows.refuse = false;
  timer.SetInterval(20);
  ASSERT_TRUE(timer.Running());
  // Refusing a re-arm throws as well, and drops the window the timer held.
  windows.refuse = true;
  EXPECT_THROW(timer.SetInterval(30), qz::OutOfResources);
  EXPECT_FALSE(timer.Running());
  EXPECT_EQ(windows.live, 0);
}

// Runs the event loop until the timer stops (or a generous guard ends a broken test).
void RunUntilStopped(TQzTimer& timer) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!timer.Running()) loop.quit();
  });
  // Polls every millisecond; the single shot ends the loop after 20 seconds at most.
  poll.start(1);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
}

TEST(TQzTimer, TicksOnTheEventLoopUntilItsHandlerStopsIt) {
  TQzTimer timer;
  timer.SetInterval(5);
  int ticks = 0;
  timer.SetOnTimer([&](TQzTimer& sender) {
    EXPECT_EQ(&sender, &timer);
    if (++ticks == 3) sender.SetEnabled(false);
  });
  ASSERT_TRUE(timer.Running());
  RunUntilStopped(timer);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.Running());
}

TEST(TQzTimer, AnErrorOfTheHandlerGoesToTheProgramAndTheTimerGoesOn) {
  std::vector<std::string> errors;
  // The previous handler is returned here and put back at the end, so later tests keep it.
  const qz::ExceptionHandler before = qz::SetExceptionHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
  });
  TQzTimer timer;
  timer.SetInterval(5);
  int ticks = 0;
  timer.SetOnTimer([&](TQzTimer& sender) {
    // The timer is disabled on the third tick. The error thrown on the first tick does not stop
    // the ticks in between.
    if (++ticks == 3) sender.SetEnabled(false);
    if (ticks == 1) throw std::runtime_error("first tick failed");
  });
  RunUntilStopped(timer);
  qz::SetExceptionHandler(before);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(errors, (std::vector<std::string>{"first tick failed"}));
}

TEST(TQzTimer, AHandlerMayFreeItsOwnTimer) {
  auto timer = std::make_unique<TQzTimer>();
  timer->SetInterval(5);
  bool ticked = false;
  timer->SetOnTimer([&](TQzTimer&) {
    ticked = true;
    // Destroys the timer from inside its own handler; the poll then finds the pointer empty and
    // ends the loop.
    timer.reset();
  });
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!timer) loop.quit();
  });
  poll.start(1);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(timer);
}

}  // namespace
