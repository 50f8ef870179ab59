#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/time/date_time.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

namespace Morvane::Library::Async {

struct DefferedTask {
  DefferedTask(std::function<void()> task, float time) : Task(std::move(task)), Time(time) {}
  std::function<void()> Task;
  float Time;
};

using DefferedTaskPtr = std::shared_ptr<DefferedTask>;

// A count-up timer on game time that runs its alarms (at most one a frame, in time
// order) and calls a value-change callback at a fixed frequency.
class Timer : public host::Component {
 public:
  enum class State : int32_t { On = 0, Off = 1, Pause = 2 };

  static constexpr const char* ALARMS_SETTING_ERROR_MSG = "Operazione consentita solo in stato OFF.";
  static constexpr const char* ALARMS_NULL_OR_EMPTY_MSG = "Passare almeno un alarm.";
  // The most value-change calls one update makes when it catches up.
  static constexpr int32_t kMaxValueChangesPerUpdate = 1000;

  // A frequency that is not positive would call the callback without end; it is refused
  // with System::ArgumentOutOfRangeException.
  void SetValueChangedCallback(float frequency, std::function<void(System::TimeSpan)> callback);
  void On();
  void Off() { state = State::Off; }
  void Pause();
  void Resume();
  void Reset();
  // The alarms themselves are kept, not copies; only while Off.
  void SetAlarms(const std::vector<DefferedTaskPtr>& events);
  void RemoveAllAlarms();
  System::TimeSpan GetCurrentValue() const;
  State GetState() const { return state; }

 protected:
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  float Elapsed() const { return currentTime - firstTime; }

  // Shared, so a callback that replaces itself, or destroys the timer, finishes its call.
  std::shared_ptr<const std::function<void(System::TimeSpan)>> ValueChangedCallback;
  float valueChangedTimeFrequency = 0;
  bool isValueChangedCallbackSetted = false;
  int32_t numOfvalueChangedFired = 0;
  float firstTime = 0;
  float currentTime = 0;
  float pausedTime = 0;
  State state = State::Off;
  std::vector<DefferedTaskPtr> timeEvents;
  int32_t currentNode = -1;  // index of the next alarm; -1 for none
  bool thereAreTimelineEventsToFire = false;
  bool pausedByApplication_ = false;
  bool warnedOfDroppedCalls_ = false;
};

// Runs a list of timed tasks as a cycle on a Timer of its own, repeats the cycle
// (a limited number of times when a limit is set) and announces the ends. Once that timer
// is destroyed the calls that would drive it do nothing; the first of them says so.
class Timeline : public host::Component {
 public:
  enum class TimelineState : int32_t { On = 0, Off = 1, Paused = 2, Ended = 3 };

  static constexpr const char* ONLY_OFF_ALLOWED_OPERATION = "Operazione consentita solo in stato OFF.";
  static constexpr const char* TIMELINE_EVENTS_NULL_OR_EMPTY_MSG = "Inserire almeno un timeline event.";
  static constexpr const char* LOOPS_LIMIT_WRONG_PARAMETER_MSG =
      "Il limite delle ripetizioni della timeline deve essere maggiore di 0.";

  host::Event<> OneTimelineCycleCompleted;
  host::Event<> TimelineEnded;

  void On();
  void Off();
  void Pause();
  void Resume();
  void Restart();
  void SetCyclesLimit(int32_t limit);
  void RemoveCyclesLimit();
  TimelineState GetState() const { return currentState; }
  // Adds the events to those already held; the end-of-cycle step always follows the
  // latest task, however often events are added.
  void SetTimelineEvents(const std::vector<DefferedTask>& events);
  void RemoveAllEvents();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void RequireOff() const;
  void EndOfCycle();
  // The timer, or null once it is gone (reported the first time).
  Timer* LiveTimer();

  TimelineState currentState = TimelineState::Off;
  std::vector<DefferedTaskPtr> timelineEvents;
  host::Ref<Timer> timer;
  int32_t cyclesLimit = 0;
  bool isCyclesLimlimitSetted = false;
  int32_t cyclesCounter = 0;
  bool reportedTimerGone_ = false;
};

}  // namespace Morvane::Library::Async
