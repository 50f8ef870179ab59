/*
 * Paces a loop by sleeping to deadlines one interval apart, keeping only the current deadline and
 * whether a schedule has begun.
 */
#include "host/time/frame_pacer.h"

#include <thread>

namespace host {

FramePacer::FramePacer(int framesPerSecond) : FramePacer(framesPerSecond, Timing{}) {}

FramePacer::FramePacer(int framesPerSecond, Timing timing) : timing_(timing) { SetFrameRate(framesPerSecond); }

void FramePacer::SetFrameRate(int framesPerSecond) {
  interval_ = framesPerSecond > 0
                  ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))
                  : Clock::duration::zero();
  // The old deadline belongs to the former rate, so the next wait begins a new schedule.
  started_ = false;
}

void FramePacer::WaitForNextFrame() {
  if (interval_ == Clock::duration::zero()) return;
  const Clock::time_point now = timing_.now();
  // With a 20 ms interval, a call 30 ms past the deadline moves it to 10 ms ago and returns at
  // once; a call 90 ms past it exceeds the 80 ms limit and restarts.
  if (!started_ || now - deadline_ > kFramesToCatchUp * interval_) {
    // The first frame, or one so late that catching up would mean a burst of frames.
    started_ = true;
    deadline_ = now + interval_;
  } else {
    deadline_ += interval_;
  }
  if (deadline_ > now) timing_.sleepUntil(deadline_);
}

void FramePacer::SleepUntil(Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

}  // namespace host
