#pragma once

#include <cstdint>

namespace host {

// Game time as components see it. The engine advances it once per frame by a frame
// length it is given, so tests and headless runs are deterministic; a windowed run
// simply passes the measured length.
class Clock {
 public:
  static constexpr float kDefaultFixedDelta = 0.02f;
  // A frame longer than this is cut so a stall does not turn into a burst of fixed steps.
  static constexpr float kMaximumDelta = 1.0f / 3.0f;

  // Scaled seconds of the current frame; inside a fixed step the fixed step length.
  float DeltaTime() const { return inFixedStep_ ? fixedDelta_ * timeScale_ : delta_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  float FixedDeltaTime() const { return fixedDelta_; }
  void SetFixedDeltaTime(float seconds) { fixedDelta_ = seconds > 0 ? seconds : kDefaultFixedDelta; }
  // Scaled seconds since the start.
  float Time() const { return static_cast<float>(time_); }
  double TimeAsDouble() const { return time_; }
  // Unscaled seconds since the start.
  float UnscaledTime() const { return static_cast<float>(unscaledTime_); }
  float RealtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  uint64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  // Engine side.
  void BeginFrame(float unscaledSeconds);
  // Takes one due fixed step from the accumulator; false when none is due.
  bool TakeFixedStep();
  void SetInFixedStep(bool inside) { inFixedStep_ = inside; }

 private:
  float delta_ = 0;
  float unscaledDelta_ = 0;
  float fixedDelta_ = kDefaultFixedDelta;
  float timeScale_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedAccumulator_ = 0;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace host
