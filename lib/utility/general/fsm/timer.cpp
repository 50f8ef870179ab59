/*
 * Counts a duration down to zero and reports progress. Start sets the full, remaining and previous
 * times together; each unpaused Tick saves the remaining time before lowering it, and the crossing
 * queries compare those two values.
 */
#include "lib/utility/general/fsm/timer.h"

#include <algorithm>
#include <cmath>

#include "host/engine/engine.h"

namespace Kovra::Utils::X32556 {

void Timer::Start(float duration) {
  _time = duration;
  _timer = duration;
  _previousTimer = duration;
}

void Timer::Tick(float elapsedSeconds) {
  if (paused_) return;
  _previousTimer = _timer;
  _timer = std::max(_timer - elapsedSeconds, 0.0f);
}

void Timer::Tick() { Tick(host::Engine::Current().Time().DeltaTime()); }

void Timer::Reset() {
  _timer = _time;
  _previousTimer = _time;
}

// Leaves _time and _previousTimer alone, so Reset can still restore the full duration.
void Timer::Stop() { _timer = 0.0f; }

void Timer::Clear() {
  _time = 0.0f;
  _timer = 0.0f;
  _previousTimer = 0.0f;
}

void Timer::AddTime(float seconds) { _timer = std::min(_time, _timer + seconds); }

float Timer::TimeLeftPercent() const { return _time > 0.0f ? _timer / _time : 0.0f; }

// A zero duration reads as fully elapsed, which also avoids dividing by zero.
float Timer::ElapsedPercent() const { return _time > 0.0f ? 1.0f - _timer / _time : 1.0f; }

float Timer::TimeLeftPercentAccelerated(float exponent) const { return std::pow(TimeLeftPercent(), exponent); }

float Timer::ElapsedPercentAccelerated(float exponent) const { return std::pow(ElapsedPercent(), exponent); }

// With 0.3 left before the tick and 0.1 after, a mark of 0.2 was just passed.
bool Timer::JustPassed(float timeLeftMark) const { return _timer <= timeLeftMark && _previousTimer > timeLeftMark; }

bool Timer::JustPassedTimeElapsed(float elapsedMark) const {
  return _time - _previousTimer < elapsedMark && _time - _timer >= elapsedMark;
}

}  // namespace Kovra::Utils::X32556
