#pragma once

#include <chrono>

namespace host {

// Keeps a run loop at a steady frame rate by sleeping until each frame's deadline. The
// deadlines advance by one interval at a time, so the time a frame spends on its work
// does not push the next one later and the rate holds over minutes: after a late frame
// the next ones start at once until the loop is back on its schedule. A loop that falls
// further behind than a few frames (a stall, a debugger) starts a new schedule instead
// of rushing through a burst of frames to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The time source and the sleep, replaceable so that a test can drive a fake clock.
  struct Timing {
    Clock::time_point (*now)() = &Clock::now;
    void (*sleepUntil)(Clock::time_point) = &SleepUntil;
  };

  explicit FramePacer(int framesPerSecond);
  FramePacer(int framesPerSecond, Timing timing);

  // 0 or less: no pacing, every wait returns at once.
  void SetFrameRate(int framesPerSecond);
  Clock::duration Interval() const { return interval_; }

  // Returns when the next frame is due.
  void WaitForNextFrame();

 private:
  static void SleepUntil(Clock::time_point deadline);
  // How many intervals behind its schedule the loop may be and still catch up.
  static constexpr int kFramesToCatchUp = 4;

  Timing timing_;
  Clock::duration interval_{};
  Clock::time_point deadline_{};
  bool started_ = false;
};

}  // namespace host
