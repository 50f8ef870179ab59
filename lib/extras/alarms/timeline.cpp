#include "lib/extras/alarms/timeline.h"

#include <cmath>
#include <limits>
#include <string>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"

namespace Morvane::Library::Async {
namespace {

float Now() { return host::Engine::Current().Time().Time(); }

// Before the first strictly later task, else at the end: equal times keep their order.
template <class List, class Item>
void InsertSorted(List& list, Item item) {
  auto it = list.begin();
  while (it != list.end() && !((*it)->Time > item->Time)) ++it;
  list.insert(it, std::move(item));
}

}  // namespace

void Timer::SetValueChangedCallback(float frequency, std::function<void(System::TimeSpan)> callback) {
  if (!(frequency > 0) || !std::isfinite(frequency)) {
    throw System::ArgumentOutOfRangeException("The value-change frequency must be greater than 0.", "frequency");
  }
  valueChangedTimeFrequency = frequency;
  ValueChangedCallback = std::make_shared<const std::function<void(System::TimeSpan)>>(std::move(callback));
  isValueChangedCallbackSetted = true;
  numOfvalueChangedFired = 0;
}

void Timer::On() {
  if (state != State::Off) return;
  currentTime = firstTime = Now();
  numOfvalueChangedFired = 0;
  state = State::On;
}

void Timer::Pause() {
  if (state != State::On) return;
  pausedTime = currentTime;
  state = State::Pause;
}

void Timer::Resume() {
  if (state != State::Pause) return;
  const float d = Now() - pausedTime;
  firstTime += d;
  currentTime += d;
  state = State::On;
}

void Timer::Reset() {
  firstTime = currentTime;
  numOfvalueChangedFired = 0;
  if (!timeEvents.empty()) {
    currentNode = -1;
    thereAreTimelineEventsToFire = true;
  }
}

void Timer::SetAlarms(const std::vector<DefferedTaskPtr>& events) {
  if (state != State::Off) throw System::InvalidOperationException(ALARMS_SETTING_ERROR_MSG);
  if (events.empty()) throw System::InvalidOperationException(ALARMS_NULL_OR_EMPTY_MSG);
  currentNode = -1;
  thereAreTimelineEventsToFire = false;
  timeEvents.clear();
  for (const DefferedTaskPtr& event : events) {
    const bool last = timeEvents.empty() || !(timeEvents.back()->Time > event->Time);
    InsertSorted(timeEvents, event);
    if (last) thereAreTimelineEventsToFire = true;
  }
}

void Timer::RemoveAllAlarms() {
  if (state != State::Off) throw System::InvalidOperationException(ALARMS_SETTING_ERROR_MSG);
  timeEvents.clear();
  currentNode = -1;
  thereAreTimelineEventsToFire = false;
}

System::TimeSpan Timer::GetCurrentValue() const {
  switch (state) {
    case State::On:
      return System::TimeSpan::FromSeconds(currentTime - firstTime);
    case State::Pause:
      return System::TimeSpan::FromSeconds(pausedTime - firstTime);
    case State::Off:
      break;
  }
  return System::TimeSpan::Zero();
}

void Timer::OnUpdate() {
  if (state != State::On) return;
  currentTime = Now();
  if (isValueChangedCallbackSetted) {
    const double calls = std::trunc(static_cast<double>(Elapsed()) / valueChangedTimeFrequency);
    const auto n = static_cast<int32_t>(std::fmin(calls, std::numeric_limits<int32_t>::max()));
    if (n > numOfvalueChangedFired) {
      int32_t due = n - numOfvalueChangedFired;
      numOfvalueChangedFired = n;
      // A frequency far below the frame time would call back without end inside one
      // update; the calls beyond the cap are dropped, not owed to later frames.
      if (due > kMaxValueChangesPerUpdate) {
        if (!warnedOfDroppedCalls_) {
          host::Log::Warning("Timer: the value-change frequency is too small to keep up; calls beyond " +
                             std::to_string(kMaxValueChangesPerUpdate) + " a frame are dropped");
          warnedOfDroppedCalls_ = true;
        }
        due = kMaxValueChangesPerUpdate;
      }
      const System::TimeSpan value = System::TimeSpan::FromSeconds(Elapsed());
      const host::LifeHandle self = Life();
      for (int32_t i = 0; i < due; ++i) {
        const auto callback = ValueChangedCallback;  // kept for the call: it may replace itself
        if (*callback) (*callback)(value);
        if (!self.Alive()) return;
      }
    }
  }
  if (timeEvents.empty()) return;
  if (currentNode < 0) currentNode = 0;
  if (!thereAreTimelineEventsToFire) return;
  const DefferedTaskPtr alarm = timeEvents[static_cast<size_t>(currentNode)];
  if (!(alarm->Time < Elapsed())) return;
  if (static_cast<size_t>(currentNode) + 1 < timeEvents.size()) {
    ++currentNode;
  } else {
    thereAreTimelineEventsToFire = false;
  }
  if (alarm->Task) alarm->Task();
}

void Timer::OnApplicationPause(bool paused) {
  if (paused && state == State::On) {
    Pause();
    pausedByApplication_ = true;
  } else if (!paused && pausedByApplication_) {
    pausedByApplication_ = false;
    Resume();
  }
}

void Timeline::OnCreate() { timer = &Object().AddComponent<Timer>(); }

void Timeline::OnDestroy() {
  // The timer stays on the object; without its timeline its cycle has nothing to run.
  if (Timer* own = timer.Get()) {
    own->Off();
    own->RemoveAllAlarms();
  }
}

Timer* Timeline::LiveTimer() {
  Timer* live = timer.Get();
  if (live == nullptr && !reportedTimerGone_) {
    reportedTimerGone_ = true;
    host::Log::Warning("Timeline: its timer was destroyed, so it runs no more", Object().Name());
  }
  return live;
}

void Timeline::RequireOff() const {
  if (currentState != TimelineState::Off) throw System::InvalidOperationException(ONLY_OFF_ALLOWED_OPERATION);
}

void Timeline::On() {
  if (currentState != TimelineState::Off) return;
  Timer* live = LiveTimer();
  if (live == nullptr) return;
  cyclesCounter = 0;
  live->On();
  currentState = TimelineState::On;
}

void Timeline::Off() {
  // Without a timer nothing runs, which is what Off asks for.
  if (Timer* live = LiveTimer()) live->Off();
  currentState = TimelineState::Off;
}

void Timeline::Pause() {
  if (currentState != TimelineState::On) return;
  Timer* live = LiveTimer();
  if (live == nullptr) return;
  live->Pause();
  currentState = TimelineState::Paused;
}

void Timeline::Resume() {
  if (currentState != TimelineState::Paused) return;
  Timer* live = LiveTimer();
  if (live == nullptr) return;
  live->Resume();
  currentState = TimelineState::On;
}

void Timeline::Restart() {
  if (currentState == TimelineState::Off) return;
  Timer* live = LiveTimer();
  if (live == nullptr) return;
  currentState = TimelineState::On;
  cyclesCounter = 0;
  live->Reset();
  if (live->GetState() == Timer::State::Pause) {
    live->Resume();
  } else if (live->GetState() == Timer::State::Off) {
    live->On();
  }
}

void Timeline::SetCyclesLimit(int32_t limit) {
  RequireOff();
  if (limit <= 0) throw System::InvalidOperationException(LOOPS_LIMIT_WRONG_PARAMETER_MSG);
  cyclesLimit = limit;
  isCyclesLimlimitSetted = true;
}

void Timeline::RemoveCyclesLimit() {
  RequireOff();
  isCyclesLimlimitSetted = false;
}

void Timeline::SetTimelineEvents(const std::vector<DefferedTask>& events) {
  RequireOff();
  if (events.empty()) throw System::InvalidOperationException(TIMELINE_EVENTS_NULL_OR_EMPTY_MSG);
  // Events that no timer will run are not taken in.
  Timer* live = LiveTimer();
  if (live == nullptr) return;
  for (const DefferedTask& event : events) InsertSorted(timelineEvents, std::make_shared<DefferedTask>(event));
  // The list keeps the tasks as given; only the alarm of the latest one carries the end
  // of the cycle, so adding events again never ends a cycle twice.
  std::vector<DefferedTaskPtr> alarms(timelineEvents.begin(), timelineEvents.end());
  const DefferedTaskPtr last = alarms.back();
  alarms.back() = std::make_shared<DefferedTask>(
      [self = host::Ref<Timeline>(this), task = last->Task] {
        if (task) task();
        // The task may have removed the timeline.
        if (Timeline* live = self.Get()) live->EndOfCycle();
      },
      last->Time);
  live->SetAlarms(alarms);
}

void Timeline::RemoveAllEvents() {
  RequireOff();
  timelineEvents.clear();
}

void Timeline::EndOfCycle() {
  // The cycle's last task may have destroyed the timer; the cycle has ended all the same.
  Timer* live = LiveTimer();
  ++cyclesCounter;
  if (isCyclesLimlimitSetted && cyclesCounter == cyclesLimit) {
    if (live != nullptr) live->Off();
    currentState = TimelineState::Ended;
  } else if (live != nullptr) {
    live->Reset();
  }
  const host::LifeHandle self = Life();
  OneTimelineCycleCompleted.Raise();
  // A listener may have removed the timeline, which then announces nothing more.
  if (self.Alive() && currentState == TimelineState::Ended) TimelineEnded.Raise();
}

}  // namespace Morvane::Library::Async
