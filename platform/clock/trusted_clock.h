#pragma once

#include <chrono>
#include <optional>

namespace platform {

// A clock the player cannot wind forward by changing the device's time. Timers that pay
// out rewards read it instead of the device clock.
class ITrustedClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~ITrustedClock() = default;
  // Nothing until the clock has a time it trusts.
  virtual std::optional<TimePoint> Now() = 0;
};

// Desktop stand-in: the device clock, never allowed to run backwards within one run.
class GuardedSystemClock : public ITrustedClock {
 public:
  std::optional<TimePoint> Now() override;

 private:
  std::optional<TimePoint> latest_;
};

// Test stand-in: answers whatever it is told, or nothing.
class ScriptedTrustedClock : public ITrustedClock {
 public:
  std::optional<TimePoint> Now() override { return now_; }
  void Set(std::optional<TimePoint> now) { now_ = now; }
  void Advance(std::chrono::seconds amount) {
    if (now_) *now_ += amount;
  }

 private:
  std::optional<TimePoint> now_;
};

}  // namespace platform
