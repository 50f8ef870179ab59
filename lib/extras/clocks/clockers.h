/*
 * Splits each timer into an owner, which callers keep, and a helper component, which holds the
 * state and is updated in the scene. The owner reaches its helper through a Ref, and listeners
 * reach the helper's events through HelperEvent. In both helpers alive gates the ticks and destroy
 * asks for removal; OnUpdate reads the two flags, so removal happens there and not inside the
 * owner's call.
 */
#pragma once

#include "foundation/time/date_time.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

namespace Morvane::Library::Async {

// An owner's view of an event that lives on its helper component: listeners go to the
// helper while it exists; once it is gone adding does nothing.
template <class Helper, class... A>
class HelperEvent {
 public:
  using Handler = host::Delegate<void(A...)>;
  HelperEvent(const host::Ref<Helper>& helper, host::Event<A...> Helper::*event) : helper_(helper), event_(event) {}
  void Add(Handler handler) {
    if (Helper* h = helper_.Get()) (h->*event_).Add(std::move(handler));
  }
  bool Remove(const Handler& handler) {
    Helper* h = helper_.Get();
    return h != nullptr && (h->*event_).Remove(handler);
  }

 private:
  // Refers to the owner's own Ref, so a HelperEvent must not outlive the Clocker or CountDowner
  // that returned it.
  const host::Ref<Helper>& helper_;
  host::Event<A...> Helper::*event_;
};

class ClockerHelper : public host::Component {
 public:
  host::Event<> TimeSliceElapsed;

  void StartClock(float slice);
  void Stop() { alive = false; }
  void DestroySceneObject() { destroy = true; }
  // With a positive slice this is true as soon as time has moved past prevTime, which OnUpdate
  // sets one slice ahead after a tick. The first tick therefore comes in the first later frame
  // after a start, not a slice later.
  bool IsTimeSliceElapsed() const { return (currentTime - prevTime) / timeSlice > 0; }
  bool IsAlive() const { return alive; }

 protected:
  void OnUpdate() override;

 private:
  bool alive = false;
  bool destroy = false;
  float timeSlice = 1;
  float prevTime = 0;
  float currentTime = 0;
};

// Ticks once per time slice, at the first frame after each slice mark; a slow frame's
// missed ticks follow one per frame.
class Clocker {
 public:
  explicit Clocker(float timeSlice);
  ~Clocker();
  // A copy would share the helper, and the first destructor to run would end it for both.
  Clocker(const Clocker&) = delete;
  Clocker& operator=(const Clocker&) = delete;

  HelperEvent<ClockerHelper> Clock() { return {clockerHelper, &ClockerHelper::TimeSliceElapsed}; }
  void Start();
  void Stop();
  void Dispose();

 private:
  host::Ref<ClockerHelper> clockerHelper;
  float timeSlice;
};

class CountDownHelper : public host::Component {
 public:
  // Also marks a finished countdown: Resume refuses to run from this value.
  static constexpr System::TimeSpan TIMER_ELAPSED{0};
  static constexpr System::TimeSpan ONE_SECOND{System::TimeSpan::TicksPerSecond};

  host::Event<System::TimeSpan> ValueChanged;
  host::Event<> TimerElapsed;

  void StartCountDown(System::TimeSpan span);
  bool IsAlive() const { return alive; }
  void Pause() { alive = false; }
  void Resume();
  System::TimeSpan getCurrentTime() const { return timerValue; }
  void IncreaseValue(System::TimeSpan span);
  void DecreaseValue(System::TimeSpan span);
  // Clearing alive stops the steps at once, while the scene object waits for the next OnUpdate.
  void Dispose() {
    alive = false;
    destroy = true;
  }
  void DestroyHelper() { destroy = true; }
  void InitTicks();

 protected:
  void OnUpdate() override;

 private:
  bool OneSecondElapsed() const { return currentTime - prevTime >= 1.0f; }
  void CountDown() { timerValue = timerValue - ONE_SECOND; }
  // The cast drops the fraction, so less than one second left counts as finished. A start from 2.5
  // seconds goes to 1.5, then 0.5, and ends after two steps.
  bool IsCountDownFinished() const { return static_cast<int64_t>(timerValue.TotalSeconds()) <= 0; }

  bool alive = false;
  bool destroy = false;
  float prevTime = 0;
  float currentTime = 0;
  System::TimeSpan timerValue;
};

// Counts down in whole seconds, announcing the time left each second.
class CountDowner {
 public:
  CountDowner();
  ~CountDowner();
  CountDowner(const CountDowner&) = delete;
  CountDowner& operator=(const CountDowner&) = delete;

  HelperEvent<CountDownHelper, System::TimeSpan> ValueChanged() { return {countDownHelper, &CountDownHelper::ValueChanged}; }
  HelperEvent<CountDownHelper> TimerElapsed() { return {countDownHelper, &CountDownHelper::TimerElapsed}; }

  void StartCountDown(System::TimeSpan span);
  bool IsAlive() const;
  void Pause();
  void Resume();
  System::TimeSpan getCurrentTime() const;
  void IncreaseValue(System::TimeSpan span);
  void DecreaseValue(System::TimeSpan span);
  void Dispose();

 private:
  host::Ref<CountDownHelper> countDownHelper;
};

}  // namespace Morvane::Library::Async
