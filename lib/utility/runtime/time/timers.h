#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/scene/component.h"
#include "host/util/event.h"

namespace Kovra::Timex::X5355 {

using TimeSpan = std::chrono::duration<double>;
using UtcTime = std::chrono::system_clock::time_point;

class IReadOnlyCyclicTimer {
 public:
  virtual ~IReadOnlyCyclicTimer() = default;
  virtual TimeSpan TimeToNextTick() const = 0;
  virtual TimeSpan TimeSinceLastTick() const = 0;
  virtual int CyclesSinceBase() const = 0;
};

class ICyclicTimer : public IReadOnlyCyclicTimer {
 public:
  virtual void ResetBase(UtcTime base) = 0;
};

// A callback timer driven by Update; the callback gets the timer, then the tick list runs.
class BaseTimer : public ICyclicTimer {
 public:
  using Callback = std::function<void(BaseTimer&)>;
  using TickEvent = host::Event<>;

  BaseTimer(Callback callback, bool repeating) : _callback(std::move(callback)), repeating_(repeating) {}

  TickEvent& TimerTickOccured() { return timerTickOccured; }
  bool Finished() const { return finished_; }
  void SetFinished(bool finished) { finished_ = finished; }
  bool Repeating() const { return repeating_; }
  void SetRepeating(bool repeating) { repeating_ = repeating; }
  bool IgnoresTimeScale() const { return ignoresTimeScale_; }
  void SetIgnoresTimeScale(bool ignores) { ignoresTimeScale_ = ignores; }

  // Raises System::NotImplementedException: a frame timer has no base time.
  void ResetBase(UtcTime base) override;
  void Stop() { finished_ = true; }
  void CallCallback();
  virtual void Update() = 0;

 private:
  Callback _callback;
  TickEvent timerTickOccured;
  bool finished_ = false;
  bool repeating_;
  bool ignoresTimeScale_ = false;
};

// Ticks every deltaTime seconds of game (or unscaled) frame time, the first time after
// firstCycleDeltaTime when that is positive. A repeating timer needs a positive cycle
// (System::ArgumentOutOfRangeException otherwise).
class Timer : public BaseTimer {
 public:
  Timer(float deltaTime, Callback callback);
  Timer(float deltaTime, Callback callback, bool repeating, float firstCycleDeltaTime, bool ignoreTimescale = false);

  TimeSpan TimeToNextTick() const override { return TimeSpan(_timeToNextTick); }
  TimeSpan TimeSinceLastTick() const override { return TimeSpan(_delta - _timeToNextTick); }
  int CyclesSinceBase() const override { return _cycleCounter; }
  void ResetCycleCount() { _cycleCounter = 0; }
  // Advances by the current frame's duration; a timer that fell behind ticks once for
  // every cycle it owes. Only a cycle too small to change the time owed in float (or an
  // endless time owed) ticks once and drops the rest (with one warning per timer).
  void Update() override;
  // The same with a given frame duration.
  void Update(float frameSeconds);

 private:
  void DropOwedTicks();

  float _delta;
  float _timeToNextTick;
  int _cycleCounter = 0;
  bool _warnedOfDroppedTicks = false;
};

class ITimerRunner {
 public:
  virtual ~ITimerRunner() = default;
  virtual std::shared_ptr<Timer> FireTimer(float time, BaseTimer::Callback callback, bool repeating,
                                           float firstCycleTime, bool ignoreTimescale) = 0;
};

// Updates its timers every frame and drops the finished ones. A timer whose callback
// throws is logged and does not keep the others from their frame.
class TimerRunner : public host::Component, public ITimerRunner {
 public:
  std::shared_ptr<Timer> FireTimer(float time, BaseTimer::Callback callback, bool repeating = false,
                                   float firstCycleTime = 0, bool ignoreTimescale = false) override;
  void Add(std::shared_ptr<BaseTimer> timer) { _timers.push_back(std::move(timer)); }
  size_t Count() const { return _timers.size(); }

 protected:
  void OnUpdate() override;

 private:
  std::vector<std::shared_ptr<BaseTimer>> _timers;
};

// Cycle counts derived from the UTC clock, without being updated. The cycle must be
// positive (System::ArgumentOutOfRangeException otherwise).
class PassiveCyclicTimer : public ICyclicTimer {
 public:
  PassiveCyclicTimer(double lastGainSecondsAgo, double duration);

  double SecondsSinceBase() const;
  int CyclesSinceBase() const override;
  TimeSpan TimeSinceLastTick() const override;
  TimeSpan TimeToNextTick() const override;
  void ResetBase(UtcTime base) override { _utcBaseTime = base; }

 private:
  // Seconds held as a double: a base centuries away is no overflow of the clock's ticks.
  std::chrono::time_point<std::chrono::system_clock, TimeSpan> _utcBaseTime;
  double _cycleDuration;
};

}  // namespace Kovra::Timex::X5355

namespace Kovra::Timex {

// Unscaled engine time.
class RealTime {
 public:
  static float time();
  static float deltaTime();
};

// A game-time stopwatch.
class TimeHelper {
 public:
  void StartTimer();
  float ElapsedTime() const;

 private:
  float startTime = 0;
};

// Logs time stamps and the intervals between them through the library logger, while its
// switch is on and its level lets normal lines through.
class TimeMesurement {
 public:
  static void Log(const std::string& momentInfo);

 private:
  inline static float lastTime = -1;
};

}  // namespace Kovra::Timex

namespace Kovra::Pemdra {

// Lap times in whole milliseconds on a monotonic clock.
class MMStopwatch {
 public:
  explicit MMStopwatch(bool autoStart = false);
  void Start();
  int64_t ElapsedSinceLastCheck();
  void Reset();
  void Stop();
  // Logs "identifier = lap".
  void Mark(const std::string* identifier);
  void Mark(const std::string& identifier) { Mark(&identifier); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration Elapsed() const;

  bool running = false;
  Clock::time_point startedAt;
  Clock::duration accumulated{};
  int64_t lastElapsedMilliseconds = 0;
};

// Seconds since first use, process-wide.
class MMTime {
 public:
  static float SecondsSinceStart();
  float GetElapsedSeconds() const;
  // Back to zero, counting on from there.
  void Reset();
  static MMTime& Instance();

 private:
  MMTime();
  std::chrono::steady_clock::time_point startedAt;
};

}  // namespace Kovra::Pemdra
