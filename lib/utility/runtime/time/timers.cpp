/*
 * Measures time against several clocks. Timer counts down engine frame time and fires callbacks,
 * with TimerRunner updating it each frame, while PassiveCyclicTimer works out its cycles from the
 * system clock whenever it is asked. The stopwatch and MMTime read a monotonic clock, so changes
 * to the system time don't affect them; RealTime, TimeHelper and TimeMesurement read the engine's
 * clock. Callbacks run inside Update, so they may stop their timer, fire new ones or even destroy
 * the runner.
 */
#include "lib/utility/runtime/time/timers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/loc/format.h"
#include "host/log/log.h"
#include "lib/utility/runtime/components/library_log.h"

namespace Kovra::Timex::X5355 {

void BaseTimer::ResetBase(UtcTime) { throw System::NotImplementedException("BaseTimer cannot reset base time"); }

void BaseTimer::CallCallback() {
  if (_callback) _callback(*this);
  timerTickOccured.Raise();
}

Timer::Timer(float deltaTime, Callback callback) : Timer(deltaTime, std::move(callback), false, 0, false) {}

Timer::Timer(float deltaTime, Callback callback, bool repeating, float firstCycleDeltaTime, bool ignoreTimescale)
    : BaseTimer(std::move(callback), repeating),
      _delta(deltaTime),
      _timeToNextTick(firstCycleDeltaTime > 0 ? firstCycleDeltaTime : deltaTime) {
  // A repeating cycle of no length would tick forever inside one update.
  if (repeating && !(deltaTime > 0)) {
    throw System::ArgumentOutOfRangeException("A repeating timer needs a positive cycle", "deltaTime");
  }
  SetIgnoresTimeScale(ignoreTimescale);
}

void Timer::Update() {
  const host::Clock& clock = host::Engine::Current().Time();
  Update(IgnoresTimeScale() ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void Timer::Update(float frameSeconds) {
  _timeToNextTick -= frameSeconds;
  if (_timeToNextTick > 0 || std::isnan(_timeToNextTick)) return;
  auto scheduleNext = [this] {
    if (Repeating()) {
      // Adding the cycle to what is left carries the overshoot on. With a cycle of 0.5 and 0.5 to
      // go, a frame of 1.2 leaves -0.7; two ticks bring it to -0.2 and then 0.3, where the loop
      // ends.
      _timeToNextTick += _delta;
    } else {
      SetFinished(true);
    }
  };
  while (!Finished()) {
    ++_cycleCounter;
    const float before = _timeToNextTick;
    try {
      CallCallback();
    } catch (...) {
      // The tick happened: a failing callback must not make it fire again every frame.
      scheduleNext();
      throw;
    }
    scheduleNext();
    if (Finished() || _timeToNextTick > 0) break;
    // A cycle too small to change the time owed (or an endless time owed) would never
    // catch up; a cycle that does change it, however short, ticks on to the end.
    if (!(_timeToNextTick > before)) {
      DropOwedTicks();
      break;
    }
  }
}

void Timer::DropOwedTicks() {
  // The ticks still owed are dropped, the phase within the cycle kept.
  if (!_warnedOfDroppedTicks) {
    host::Log::Warning(host::Format(
        "Timer: a cycle of {0} s cannot catch up with {1} s owed; the ticks owed are dropped", _delta, -_timeToNextTick));
    _warnedOfDroppedTicks = true;
  }
  const double owed = -static_cast<double>(_timeToNextTick);
  const double delta = _delta;
  // The next tick keeps to the regular rhythm: 1.2 s owed at a cycle of 0.5 is 0.2 into the
  // current cycle, so 0.3 remains. An endless debt has no phase, and a whole cycle is waited.
  const float next = std::isfinite(owed) ? static_cast<float>(delta - std::fmod(owed, delta)) : _delta;
  _timeToNextTick = next > 0 ? next : _delta;
}

std::shared_ptr<Timer> TimerRunner::FireTimer(float time, BaseTimer::Callback callback, bool repeating,
                                              float firstCycleTime, bool ignoreTimescale) {
  auto timer = std::make_shared<Timer>(time, std::move(callback), repeating, firstCycleTime, ignoreTimescale);
  _timers.push_back(timer);
  return timer;
}

void TimerRunner::OnUpdate() {
  // The loop runs over a copy, since a callback may add timers, which could invalidate iterators
  // into _timers. Timers added this way get their first update from the runner in the next frame.
  const std::vector<std::shared_ptr<BaseTimer>> snapshot = _timers;
  const host::LifeHandle life = Life();
  for (const auto& timer : snapshot) {
    try {
      timer->Update();
    } catch (const std::exception& error) {
      host::Log::Error(std::string("Timer callback failed: ") + error.what(), Object().Name());
    }
    // A callback may have destroyed this runner. The handle is a local, so it can be asked without
    // touching the members, and _timers must not be reached after that.
    if (!life.Alive()) return;
  }
  std::erase_if(_timers, [](const std::shared_ptr<BaseTimer>& timer) { return timer->Finished(); });
}

PassiveCyclicTimer::PassiveCyclicTimer(double lastGainSecondsAgo, double duration)
    : _utcBaseTime(std::chrono::system_clock::now() - TimeSpan(lastGainSecondsAgo)),
      _cycleDuration(duration) {
  if (!(duration > 0)) throw System::ArgumentOutOfRangeException("The cycle must be positive", "duration");
}

double PassiveCyclicTimer::SecondsSinceBase() const {
  return std::chrono::duration_cast<TimeSpan>(std::chrono::system_clock::now() - _utcBaseTime).count();
}

int PassiveCyclicTimer::CyclesSinceBase() const {
  // A count beyond the int range saturates instead of wrapping.
  const double cycles = std::trunc(SecondsSinceBase() / _cycleDuration);
  if (std::isnan(cycles)) return 0;
  // Clamped before the cast, because converting a double outside the int range is undefined.
  return static_cast<int>(std::clamp(cycles, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

TimeSpan PassiveCyclicTimer::TimeSinceLastTick() const {
  // With a base 25 s back and a cycle of 10, CyclesSinceBase gives 2, this gives 5 and
  // TimeToNextTick the other 5.
  return TimeSpan(std::fmod(SecondsSinceBase(), _cycleDuration));
}

TimeSpan PassiveCyclicTimer::TimeToNextTick() const { return TimeSpan(_cycleDuration) - TimeSinceLastTick(); }

}  // namespace Kovra::Timex::X5355

namespace Kovra::Timex {

float RealTime::time() { return host::Engine::Current().Time().RealtimeSinceStartup(); }
float RealTime::deltaTime() { return host::Engine::Current().Time().UnscaledDeltaTime(); }

void TimeHelper::StartTimer() { startTime = host::Engine::Current().Time().Time(); }
float TimeHelper::ElapsedTime() const { return host::Engine::Current().Time().Time() - startTime; }

void TimeMesurement::Log(const std::string& momentInfo) {
  if (lastTime == -1) lastTime = RealTime::time();
  const float now = RealTime::time();
  // At 3725.5 s, minutes comes to 62 and hours to 1, so the figures logged are 1, 2 and 5.5.
  const float minutes = (now - std::fmod(now, 60.0f)) / 60.0f;
  const float hours = (minutes - std::fmod(minutes, 60.0f)) / 60.0f;
  const float minuteFigure = minutes - hours * 60.0f;
  const float secondFigure = now - minutes * 60.0f;
  if (Debugx::LibraryLog::debug) {
    Debugx::LibraryLog::Info(host::Format("TIME :: {0}:{1}:{2} | {3}", hours, minuteFigure, secondFigure, momentInfo));
    Debugx::LibraryLog::Info(host::Format("PERIOD TIME :: {0} | {1}", RealTime::time() - lastTime, momentInfo));
  }
  // Updated with the switch off too, so the first interval logged after turning it on starts at
  // the previous call.
  lastTime = RealTime::time();
}

}  // namespace Kovra::Timex

namespace Kovra::Pemdra {

MMStopwatch::MMStopwatch(bool autoStart) {
  if (autoStart) Start();
}

void MMStopwatch::Start() {
  if (!running) {
    running = true;
    startedAt = Clock::now();
  }
  // The lap mark goes back to zero, but time gathered before a Stop stays in accumulated. After a
  // 300 ms run, a Stop and 200 ms more, the first check returns 500.
  lastElapsedMilliseconds = 0;
}

MMStopwatch::Clock::duration MMStopwatch::Elapsed() const {
  return running ? accumulated + (Clock::now() - startedAt) : accumulated;
}

int64_t MMStopwatch::ElapsedSinceLastCheck() {
  const int64_t elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
  // Both totals are cut to whole milliseconds before subtracting, so fractions carry into the next
  // lap: totals of 10.6 and 21.2 ms give laps of 10 and 11.
  const int64_t lap = elapsed - lastElapsedMilliseconds;
  lastElapsedMilliseconds = elapsed;
  return lap;
}

void MMStopwatch::Reset() {
  running = false;
  accumulated = {};
  lastElapsedMilliseconds = 0;
}

void MMStopwatch::Stop() {
  if (!running) return;
  accumulated += Clock::now() - startedAt;
  running = false;
}

void MMStopwatch::Mark(const std::string* identifier) {
  const int64_t lap = ElapsedSinceLastCheck();
  host::Log::Info(identifier != nullptr ? *identifier + " = " + std::to_string(lap) : std::to_string(lap));
}

MMTime::MMTime() : startedAt(std::chrono::steady_clock::now()) {}

MMTime& MMTime::Instance() {
  static MMTime instance;
  return instance;
}

float MMTime::SecondsSinceStart() { return Instance().GetElapsedSeconds(); }

float MMTime::GetElapsedSeconds() const {
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
                         std::chrono::steady_clock::now() - startedAt)
                         .count();
  return static_cast<float>(ticks) / 10000000.0f;
}

void MMTime::Reset() { startedAt = std::chrono::steady_clock::now(); }

}  // namespace Kovra::Pemdra
